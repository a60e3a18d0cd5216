/*
 * Hands quitting to the engine; Replay is a quit with code 0.
 */
#include "host/application_helper.h"

#include "runtime/engine/application.h"

namespace Tovik {

void ApplicationHelper::Quit(int exitCode) { engine::Application::Quit(exitCode); }

void ApplicationHelper::Replay() { Quit(0); }

}  // namespace Tovik

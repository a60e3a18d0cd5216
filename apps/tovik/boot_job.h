#pragma once

#include "apps/tovik/runner_options.h"

namespace tovik {

// "tovik boot": loads the first scene from the runner's built-in resources ("Start.scene": the
// start-up component with its runner and loading screen) and runs it the way the game ships, against
// the content server. Prints each new status line of the loading screen with its percentage, writes
// the captures when asked, and returns the scripts' quit code; 1 when they fail or never quit.
int RunBootJob(const RunnerOptions& options, const char* argv0);

}  // namespace tovik

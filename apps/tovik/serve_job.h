#pragma once

#include "apps/tovik/runner_options.h"

namespace tovik {

// "tovik serve DIR": serves the folder until SIGINT or SIGTERM. Prints "serving DIR at URL" once it
// listens, then one line per request. Exit code 0, or 1 when the port cannot be bound.
int RunServeJob(const RunnerOptions& options);

}  // namespace tovik

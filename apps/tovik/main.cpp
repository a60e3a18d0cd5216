/*
 * Parses the arguments into RunnerOptions and hands them to the chosen job, whose return value
 * becomes the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "apps/tovik/boot_job.h"
#include "apps/tovik/runner_options.h"
#include "apps/tovik/scripts_job.h"
#include "apps/tovik/serve_job.h"

int main(int argc, char** argv) {
    tovik::RunnerOptions options;
    const std::string error = tovik::ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    // Help is tested before the error: "boot --help --nope" sets both, and the user gets the usage
    // with code 0.
    if (options.help) {
        std::fputs(tovik::RunnerUsage().c_str(), stdout);
        return 0;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "tovik: %s\n%s", error.c_str(), tovik::RunnerUsage().c_str());
        return 2;
    }
    switch (options.job) {
        case tovik::RunnerOptions::Job::Scripts: return tovik::RunScriptsJob(options);
        case tovik::RunnerOptions::Job::Serve: return tovik::RunServeJob(options);
        case tovik::RunnerOptions::Job::Boot: break;
    }
    return tovik::RunBootJob(options, argv[0]);
}

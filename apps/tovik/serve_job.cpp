/*
 * Serves a folder until told to stop: the calling thread checks the folder, blocks the stop
 * signals, starts the server on its own thread, then waits in sigwait and shuts the server down.
 */
#include "apps/tovik/serve_job.h"

#include <csignal>
#include <cstdio>
#include <filesystem>

#include <pthread.h>

#include "apps/tovik/static_file_server.h"

namespace tovik {

int RunServeJob(const RunnerOptions& options) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.serveDir, ec)) {
        std::fprintf(stderr, "tovik: the folder to serve %s does not exist\n", options.serveDir.c_str());
        return 2;
    }
    // The signals are taken by sigwait below, not by a handler, so the server stops from this thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before Start creates the server's thread, because a new thread inherits the mask;
    // otherwise a signal could reach that thread and end the process by its default action.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    StaticFileServer server(options.serveDir, options.bindAddress);
    server.OnRequest = [](const std::string& method, const std::string& path, int status) {
        std::printf("%s %s %d\n", method.c_str(), path.c_str(), status);
        std::fflush(stdout);
    };
    // A copy, since Bind replaces 0 with the port it got and the printed URL needs that one.
    int port = options.port;
    if (!server.Bind(port)) {
        std::fprintf(stderr, "tovik: cannot listen on %s port %d\n", options.bindAddress.c_str(), options.port);
        return 1;
    }
    server.Start();
    std::printf("serving %s at http://%s:%d\n", options.serveDir.c_str(), options.bindAddress.c_str(), port);
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    return 0;
}

}  // namespace tovik

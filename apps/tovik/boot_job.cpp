/*
 * Drives one boot from the command line: it prepares the captures folder, builds a BootSession,
 * steps it until the scripts quit or the frame budget is spent, then prints a summary. The exit
 * code is 2 for a captures folder that cannot be made, 1 for a session that cannot be built or
 * never quits, and otherwise the application's own.
 */
#include "apps/tovik/boot_job.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "apps/tovik/boot_session.h"
#include "runtime/engine/application.h"
#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"

namespace fs = std::filesystem;

namespace tovik {
namespace {

// The boot's and the scripts' captures of this run: a folder used before keeps older pictures.
std::size_t picturesSince(const fs::path& folder, fs::file_time_type since) {
    std::size_t count = 0;
    std::error_code ec;
    // The error_code forms end the loop instead of throwing, so a folder that cannot be listed
    // counts as 0 pictures.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code timeEc;
        if (it->path().extension() == ".png" && it->last_write_time(timeEc) >= since && !timeEc) ++count;
    }
    return count;
}

}  // namespace

int RunBootJob(const RunnerOptions& options, const char* argv0) {
    const fs::path resources =
        options.resourcesDir.empty() ? BootSession::DefaultResources(argv0) : fs::path(options.resourcesDir);
    std::error_code ec;
    if (!options.capturesDir.empty()) {
        fs::create_directories(options.capturesDir, ec);
        if (ec) {
            std::fprintf(stderr, "tovik: cannot make the captures folder %s\n", options.capturesDir.c_str());
            return 2;
        }
    }
    // Taken before the session exists, and from the file clock so that it compares with
    // last_write_time.
    const auto started = fs::file_time_type::clock::now();
    int failures = 0;
    const int token = engine::Log::AddMessageHandler([&](const std::string&, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Exception) ++failures;
    });
    std::unique_ptr<BootSession> session;
    try {
        session = std::make_unique<BootSession>(options, resources, [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        });
    } catch (const std::exception& e) {
        // The handler refers to the local count, so it has to go before this early return too.
        engine::Log::RemoveHandler(token);
        std::fprintf(stderr, "tovik: %s\n", engine::ExceptionMessage(e).c_str());
        return 1;
    }
    while ((options.frames < 0 || session->Frames() < options.frames) && !session->QuitRequested()) session->Frame();
    session->Watch().Moment("end");
    engine::Log::RemoveHandler(token);

    if (!options.capturesDir.empty())
        std::printf("captures: %zu in %s\n", picturesSince(options.capturesDir, started),
                    fs::absolute(options.capturesDir).lexically_normal().c_str());
    std::printf("%s\n", engine::Player::FrameSummary().c_str());
    // Both values are copied before session.reset(), whose destructor shuts down and resets the
    // player.
    const bool quit = session->QuitRequested();
    const int exitCode = engine::Application::ExitCode();
    session.reset();
    // A quit in the very last allowed frame still counts: asked for in frame 3600 of 3600, it
    // returns the scripts' code.
    if (quit) return exitCode;
    std::fprintf(stderr, "tovik: the scripts did not quit within %d frames%s\n", options.frames,
                 failures > 0 ? " (errors above)" : "");
    return 1;
}

}  // namespace tovik

/*
 * Parses the command line and writes the usage text from one shared table of options. A table
 * entry holds the option's name, the commands that accept it, its help line and a function that
 * checks the value and stores it in RunnerOptions. ParseRunnerOptions takes the command from the
 * first argument, then sends words without leading dashes to that command's folder and the rest
 * through the table. Errors travel as text, with an empty string for success. RunnerUsage walks
 * the same table, so a new entry appears in the help by itself.
 */
#include "apps/tovik/runner_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace tovik {

namespace {

using Job = RunnerOptions::Job;

struct Option {
    const char* name;
    const char* value;  // null for a switch
    // Parser and help both check this list; an option given to a command outside it is reported as
    // unknown.
    std::vector<Job> jobs;
    const char* help;
    // Returns the message for the user, or an empty string once the value is stored. A switch is
    // called with an empty value.
    std::function<std::string(const std::string& value, RunnerOptions& options)> apply;
};

std::string readInt(const std::string& name, const std::string& v, int min, int max, int& out) {
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // from_chars stops at the first character it cannot use, so the end test turns away "12x". A
    // number too large for int sets ec. On failure out keeps its old value.
    if (ec != std::errc() || end != v.data() + v.size() || n < min || n > max)
        return name + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not \"" +
               v + "\"";
    out = n;
    return {};
}

const std::vector<Option>& options() {
    // Built on first use and kept for the life of the process, so the parser can hold a pointer to
    // an entry.
    static const std::vector<Option> table = {
        {"--server", "URL", {Job::Boot}, "the content server (default: the first scene's release address)",
         [](const std::string& v, RunnerOptions& o) {
             // Searching backwards from position 0 can only match at the start, which makes this a
             // prefix test.
             if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
                 return "--server takes an http:// or https:// address, not \"" + v + "\"";
             // Trailing slashes are then stripped from the stored copy, however many there are.
             o.server = v;
             while (o.server.size() > 1 && o.server.back() == '/') o.server.pop_back();
             return std::string();
         }},
        {"--captures", "DIR", {Job::Boot}, "write PNG captures of the screen at the boot's moments into DIR",
         [](const std::string& v, RunnerOptions& o) {
             o.capturesDir = v;
             return std::string();
         }},
        {"--resources", "DIR", {Job::Boot}, "the runner's built-in resources (default: resources beside the binary)",
         [](const std::string& v, RunnerOptions& o) {
             o.resourcesDir = v;
             return std::string();
         }},
        {"--screen", "WxH", {Job::Boot}, "screen size in pixels (default 720x1280)",
         [](const std::string& v, RunnerOptions& o) {
             const auto x = v.find('x');
             int w = 0, h = 0;
             // Split at the first x, 720x1280 gives 720 and 1280. For 100x200x300 the second half
             // is "200x300", which readInt refuses. Its own message is dropped for one that quotes
             // the whole value.
             if (x == std::string::npos || !readInt("--screen", v.substr(0, x), 16, 8192, w).empty() ||
                 !readInt("--screen", v.substr(x + 1), 16, 8192, h).empty())
                 return "--screen takes WIDTHxHEIGHT in pixels, each 16 to 8192, not \"" + v + "\"";
             o.screenWidth = w;
             o.screenHeight = h;
             return std::string();
         }},
        {"--port", "N", {Job::Serve}, "port to listen on (default 8720; 0 picks a free one)",
         [](const std::string& v, RunnerOptions& o) { return readInt("--port", v, 0, 65535, o.port); }},
        {"--bind", "ADDR", {Job::Serve}, "address to listen on (default 127.0.0.1, loopback only)",
         [](const std::string& v, RunnerOptions& o) {
             if (v.empty()) return std::string("--bind needs an address");
             o.bindAddress = v;
             return std::string();
         }},
        {"--data", "DIR", {Job::Boot, Job::Scripts}, "folder for stored settings, saves and the content cache (default: $XDG_DATA_HOME/tovik)",
         [](const std::string& v, RunnerOptions& o) {
             o.dataDir = v;
             return std::string();
         }},
        {"--frames", "N", {Job::Boot, Job::Scripts},
         "frames to run before stopping (default 60 for scripts, 3600 for a boot); -1 runs until the application quits",
         [](const std::string& v, RunnerOptions& o) {
             // Tells the parser not to put the command's default over this value. A flag is needed
             // because 0 is itself a number of frames the user may ask for.
             o.framesSet = true;
             return readInt("--frames", v, -1, 1 << 30, o.frames);
         }},
        {"--frame-time", "S", {Job::Boot, Job::Scripts}, "seconds each frame advances the clock by (default 1/60)",
         [](const std::string& v, RunnerOptions& o) {
             char* end = nullptr;
             const float s = std::strtof(v.c_str(), &end);
             // strtof reports where it stopped, so reaching the end proves that the whole text was
             // a number. It also accepts "inf" and "nan", which isfinite turns away.
             if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(s) || s < 0)
                 return "--frame-time takes a number of seconds, 0 or more, not \"" + v + "\"";
             o.frameTime = s;
             return std::string();
         }},
        {"--help", nullptr, {Job::Boot, Job::Scripts, Job::Serve}, "show this help",
         [](const std::string&, RunnerOptions& o) {
             o.help = true;
             return std::string();
         }},
    };
    return table;
}

const char* jobName(Job job) {
    switch (job) {
        case Job::Boot: return "boot";
        case Job::Scripts: return "scripts";
        case Job::Serve: return "serve";
    }
    return "";
}

}  // namespace

std::string ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& result) {
    // The caller has already dropped the program name, so index 0 is the command and its arguments
    // start at 1.
    std::size_t first = 1;
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        result.help = true;
        return {};
    }
    if (args[0] == "boot") result.job = Job::Boot;
    else if (args[0] == "scripts") result.job = Job::Scripts;
    else if (args[0] == "serve") result.job = Job::Serve;
    else return "unknown command \"" + args[0] + "\" (boot, scripts or serve)";

    // Points at the field of result that takes the command's folder. Null means that the command
    // takes none, which the loop uses to refuse a stray word after boot.
    std::string* folder = result.job == Job::Scripts ? &result.scriptsDir
                          : result.job == Job::Serve ? &result.serveDir
                                                     : nullptr;
    const char* what = result.job == Job::Scripts ? "scripts folder" : "folder to serve";
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only two dashes mark an option here; "-x" is taken as a folder.
        if (arg.rfind("--", 0) != 0) {
            if (!folder) return "boot takes no folder (\"" + arg + "\"); the content comes from --server";
            if (!folder->empty()) return std::string("only one ") + what + " can be given (\"" + arg + "\" is extra)";
            *folder = arg;
            continue;
        }
        // --name=value and --name value both work.
        const auto eq = arg.find('=');
        // Without an equals sign eq is npos, and substr returns the whole argument.
        const std::string name = arg.substr(0, eq);
        const Option* option = nullptr;
        for (const auto& o : options())
            if (name == o.name) option = &o;
        bool applies = false;
        if (option)
            for (Job job : option->jobs) applies = applies || job == result.job;
        if (!option || !applies) return "unknown option " + name + " for " + jobName(result.job);
        std::string value;
        // The next argument is taken as the value whatever it looks like, which lets "--frames -1"
        // work, and ++i keeps the loop from reading it again.
        if (option->value) {
            if (eq != std::string::npos)
                value = arg.substr(eq + 1);
            else if (i + 1 < args.size())
                value = args[++i];
            else
                return name + " needs a value (" + option->value + ")";
        } else if (eq != std::string::npos) {
            return name + " takes no value";
        }
        if (auto error = option->apply(value, result); !error.empty()) return error;
    }
    // The default depends on the command, so it is filled in after the loop; an explicit "--frames
    // 0" stays 0.
    if (!result.framesSet) result.frames = result.job == Job::Boot ? 3600 : 60;
    // A help request lifts the need for a folder, so "serve --help" is understood.
    if (folder && folder->empty() && !result.help) return std::string("the ") + what + " is missing";
    return {};
}

std::string RunnerUsage() {
    std::string text =
        "usage: tovik boot [options]          boot the first scene: loading screen, content update over HTTP, scripts\n"
        "       tovik scripts DIR [options]   run tovik.js, transaction.js, social.js and main.js of DIR, no content\n"
        "       tovik serve DIR [options]     serve a packed content folder over HTTP (GET and HEAD only)\n";
    for (Job job : {Job::Boot, Job::Scripts, Job::Serve}) {
        text += std::string(jobName(job)) + ":\n";
        for (const auto& o : options()) {
            bool applies = false;
            for (Job j : o.jobs) applies = applies || j == job;
            if (!applies) continue;
            std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
            // Short entries are padded to line up the help: "  --port N" has 10 characters and
            // gets 8 blanks. The test matters because resize would cut a longer entry.
            if (left.size() < 18) left.resize(18, ' ');
            text += left + "  " + o.help + "\n";
        }
    }
    return text;
}

}  // namespace tovik

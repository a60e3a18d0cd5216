#include "apps/tovik/runner_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace tovik {

namespace {

struct Option {
    const char* name;
    const char* value;  // null for a switch
    const char* help;
    std::function<std::string(const std::string& value, RunnerOptions& options)> apply;
};

const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--data", "DIR", "folder for stored settings and saves (default: $XDG_DATA_HOME/tovik)",
         [](const std::string& v, RunnerOptions& o) {
             o.dataDir = v;
             return std::string();
         }},
        {"--frames", "N", "frames to run before stopping (default 60); -1 runs until the application quits",
         [](const std::string& v, RunnerOptions& o) {
             int n = 0;
             auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
             if (ec != std::errc() || end != v.data() + v.size() || n < -1)
                 return "--frames takes a whole number of -1 or more, not \"" + v + "\"";
             o.frames = n;
             return std::string();
         }},
        {"--frame-time", "S", "seconds each frame advances the clock by (default 1/60)",
         [](const std::string& v, RunnerOptions& o) {
             char* end = nullptr;
             const float s = std::strtof(v.c_str(), &end);
             if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(s) || s < 0)
                 return "--frame-time takes a number of seconds, 0 or more, not \"" + v + "\"";
             o.frameTime = s;
             return std::string();
         }},
        {"--help", nullptr, "show this help",
         [](const std::string&, RunnerOptions& o) {
             o.help = true;
             return std::string();
         }},
    };
    return table;
}

}  // namespace

std::string ParseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& result) {
    std::size_t first = 0;
    if (!args.empty() && args[0] == "scripts") {
        result.scripts = true;
        first = 1;
    }
    std::string& folder = result.scripts ? result.scriptsDir : result.contentDir;
    const char* what = result.scripts ? "scripts folder" : "content folder";
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            if (!folder.empty()) return std::string("only one ") + what + " can be given (\"" + arg + "\" is extra)";
            folder = arg;
            continue;
        }
        // --name=value and --name value both work.
        const auto eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const Option* option = nullptr;
        for (const auto& o : options())
            if (name == o.name) option = &o;
        if (!option) return "unknown option " + name;
        std::string value;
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
    if (folder.empty() && !result.help) return std::string("the ") + what + " is missing";
    return {};
}

std::string RunnerUsage() {
    std::string text =
        "usage: tovik <content dir> [options]\n"
        "       tovik scripts <scripts dir> [options]   run tovik.js, transaction.js, social.js and main.js\n";
    for (const auto& o : options()) {
        std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        if (left.size() < 16) left.resize(16, ' ');
        text += left + "  " + o.help + "\n";
    }
    return text;
}

}  // namespace tovik

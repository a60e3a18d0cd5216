/*
 * Keeps settings as one JSON object in memory, backed by settings.json in the persistent data
 * folder. The first access reads the file through loaded(), and later reads and changes work on
 * memory alone. Changes set a dirty flag and reach the file through Save, which Unload calls if
 * any are pending.
 */
#include "runtime/engine/settings.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "runtime/engine/application.h"
#include "runtime/engine/log.h"
#include "runtime/json/parse.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

struct Store {
    bool loaded = false;
    bool dirty = false;
    nlohmann::json values = nlohmann::json::object();
};

Store& store() {
    static Store s;
    return s;
}

// Moves an unreadable file aside instead of overwriting it, so nothing stored is lost for good.
void setAside(const std::string& path, const std::string& why) {
    std::error_code ec;
    fs::rename(path, path + ".corrupt", ec);
    Log::Warning("stored settings in " + path + " are unreadable (" + why +
                 "); starting with empty settings" + (ec ? std::string() : ", old file kept as " + path + ".corrupt"));
}

nlohmann::json readFile(const std::string& path) {
    std::error_code ec;
    // No file, as on a first run, or no data folder is a normal start and gives no warning.
    if (path.empty() || !fs::exists(path, ec)) return nlohmann::json::object();
    std::ifstream in(path, std::ios::binary);
    if (!fs::is_regular_file(path, ec) || !in) {
        Log::Warning("stored settings in " + path + " cannot be opened; starting with empty settings");
        return nlohmann::json::object();
    }
    std::stringstream text;
    text << in.rdbuf();
    // Closed before setAside may rename the file, since some platforms refuse to rename an open
    // one.
    in.close();
    nlohmann::json parsed;
    try {
        parsed = json::ParseText(text.str());
    } catch (const json::Error&) {
        setAside(path, "not JSON");
        return nlohmann::json::object();
    }
    if (!parsed.is_object()) {
        setAside(path, "not a JSON object");
        return nlohmann::json::object();
    }
    // Values of other kinds are kept as they are (and read as missing), so a save does not drop them.
    return parsed;
}

// The flag is set even if the file was unreadable, so reading and its warnings happen once until
// Unload. The data folder therefore has to be set before the first access.
Store& loaded() {
    auto& s = store();
    if (!s.loaded) {
        s.values = readFile(Settings::FilePath());
        s.loaded = true;
        s.dirty = false;
    }
    return s;
}

void set(const std::string& key, nlohmann::json value) {
    auto& s = loaded();
    s.values[key] = std::move(value);
    s.dirty = true;
}

// The pointer leads into the stored object and may dangle after a change, so callers use it at
// once.
const nlohmann::json* find(const std::string& key) {
    auto& values = loaded().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

std::string Settings::FilePath() {
    const auto& folder = Application::PersistentDataPath();
    return folder.empty() ? std::string() : folder + "/settings.json";
}

void Settings::SetString(const std::string& key, const std::string& value) { set(key, value); }
void Settings::SetInt(const std::string& key, int value) { set(key, value); }
// Every float widens to double exactly, so GetFloat narrows it back to the same value.
void Settings::SetFloat(const std::string& key, float value) { set(key, static_cast<double>(value)); }

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    auto* v = find(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

int Settings::GetInt(const std::string& key, int fallback) {
    auto* v = find(key);
    if (!v || !v->is_number_integer()) return fallback;
    const auto n = v->get<std::int64_t>();
    // A file can hold integers wider than int: 3000000000 fits the 64-bit read but exceeds
    // 2147483647, so the fallback is returned, not a truncated number.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(n);
}

float Settings::GetFloat(const std::string& key, float fallback) {
    auto* v = find(key);
    // Kinds are not converted: after SetInt stores 3, GetFloat with fallback 0.5 returns 0.5.
    return v && v->is_number_float() ? static_cast<float>(v->get<double>()) : fallback;
}

bool Settings::HasKey(const std::string& key) { return find(key) != nullptr; }

void Settings::DeleteKey(const std::string& key) {
    auto& s = loaded();
    if (s.values.erase(key) > 0) s.dirty = true;
}

void Settings::DeleteAll() {
    // Loading first matters even though the values are discarded: otherwise the next access would
    // read the file and bring the old ones back.
    auto& s = loaded();
    s.values = nlohmann::json::object();
    s.dirty = true;
}

bool Settings::Save() {
    const std::string path = FilePath();
    // Without a data folder the settings live in memory only, and that counts as success.
    if (path.empty()) return true;
    auto& s = loaded();
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // Write beside and rename, so a failed write never leaves a half file in place of the old one.
    const std::string temp = path + ".tmp";
    {
        // The enclosing block closes the stream before the rename, and the flush brings write
        // errors out before the check.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << s.values.dump(2) << '\n';
        out.flush();
        if (!out) {
            Log::Error("stored settings cannot be written to " + temp);
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    // Failing here or above leaves dirty set, so a later Save or Unload tries again.
    if (ec) {
        Log::Error("stored settings cannot be written to " + path + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    s.dirty = false;
    return true;
}

void Settings::Unload() {
    // Uses store(), not loaded(), so that settings nobody touched are not read just to be dropped.
    // The fresh Store makes the next access read the file again.
    auto& s = store();
    if (s.loaded && s.dirty) Save();
    s = Store{};
}

}  // namespace engine

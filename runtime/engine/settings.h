#pragma once

#include <string>

namespace engine {

// Stored settings: small values by key, kept in "settings.json" in the persistent data folder.
// Loaded on first use, written by Save() and at the end of the run. Each key holds one kind of
// value; reading it as another kind gives the fallback.
class Settings {
public:
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes every setting; false (and a logged error) when the file cannot be written. Without a
    // persistent data folder the settings live in memory only and this does nothing.
    static bool Save();
    // Saves pending changes and forgets the loaded values; the next use loads again.
    static void Unload();
    // The settings file, or "" without a persistent data folder.
    static std::string FilePath();
};

}  // namespace engine

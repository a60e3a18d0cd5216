#pragma once

// The platform's secure credential storage as the desktop provides it: entries by key, sealed at
// rest with AES-GCM in "credentials.sealed" in the persistent data folder, under a random key kept
// apart in the user's configuration folder ($XDG_CONFIG_HOME/tovik, else ~/.config/tovik), never in
// the data folder. Both files are readable by their owner only; a key file that others may read, or
// a link in place of either file, is refused. Every change is written at once. Values never reach
// the log. Main thread only.

#include <optional>
#include <string>

namespace native {

class CredentialStore {
public:
    static bool Has(const std::string& key);
    static std::optional<std::string> Get(const std::string& key);
    // False (and a logged error without the value) when the change could not be written; the
    // entry is kept in memory for this run all the same.
    static bool Set(const std::string& key, const std::string& value);
    static bool Delete(const std::string& key);

    // Folders of the sealed file and of its key; "" takes the default. Without a data folder, or
    // without a key folder apart from it, the entries live in memory only. Forgets what was loaded.
    static void SetLocation(std::string dataFolder, std::string keyFolder);
    // Forgets the loaded entries; the next use reads the sealed file again.
    static void Unload();
    static std::string FilePath();
    // "" when there is no key folder apart from the data folder.
    static std::string KeyPath();
};

}  // namespace native

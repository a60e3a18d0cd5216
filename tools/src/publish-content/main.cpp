// publish-content: makes the folder a content server serves to the game. The content folder and the
// scripts (enciphered with the script key, under the label the loading flow asks for) are packed into
// OUT/Android/catalog_<N>.json with its bundles, and OUT/Android/version.config names that catalogue.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/content/content_packer.h"
#include "runtime/script/script_cipher.h"
#include "runtime/script/script_env.h"
#include "runtime/script/script_key.h"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: publish-content <content folder> <scripts folder> <out folder> [--game NAME]\n"
                 "                       [--catalog-version N] [--game-version V]\n"
                 "  writes <out>/Android/catalog_<N>.json, its bundles and version.config (game \"Game\", catalogue 1)\n"
                 "  the scripts go under Scripts/ with the label \"JavaScripts\"; the content folder's\n"
                 "  content.json must give that label the folder \"Scripts/\"\n");
    return 2;
}

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates missing parent folders, which is how the staging area gets its Scripts folder. An open
// that failed is noticed by the same test as a failed write.
void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The scripts, enciphered, as "Scripts/<name>.bytes": a text asset is named after its file without
// the last extension, which leaves the script's own name ("main.js").
int stageScripts(const fs::path& scripts, const fs::path& staging) {
    // Fetched once and used for all scripts, the built-in bootstrap included.
    const auto key = script::ScriptKey::Bytes();
    bool haveBootstrap = false;
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(scripts)) {
        const auto ext = entry.path().extension();
        // A folder whose name ends in ".js" is not a regular file and is passed over, though the
        // walk still enters it.
        if (!entry.is_regular_file() || (ext != ".js" && ext != ".mjs")) continue;
        const std::string name = fs::relative(entry.path(), scripts).generic_string();
        if (name.find('/') != std::string::npos)
            throw std::runtime_error("scripts in sub-folders are not supported yet: " + name);
        // Names with a slash were refused just above, so this compares a plain file name.
        haveBootstrap = haveBootstrap || name == script::BootstrapScriptName;
        // The cipher gets the name without ".bytes": "main.js" is enciphered as "main.js" but
        // stored as "main.js.bytes", so that the packed asset's name equals the one used for
        // enciphering.
        writeFile(staging / "Scripts" / (name + ".bytes"), script::ScriptCipher::Encipher(name, readFile(entry.path()), key));
        ++count;
    }
    // The built-in bootstrap is added only if the folder brought none, and it counts towards the
    // number returned.
    if (!haveBootstrap) {
        const auto source = script::BootstrapScriptSource();
        const std::vector<std::uint8_t> bytes(source.begin(), source.end());
        writeFile(staging / "Scripts" / (std::string(script::BootstrapScriptName) + ".bytes"),
                  script::ScriptCipher::Encipher(script::BootstrapScriptName, bytes, key));
        ++count;
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    // Collects the positional arguments in order: content, scripts, out. Options may stand between
    // them.
    std::vector<std::string> folders;
    std::string game = "Game", gameVersion;
    long catalogVersion = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--game" || arg == "--game-version" || arg == "--catalog-version") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--game") game = value;
            else if (arg == "--game-version") gameVersion = value;
            else {
                char* end = nullptr;
                catalogVersion = std::strtol(value.c_str(), &end, 10);
                // strtol stops at the first character it cannot use, so "12a" leaves `end` at the
                // "a" and is refused. An empty value would leave `end` at the terminator and pass
                // as 0, hence its own test.
                if (value.empty() || *end != '\0' || catalogVersion < 0) return usage();
            }
        } else if (arg.rfind("--", 0) == 0 || arg == "-h") {
            // Any other word starting with "--" ends here, so a mistyped option is not taken for a
            // folder.
            return usage();
        } else {
            folders.push_back(arg);
        }
    }
    if (folders.size() != 3 || game.empty()) return usage();
    const fs::path content = folders[0], scripts = folders[1], out = folders[2];
    try {
        // Both inputs are checked before anything is deleted, so a wrong path leaves the previous
        // output in place.
        if (!fs::is_directory(content)) throw std::runtime_error(content.string() + " is not a folder");
        if (!fs::is_directory(scripts)) throw std::runtime_error(scripts.string() + " is not a folder");
        const fs::path staging = out / ".staging";
        const fs::path android = out / "Android";
        // Clears what a run that ended in an exception may have left in staging, since the steps
        // after packing were then skipped.
        fs::remove_all(staging);
        // Starts from an empty folder, so bundles and catalogues of an earlier run do not linger
        // beside the new ones.
        fs::remove_all(android);
        fs::create_directories(staging);
        // Works on a copy: the scripts have to be packed together with the content, and adding
        // them must not alter the content folder itself.
        fs::copy(content, staging, fs::copy_options::recursive);
        // Has to come before stageScripts, which creates this very folder; afterwards the test
        // could not tell the two apart.
        if (fs::exists(staging / "Scripts")) throw std::runtime_error(content.string() + " has a Scripts folder of its own");
        const int scriptCount = stageScripts(scripts, staging);

        content::PackOptions options;
        // Version 3 gives "catalog_3.json"; the same number goes into version.config below, and
        // the two must agree.
        options.CatalogName = "catalog_" + std::to_string(catalogVersion) + ".json";
        const auto packed = content::ContentPacker::Pack(staging.string(), android.string(), options);
        fs::remove_all(staging);

        // The doubled braces matter: a list holding one pair that begins with a string becomes a
        // JSON object. With the defaults the file reads {"Game": {"catalog_version": 1}}, and
        // "game_version" appears only when it was given.
        nlohmann::json entry = {{"catalog_version", catalogVersion}};
        if (!gameVersion.empty()) entry["game_version"] = gameVersion;
        const std::string manifest = nlohmann::json{{game, entry}}.dump(2) + "\n";
        // Written last, after packing has succeeded, so that a failed run leaves no version.config
        // naming a catalogue that was never finished.
        writeFile(android / "version.config", std::vector<std::uint8_t>(manifest.begin(), manifest.end()));
        std::printf("%d scripts, %zu assets in %zu bundles; %s and version.config in %s\n", scriptCount,
                    packed.AssetCount, packed.BundlePaths.size(), options.CatalogName.c_str(), android.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "publish-content: %s\n", e.what());
        return 1;
    }
}

// pack-scripts IN_DIR OUT_DIR: enciphers every .js/.mjs file of IN_DIR (recursively) with the script key,
// keeping relative paths; the script package's bootstrap script is added when IN_DIR has none.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "runtime/script/script_cipher.h"
#include "runtime/script/script_env.h"
#include "runtime/script/script_key.h"

namespace fs = std::filesystem;

namespace {

// Makes the parent folders first, as a script's relative path may name folders that OUT_DIR lacks.
// The single test after the write also catches a file that could not be opened, because the stream
// stays in its failed state.
void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Binary mode keeps line ends as they are, so the cipher gets the file's exact bytes.
std::vector<uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pack-scripts IN_DIR OUT_DIR\n";
        return 2;
    }
    try {
        const fs::path in = argv[1], out = argv[2];
        if (!fs::is_directory(in)) throw std::runtime_error(in.string() + " is not a folder");
        const std::vector<uint8_t> key = script::ScriptKey::Bytes();
        int packed = 0;
        bool haveBootstrap = false;
        for (const auto& entry : fs::recursive_directory_iterator(in)) {
            if (!entry.is_regular_file()) continue;
            auto ext = entry.path().extension();
            // The comparison is case-sensitive: "a.JS" is skipped.
            if (ext != ".js" && ext != ".mjs") continue;
            // The asset name is the relative path: what the host asks the loader for.
            std::string name = fs::relative(entry.path(), in).generic_string();
            // Compares the relative path with forward slashes, not just the file name, so a script
            // of that name in some sub-folder does not stand in for the bootstrap.
            haveBootstrap = haveBootstrap || name == script::BootstrapScriptName;
            // One name serves both the cipher and the output path; keep them the same. The source
            // is read completely before writeFile truncates anything.
            writeFile(out / name, script::ScriptCipher::Encipher(name, readFile(entry.path()), key));
            ++packed;
        }
        // Can only be decided after the whole folder has been walked; a bootstrap supplied in
        // IN_DIR wins over the built-in one.
        if (!haveBootstrap) {
            auto source = script::BootstrapScriptSource();
            std::vector<uint8_t> bytes(source.begin(), source.end());
            writeFile(out / script::BootstrapScriptName,
                      script::ScriptCipher::Encipher(script::BootstrapScriptName, bytes, key));
            ++packed;
        }
        std::cout << "packed " << packed << " scripts into " << out.string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "pack-scripts: " << e.what() << "\n";
        return 1;
    }
}

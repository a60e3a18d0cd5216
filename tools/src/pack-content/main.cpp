// pack-content: turns a content folder into bundles plus a catalogue.
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/content/content_packer.h"

namespace {

// Returns the exit status 2, so callers can write `return usage();`; a failed packing ends with 1
// instead.
int usage() {
    std::fprintf(stderr,
                 "usage: pack-content <content folder> <output folder> [--catalog <file name>] [--locator-id <id>]\n"
                 "  writes one <bundle>.bundle per bundle and the catalogue (default catalog.json)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string input, output;
    content::PackOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // The conditional picks which option field to assign, and ++i consumes the value so that
        // the next round does not take it for a folder.
        if ((arg == "--catalog" || arg == "--locator-id") && i + 1 < argc) {
            (arg == "--catalog" ? options.CatalogName : options.LocatorId) = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            return usage();
        } else if (input.empty()) {
            input = arg;
        } else if (output.empty()) {
            output = arg;
        } else {
            return usage();
        }
    }
    // The catalogue name keeps the default from PackOptions unless --catalog replaces it; an
    // explicitly empty name is refused.
    if (input.empty() || output.empty() || options.CatalogName.empty()) return usage();
    try {
        // Failures arrive as exceptions and are turned into a message and status 1 below.
        auto result = content::ContentPacker::Pack(input, output, options);
        std::printf("%zu assets in %zu bundles; catalogue %s\n", result.AssetCount, result.BundlePaths.size(),
                    result.CatalogPath.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pack-content: %s\n", e.what());
        return 1;
    }
}

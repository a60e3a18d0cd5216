#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace content {

class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PackOptions {
    std::string CatalogName = "catalog.json";
    // Empty: the catalogue name without its extension.
    std::string LocatorId;
};

struct PackResult {
    std::string CatalogPath;
    std::vector<std::string> BundlePaths;
    std::size_t AssetCount = 0;
};

// Turns a content folder into bundles plus a catalogue.
// Every file is an asset whose address is its path under the folder, except the optional manifest
// "content.json" at the top and hidden files. The manifest may say:
//   "bundles":   { name: [path or folder prefix, ...] }  first match wins; otherwise the top folder
//                 (lower-case), or "default" for files at the top
//   "labels":    { label: [path or folder prefix, ...] }
//   "addresses": { path: address }
//   "types":     { path: type name }
// Types by extension: .png/.jpg/.jpeg Texture2D, .scene Scene, .template SceneObject, .asset the
// data class named by its "type"; names ending in .skeleton-data.json SkeletonDataAsset and .atlas.json
// SkeletonAtlas; everything else TextAsset. {"asset": address} values inside
// authored files become the asset's dependencies.
class ContentPacker {
public:
    // Throws PackError naming the file and what is wrong.
    static PackResult Pack(const std::string& contentFolder, const std::string& outputFolder,
                           const PackOptions& options = {});
};

}  // namespace content

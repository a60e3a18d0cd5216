/*
 * Packs a folder tree into bundle files and a catalogue that describes them. It lists the files in
 * a fixed order, gives each an address, bundle, labels and type from an optional manifest or from
 * its path, and gathers references out of the JSON files. Addresses and references are checked
 * across the whole set before the first output is written. Bundles are written next and the
 * catalogue last, since it records their sizes and hashes.
 */
#include "runtime/content/content_packer.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "runtime/content/bundle.h"
#include "runtime/content/catalog.h"
#include "runtime/content/file_io.h"
#include "runtime/content/sha256.h"
#include "runtime/json/parse.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* ManifestName = "content.json";

// A rule is "*", an exact path or a folder. "ui" and "ui/" both match "ui/a.png" but not
// "ui2/a.png", thanks to the added slash. The rule must not be empty because of back(); ruleTable
// refuses empty ones.
bool matches(const std::string& path, const std::string& rule) {
    if (rule == "*" || rule == path) return true;
    std::string folder = rule.back() == '/' ? rule : rule + "/";
    return path.rfind(folder, 0) == 0;
}

// A missing member gives an empty table, and a name with an empty array gets no entry. The result
// is sorted by name, which decides the winner when several bundle rules match.
std::map<std::string, std::vector<std::string>> ruleTable(const json& manifest, const char* member) {
    std::map<std::string, std::vector<std::string>> table;
    auto it = manifest.find(member);
    if (it == manifest.end()) return table;
    if (!it->is_object()) throw PackError(std::string(ManifestName) + ": \"" + member + "\" is not an object");
    for (const auto& [name, rules] : it->items()) {
        if (!rules.is_array()) throw PackError(std::string(ManifestName) + ": \"" + member + "\"." + name + " is not an array");
        for (const auto& rule : rules) {
            if (!rule.is_string() || rule.get<std::string>().empty())
                throw PackError(std::string(ManifestName) + ": \"" + member + "\"." + name + " holds a rule that is not a path");
            table[name].push_back(rule.get<std::string>());
        }
    }
    return table;
}

std::map<std::string, std::string> textTable(const json& manifest, const char* member) {
    std::map<std::string, std::string> table;
    auto it = manifest.find(member);
    if (it == manifest.end()) return table;
    if (!it->is_object()) throw PackError(std::string(ManifestName) + ": \"" + member + "\" is not an object");
    for (const auto& [name, value] : it->items()) {
        if (!value.is_string()) throw PackError(std::string(ManifestName) + ": \"" + member + "\"." + name + " is not a string");
        table[name] = value.get<std::string>();
    }
    return table;
}

// The default bundle comes from the top folder: "UI Icons/a.png" goes to "ui_icons", and a file at
// the root to "default". Folders that differ only in case or replaced characters share a bundle;
// their entries stay distinct because they are named by full path.
std::string bundleNameFor(const std::string& path) {
    auto slash = path.find('/');
    if (slash == std::string::npos) return "default";
    std::string name;
    for (char c : path.substr(0, slash)) {
        unsigned char u = static_cast<unsigned char>(c);
        name.push_back(std::isalnum(u) || c == '-' || c == '_' ? static_cast<char>(std::tolower(u)) : '_');
    }
    return name;
}

// Lower-cases the ending so that "A.PNG" is treated like "a.png". For "x.atlas.json" it gives just
// ".json", which is why skeleton files are recognised by their full ending instead.
std::string extensionOf(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

bool isAuthored(const std::string& ext) {
    return ext == ".scene" || ext == ".template" || ext == ".asset" || ext == ".mat";
}

bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Skeleton files by their fixed endings; both refer to their companions with {"asset": address}.
const char* skeletonTypeOf(const std::string& path) {
    if (endsWith(path, ".skeleton-data.json")) return "SkeletonDataAsset";
    if (endsWith(path, ".atlas.json")) return "SkeletonAtlas";
    return nullptr;
}

// `name` as the error shows it.
json parseObjectFile(const Bytes& bytes, const std::string& name) {
    json value;
    try {
        value = ::json::ParseText(bytes);
    } catch (const ::json::Error& e) {
        throw PackError(name + " is not a JSON object: " + e.what());
    }
    if (!value.is_object()) throw PackError(name + " is not a JSON object");
    return value;
}

// Only an object whose single member is a string "asset" counts as a reference. {"asset": "a",
// "x": 1} is searched like any other object, so its "a" is not collected. Duplicates are kept here
// and removed by Pack.
void collectAddresses(const json& value, std::vector<std::string>& out) {
    if (value.is_object()) {
        if (value.size() == 1 && value.contains("asset") && value["asset"].is_string()) {
            out.push_back(value["asset"].get<std::string>());
            return;
        }
        for (const auto& [key, member] : value.items()) collectAddresses(member, out);
    } else if (value.is_array()) {
        for (const auto& member : value) collectAddresses(member, out);
    }
}

}  // namespace

PackResult ContentPacker::Pack(const std::string& contentFolder, const std::string& outputFolder,
                               const PackOptions& options) {
    fs::path root(contentFolder);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) throw PackError("'" + contentFolder + "' is not a folder");

    json manifest = json::object();
    // The manifest is optional: when it cannot be read the tables stay empty and the defaults by
    // path apply, but one that is read and is not a JSON object stops the packing.
    if (auto text = ReadFileBytes(root / ManifestName)) manifest = parseObjectFile(*text, ManifestName);
    auto bundleRules = ruleTable(manifest, "bundles");
    auto labelRules = ruleTable(manifest, "labels");
    auto addresses = textTable(manifest, "addresses");
    auto types = textTable(manifest, "types");

    std::vector<std::string> paths;
    // A listing error ends the loop instead of throwing, so ec must be checked afterwards, or a
    // partial listing would be packed as if it were complete.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.empty() && name[0] == '.') {
            // Keeps the walk out of dot folders altogether; skipping the entry alone would still
            // visit the files inside.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        std::string path = it->path().lexically_relative(root).generic_string();
        // Compares the full relative path, so only the manifest at the root is left out;
        // "ui/content.json" is packed like any other file.
        if (path == ManifestName) continue;
        paths.push_back(path);
    }
    if (ec) throw PackError("cannot list '" + contentFolder + "': " + ec.message());
    // Directory listings come in no fixed order. Sorting makes the order of bundle entries and
    // catalogue assets depend on the paths alone.
    std::sort(paths.begin(), paths.end());

    struct Item {
        ContentCatalog::AssetEntry entry;
        Bytes bytes;
    };
    std::vector<Item> items;
    std::map<std::string, std::string> addressOfPath;
    for (const auto& path : paths) {
        auto bytes = ReadFileBytes(root / path);
        if (!bytes) throw PackError("cannot read '" + path + "'");
        Item item;
        item.entry.Entry = path;
        item.entry.Address = addresses.count(path) ? addresses[path] : path;
        item.entry.Bundle = bundleNameFor(path);
        // The first bundle in name order with a matching rule wins, whatever the order in the
        // manifest: if "a" and "b" both match, the file goes to "a". Labels below add up instead,
        // so a file gets each label that matches.
        for (const auto& [bundle, rules] : bundleRules)
            if (std::any_of(rules.begin(), rules.end(), [&](const auto& r) { return matches(path, r); })) {
                item.entry.Bundle = bundle;
                break;
            }
        for (const auto& [label, rules] : labelRules)
            if (std::any_of(rules.begin(), rules.end(), [&](const auto& r) { return matches(path, r); }))
                item.entry.Labels.push_back(label);

        std::string ext = extensionOf(path);
        const char* skeletonType = skeletonTypeOf(path);
        if (isAuthored(ext) || skeletonType) {
            json authored = parseObjectFile(*bytes, "'" + path + "'");
            collectAddresses(authored, item.entry.Dependencies);
            // Data assets state their own type, and its absence is an error even when the manifest
            // overrides the type for this path.
            if (ext == ".asset") {
                auto type = authored.find("type");
                if (type == authored.end() || !type->is_string())
                    throw PackError("'" + path + "' names no data type (\"type\")");
                item.entry.Type = type->get<std::string>();
            }
        }
        // The manifest's type comes first, then the skeleton endings, then the extension. The last
        // branch fills in TextAsset only when nothing is set yet, so the type read from an .asset
        // file survives.
        if (types.count(path)) item.entry.Type = types[path];
        else if (skeletonType) item.entry.Type = skeletonType;
        else if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") item.entry.Type = "Texture2D";
        else if (ext == ".scene") item.entry.Type = "Scene";
        else if (ext == ".template") item.entry.Type = "SceneObject";
        else if (ext == ".mat") item.entry.Type = "Material";
        else if (ext == ".anim") item.entry.Type = "AnimationClip";
        else if (ext == ".wav") item.entry.Type = "AudioClip";
        else if (ext == ".ttf" || ext == ".otf") item.entry.Type = "Font";
        else if (item.entry.Type.empty()) item.entry.Type = "TextAsset";
        addressOfPath[path] = item.entry.Address;
        item.bytes = std::move(*bytes);
        items.push_back(std::move(item));
    }

    // The same pair of address and type that the catalogue parser requires to be unique, so a
    // picture and a sprite may share an address but two textures may not.
    std::set<std::string> known;
    for (const auto& item : items) {
        if (!known.insert(item.entry.Address + "\n" + item.entry.Type).second)
            throw PackError("two files have the address '" + item.entry.Address + "'");
    }
    // Collected in full before any reference is checked, so a file may refer to one that sorts
    // after it. References are matched against final addresses: a file renamed in the manifest is
    // not found by its path.
    std::set<std::string> addressSet;
    for (const auto& item : items) addressSet.insert(item.entry.Address);
    for (auto& item : items) {
        auto& deps = item.entry.Dependencies;
        // unique() removes only neighbouring duplicates, hence the sort. For a file with address
        // "a", the references b, a, b end up as just b.
        std::sort(deps.begin(), deps.end());
        deps.erase(std::unique(deps.begin(), deps.end()), deps.end());
        std::erase(deps, item.entry.Address);
        for (const auto& dep : deps)
            if (!addressSet.count(dep))
                throw PackError("'" + item.entry.Entry + "' refers to the address '" + dep + "', which no file has");
    }

    std::map<std::string, BundleWriter> writers;
    // A bundle comes into being with its first file, so rules that match nothing produce no empty
    // bundle. Entry names are relative paths and therefore unique, which Add insists on.
    for (const auto& item : items) writers[item.entry.Bundle].Add(item.entry.Entry, item.bytes);

    fs::create_directories(outputFolder, ec);
    if (ec) throw PackError("cannot create '" + outputFolder + "': " + ec.message());
    PackResult result;
    std::vector<ContentCatalog::BundleEntry> bundles;
    for (const auto& [name, writer] : writers) {
        Bytes bytes = writer.Finish();
        std::string file = name + ".bundle";
        fs::path target = fs::path(outputFolder) / file;
        if (!WriteFileAtomically(target, bytes)) throw PackError("cannot write '" + target.string() + "'");
        // Size and hash are taken from the very bytes just written. The bare file name is
        // recorded, so it resolves to the folder the catalogue is loaded from.
        bundles.push_back({name, file, static_cast<std::int64_t>(bytes.size()), Sha256Hex(bytes)});
        result.BundlePaths.push_back(target.string());
    }
    std::vector<ContentCatalog::AssetEntry> assets;
    // Empties the entries in items, so anything that still needs them has to run before this line.
    for (auto& item : items) assets.push_back(std::move(item.entry));
    // Without a given id the catalogue's file name less its extension is used: "main.json" gives
    // "main".
    std::string id = options.LocatorId.empty() ? fs::path(options.CatalogName).stem().string() : options.LocatorId;
    std::string catalog = ContentCatalog::ToJson(id, bundles, assets);
    fs::path catalogPath = fs::path(outputFolder) / options.CatalogName;
    if (!WriteFileAtomically(catalogPath, StringToBytes(catalog)))
        throw PackError("cannot write '" + catalogPath.string() + "'");
    result.CatalogPath = catalogPath.string();
    result.AssetCount = assets.size();
    return result;
}

}  // namespace content

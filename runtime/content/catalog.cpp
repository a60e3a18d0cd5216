/*
 * Turns catalogue JSON into an index from keys to locations, and writes that JSON from plain entry
 * lists. Parsing reads bundles first, then assets that must name a known bundle, then works out
 * which bundles each asset needs through its chain of dependencies, and last fills the key index.
 * Any broken rule throws, so a catalogue that is returned is complete. Lookups then filter a key's
 * locations by the requested type. Locations are shared: an asset's dependency list and the index
 * point to the same bundle objects.
 */
#include "runtime/content/catalog.h"

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "runtime/json/parse.h"

namespace content {

bool IsUrl(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

bool ResourceLocation::IsRemote() const { return IsUrl(InternalId); }

// Only the last extension goes: "a/b.tar.gz" gives "b.tar". A dot at the start of the file name is
// not taken for an extension, so "a/.cfg" gives ".cfg".
std::string AssetNameOf(const std::string& entry) {
    auto slash = entry.find_last_of('/');
    std::string file = slash == std::string::npos ? entry : entry.substr(slash + 1);
    auto dot = file.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return file;
    return file.substr(0, dot);
}

// For a remote base whose path is /v1/cat.json?x=2, "a.bundle" becomes /v1/a.bundle and
// "/b/a.bundle" becomes /b/a.bundle, both on the base's host. The query is cut off first because a
// slash inside it would be mistaken for the end of the folder. For the local base "data/cat.json",
// "../b/a.bundle" gives "b/a.bundle".
std::string ResolveAgainst(const std::string& base, const std::string& file) {
    if (IsUrl(file)) return file;
    if (IsUrl(base)) {
        // A remote catalogue only ever names files of a server, never local paths.
        std::string clean = base.substr(0, base.find_first_of("?#"));
        if (!file.empty() && file[0] == '/') {
            // Skips the "://" so that the slash found is the one that ends the host.
            auto host = clean.find('/', clean.find("://") + 3);
            return (host == std::string::npos ? clean : clean.substr(0, host)) + file;
        }
        return clean.substr(0, clean.find_last_of('/') + 1) + file;
    }
    if (std::filesystem::path(file).is_absolute()) return file;
    return (std::filesystem::path(base).parent_path() / file).lexically_normal().string();
}

namespace {

using nlohmann::json;

// A required member: missing and wrongly typed values both throw, with `where` naming the place in
// the catalogue.
std::string textOf(const json& object, const char* member, const std::string& where) {
    auto it = object.find(member);
    if (it == object.end() || !it->is_string())
        throw CatalogError(where + " has no string \"" + member + "\"");
    return it->get<std::string>();
}

// An optional member: missing or null counts as an empty list, but any other value that is not an
// array of strings throws.
std::vector<std::string> textsOf(const json& object, const char* member, const std::string& where) {
    std::vector<std::string> out;
    auto it = object.find(member);
    if (it == object.end() || it->is_null()) return out;
    if (!it->is_array()) throw CatalogError(where + ": \"" + member + "\" is not an array");
    for (const auto& value : *it) {
        if (!value.is_string()) throw CatalogError(where + ": \"" + member + "\" holds a value that is not a string");
        out.push_back(value.get<std::string>());
    }
    return out;
}

}  // namespace

std::shared_ptr<ContentCatalog> ContentCatalog::Parse(const std::string& text, const std::string& source) {
    const std::string where = "catalogue '" + source + "'";
    json root;
    try {
        root = ::json::ParseText(text);
    } catch (const ::json::Error& e) {
        throw CatalogError(where + " is not a JSON object: " + e.what());
    }
    if (!root.is_object()) throw CatalogError(where + " is not a JSON object");
    auto format = root.find("catalog");
    if (format == root.end() || !format->is_number_integer() || format->get<int>() != FormatVersion)
        throw CatalogError(where + " is not a content catalogue of format " + std::to_string(FormatVersion));

    auto catalog = std::shared_ptr<ContentCatalog>(new ContentCatalog());
    catalog->_source = source;
    auto id = root.find("locatorId");
    // A missing or non-string id is not an error; the source then serves as the locator's id.
    catalog->_id = id != root.end() && id->is_string() ? id->get<std::string>() : source;

    std::map<std::string, LocationPtr> bundles;
    // value() returns a copy, or the empty array when the member is missing; the reference keeps
    // that copy alive until the end of the function, where the list is walked again.
    const json& bundleList = root.value("bundles", json::array());
    if (!bundleList.is_array()) throw CatalogError(where + ": \"bundles\" is not an array");
    for (const auto& b : bundleList) {
        if (!b.is_object()) throw CatalogError(where + ": a bundle entry is not an object");
        auto location = std::make_shared<ResourceLocation>();
        std::string name = textOf(b, "name", where + " bundle");
        std::string bwhere = where + " bundle '" + name + "'";
        auto size = b.find("size");
        if (size == b.end() || !size->is_number_integer()) throw CatalogError(bwhere + " has no size");
        // Read by its own sign: a huge unsigned number must not wrap into a small one.
        const bool inRange = size->is_number_unsigned() ? size->get<std::uint64_t>() <= std::uint64_t(MaxBundleSize)
                                                        : size->get<std::int64_t>() >= 0 &&
                                                              size->get<std::int64_t>() <= MaxBundleSize;
        if (!inRange) throw CatalogError(bwhere + " has a size outside 0 to 2^53 bytes");
        std::string hash = textOf(b, "sha256", bwhere);
        // Upper-case digits are refused because hashes are compared as text. The accepted form
        // also has no separators, so it can serve as a file name in the bundle cache.
        if (hash.size() != 64 || hash.find_first_not_of("0123456789abcdef") != std::string::npos)
            throw CatalogError(bwhere + " has a malformed SHA-256");
        location->PrimaryKey = name;
        location->InternalId = ResolveAgainst(source, textOf(b, "file", bwhere));
        location->ResourceType = BundleTypeName;
        location->ProviderId = "BundleProvider";
        location->Data = BundleInfo{name, size->get<std::int64_t>(), hash};
        if (!bundles.emplace(name, location).second) throw CatalogError(bwhere + " is listed twice");
    }

    // Holds the labels and dependency addresses until all assets are read, since an asset may
    // depend on one listed after it.
    struct Pending {
        std::shared_ptr<ResourceLocation> location;
        std::vector<std::string> labels;
        std::vector<std::string> dependencies;
    };
    std::vector<Pending> assets;
    std::map<std::string, std::size_t> byAddress;
    const json& assetList = root.value("assets", json::array());
    if (!assetList.is_array()) throw CatalogError(where + ": \"assets\" is not an array");
    for (const auto& a : assetList) {
        if (!a.is_object()) throw CatalogError(where + ": an asset entry is not an object");
        std::string address = textOf(a, "address", where + " asset");
        std::string awhere = where + " asset '" + address + "'";
        auto location = std::make_shared<ResourceLocation>();
        location->PrimaryKey = address;
        location->ResourceType = textOf(a, "type", awhere);
        location->BundleName = textOf(a, "bundle", awhere);
        location->EntryName = textOf(a, "entry", awhere);
        location->InternalId = location->BundleName + "/" + location->EntryName;
        location->ProviderId = "AssetProvider";
        if (!bundles.count(location->BundleName))
            throw CatalogError(awhere + " lies in the unknown bundle '" + location->BundleName + "'");
        // One address may carry several types (a picture and its sprite); the pair is unique.
        std::string unique = address + "\n" + location->ResourceType;
        if (byAddress.count(unique)) throw CatalogError(awhere + " is listed twice");
        byAddress[unique] = assets.size();
        assets.push_back({location, textsOf(a, "labels", awhere), textsOf(a, "dependencies", awhere)});
    }

    // Maps an address to the positions of all its assets, because a dependency names an address
    // without a type and so takes in each type listed under it.
    std::map<std::string, std::vector<std::size_t>> addressIndex;
    for (std::size_t i = 0; i < assets.size(); ++i) addressIndex[assets[i].location->PrimaryKey].push_back(i);
    // Collects the bundles reachable from each asset, its own first and each once. If A in bundle
    // x depends on B in y and C in z, the result is x, y, z.
    for (auto& asset : assets) {
        std::vector<std::string> needed;
        std::set<std::string> seenBundles, seenAddresses;
        // Walked with a list, not recursion: a remote catalogue decides how long the chains are.
        std::vector<const Pending*> pending{&asset};
        while (!pending.empty()) {
            const Pending* p = pending.back();
            pending.pop_back();
            if (seenBundles.insert(p->location->BundleName).second) needed.push_back(p->location->BundleName);
            // The list is taken from its end, so pushing in reverse makes the first dependency
            // come out first.
            for (auto dep = p->dependencies.rbegin(); dep != p->dependencies.rend(); ++dep) {
                // An address is queued once per walk, which also ends cycles: if A and B depend on
                // each other, A is visited a second time but adds nothing.
                if (!seenAddresses.insert(*dep).second) continue;
                auto it = addressIndex.find(*dep);
                // The error names the asset the walk began from, which may reach the unknown
                // address only through other assets.
                if (it == addressIndex.end())
                    throw CatalogError(where + " asset '" + asset.location->PrimaryKey +
                                       "' depends on the unknown address '" + *dep + "'");
                for (auto index = it->second.rbegin(); index != it->second.rend(); ++index) pending.push_back(&assets[*index]);
            }
        }
        // at() cannot fail: every asset's bundle was checked against this map when the asset was
        // read.
        for (const auto& name : needed) asset.location->Dependencies.push_back(bundles.at(name));
    }

    // Bundles are added before assets, and this order is what Keys() returns. Names are read
    // without checks because the first pass has already validated them.
    for (const auto& b : bundleList) {
        auto name = b["name"].get<std::string>();
        catalog->addKey(name, bundles.at(name));
    }
    for (const auto& asset : assets) {
        const auto& address = asset.location->PrimaryKey;
        catalog->addKey(address, asset.location);
        for (const auto& label : asset.labels) catalog->addKey(label, asset.location);
        // An address "ui/icons/a.png" is also filed under "ui" and "ui/icons", so a folder key
        // finds everything below it.
        for (auto slash = address.find('/'); slash != std::string::npos; slash = address.find('/', slash + 1))
            catalog->addKey(address.substr(0, slash), asset.location);
    }
    return catalog;
}

// Notes a key's position on first use only. Locations are compared by pointer, so an asset whose
// label equals one of its folders appears once under that key, while different assets under one
// key are all kept.
void ContentCatalog::addKey(const std::string& key, LocationPtr location) {
    auto [it, added] = _keys.try_emplace(key);
    if (added) _keyOrder.push_back(key);
    for (const auto& existing : it->second)
        if (existing == location) return;
    it->second.push_back(std::move(location));
}

// Appends without clearing, so results from several locators can be gathered in one vector. A
// known key whose locations do not serve the type gives false, just like an unknown key.
bool ContentCatalog::Locate(const std::string& key, TypeKey type, std::vector<LocationPtr>& locations) const {
    auto it = _keys.find(key);
    if (it == _keys.end()) return false;
    bool found = false;
    for (const auto& location : it->second) {
        if (!AssetKinds::Serves(location->ResourceType, type)) continue;
        locations.push_back(location);
        found = true;
    }
    return found;
}

// Checks nothing itself; duplicates, unknown bundles and malformed hashes come to light in Parse.
// Empty labels and dependencies are left out, which Parse reads back as empty lists.
std::string ContentCatalog::ToJson(const std::string& locatorId, const std::vector<BundleEntry>& bundles,
                                   const std::vector<AssetEntry>& assets) {
    json root;
    root["catalog"] = FormatVersion;
    root["locatorId"] = locatorId;
    root["bundles"] = json::array();
    for (const auto& b : bundles)
        root["bundles"].push_back({{"name", b.Name}, {"file", b.File}, {"size", b.Size}, {"sha256", b.Sha256}});
    root["assets"] = json::array();
    for (const auto& a : assets) {
        json entry = {{"address", a.Address}, {"type", a.Type}, {"bundle", a.Bundle}, {"entry", a.Entry}};
        if (!a.Labels.empty()) entry["labels"] = a.Labels;
        if (!a.Dependencies.empty()) entry["dependencies"] = a.Dependencies;
        root["assets"].push_back(std::move(entry));
    }
    return root.dump(1);
}

}  // namespace content

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/content/asset_kinds.h"

namespace content {

class CatalogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The data of a location that describes a content bundle.
struct BundleInfo {
    std::string BundleName;
    std::int64_t BundleSize = 0;
    std::string Hash;  // SHA-256, lower-case hexadecimal
};

// The largest bundle size a catalogue may give: 2^53 bytes, exact as a script number.
inline constexpr std::int64_t MaxBundleSize = std::int64_t{1} << 53;
// A sum of sizes that stops at the largest value instead of overflowing.
inline std::int64_t AddSizes(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? (b < 0 ? INT64_MIN : INT64_MAX) : sum;
}

// The type name of bundle locations (their loads give a BundleResource).
inline constexpr const char* BundleTypeName = "AssetBundle";

// Where one asset or one bundle is, and what it needs first.
class ResourceLocation {
public:
    std::string PrimaryKey;    // the address (bundle locations: the bundle name)
    std::string InternalId;    // bundle locations: file path or URL; assets: "<bundle>/<entry>"
    std::string ResourceType;  // the type's short name
    std::string ProviderId;
    std::vector<std::shared_ptr<const ResourceLocation>> Dependencies;  // bundle locations
    std::optional<BundleInfo> Data;  // set on bundle locations only
    std::string BundleName;          // asset locations: the bundle holding the entry
    std::string EntryName;

    bool HasDependencies() const { return !Dependencies.empty(); }
    // The registered type of ResourceType; AnyType() when no kind of that name is registered.
    TypeKey ResourceTypeKey() const {
        auto* kind = AssetKinds::FindByName(ResourceType);
        return kind ? kind->Type : AnyType();
    }
    bool IsBundle() const { return Data.has_value(); }
    // Bundle locations fetched over HTTP go through the bundle cache; local ones are read in place.
    bool IsRemote() const;
};

using LocationPtr = std::shared_ptr<const ResourceLocation>;

// Answers which locations a key (address, label, folder or bundle name) stands for.
class ResourceLocator {
public:
    virtual ~ResourceLocator() = default;
    virtual const std::string& LocatorId() const = 0;
    // Every key the locator knows, in catalogue order.
    virtual std::vector<std::string> Keys() const = 0;
    // Appends the locations of `key` that serve `type`; true when any was found.
    virtual bool Locate(const std::string& key, TypeKey type, std::vector<LocationPtr>& locations) const = 0;
};

// A content catalogue (our JSON form):
// { "catalog": 1, "locatorId": "...",
//   "bundles": [ {"name", "file", "size", "sha256"} ],
//   "assets":  [ {"address", "type", "bundle", "entry", "labels": [...], "dependencies": [addresses]} ] }
// A bundle's "file" is resolved against the folder or URL the catalogue came from, unless it is
// itself an absolute URL. Every asset is also found under each folder of its address.
class ContentCatalog : public ResourceLocator {
public:
    static constexpr int FormatVersion = 1;

    struct BundleEntry {
        std::string Name;
        std::string File;
        std::int64_t Size = 0;
        std::string Sha256;
    };
    struct AssetEntry {
        std::string Address;
        std::string Type;
        std::string Bundle;
        std::string Entry;
        std::vector<std::string> Labels;
        std::vector<std::string> Dependencies;
    };

    // Throws CatalogError naming the source and what is wrong. `source` is the catalogue's path or URL.
    static std::shared_ptr<ContentCatalog> Parse(const std::string& text, const std::string& source);
    static std::string ToJson(const std::string& locatorId, const std::vector<BundleEntry>& bundles,
                              const std::vector<AssetEntry>& assets);

    const std::string& LocatorId() const override { return _id; }
    std::vector<std::string> Keys() const override { return _keyOrder; }
    bool Locate(const std::string& key, TypeKey type, std::vector<LocationPtr>& locations) const override;

    const std::string& Source() const { return _source; }

private:
    void addKey(const std::string& key, LocationPtr location);
    std::string _id;
    std::string _source;
    std::vector<std::string> _keyOrder;
    std::map<std::string, std::vector<LocationPtr>> _keys;
};

// "a/b/c.png" -> "c"; the name an asset gets from its entry.
std::string AssetNameOf(const std::string& entry);
// Resolves a relative file against the folder or URL of `base` (a file path or URL).
std::string ResolveAgainst(const std::string& base, const std::string& file);
bool IsUrl(const std::string& address);

}  // namespace content

#pragma once

#include <any>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "runtime/engine/object.h"

namespace content {

class ResourceLocation;

// Run-time type key of an asset type. typeid(void) stands for "any type".
using TypeKey = std::type_index;
inline TypeKey AnyType() { return typeid(void); }

// What a decoder gets: the entry's bytes and where they came from. `Resolve` loads another asset
// of the same content (an authored asset reference) from bundles that are already loaded.
struct DecodeContext {
    std::span<const std::uint8_t> Bytes;
    std::string Name;     // asset name: the entry's file name without its last extension
    std::string Address;  // the location's primary key
    std::string EntryName;
    std::function<engine::Ref<engine::Object>(const std::string& address, TypeKey type)> Resolve;
};

// Decodes an entry into the asset object; throws with a clear message on bad input.
using AssetDecoder = std::function<engine::Ref<engine::Object>(const DecodeContext&)>;
// Gives back a decoded asset once no load uses it any more; none: the object is destroyed.
using AssetUnloader = std::function<void(const engine::Ref<engine::Object>& asset)>;

struct AssetKind {
    std::string Name;                   // the type's short name, as catalogues spell it
    TypeKey Type = AnyType();
    std::optional<TypeKey> Base;        // a location of this kind also serves loads of the base
    std::vector<std::string> DecodableFrom;  // other location types this kind can be decoded from
    AssetDecoder Decode;                // none for abstract kinds
    AssetUnloader Unload;
};

// The process-wide table of asset kinds. Kinds added later register themselves here.
class AssetKinds {
public:
    // Replaces a kind of the same type or name.
    static void Register(AssetKind kind);
    template <class T>
    static void Register(std::string name, std::optional<TypeKey> base, AssetDecoder decode,
                         AssetUnloader unload = {}, std::vector<std::string> decodableFrom = {}) {
        Register(AssetKind{std::move(name), typeid(T), base, std::move(decodableFrom), std::move(decode),
                           std::move(unload)});
    }
    static const AssetKind* Find(TypeKey type);
    static const AssetKind* FindByName(const std::string& name);
    // The registered short name, else the compiler's name of the type.
    static std::string ShortName(TypeKey type);
    // The kind to decode a location of type `locationType` with when loaded as `requested`, or none
    // when the location does not serve that type.
    static const AssetKind* DecodeKindFor(const std::string& locationType, TypeKey requested);
    // Whether a location of `locationType` serves `requested` (any type serves AnyType()).
    static bool Serves(const std::string& locationType, TypeKey requested) {
        return requested == AnyType() || DecodeKindFor(locationType, requested) != nullptr;
    }
};

}  // namespace content

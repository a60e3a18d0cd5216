/*
 * Keeps the table of asset kinds and decides which kind decodes a catalogue location. Register
 * keeps type and name unique, so the two lookups have at most one match. DecodeKindFor combines
 * them: it tries the location's own kind first, then the requested one.
 */
#include "runtime/content/asset_kinds.h"

#include <algorithm>
#include <memory>

namespace content {
namespace {

std::vector<std::unique_ptr<AssetKind>>& table() {
    // Created on first use, so kinds can be registered during static initialisation.
    static std::vector<std::unique_ptr<AssetKind>> kinds;
    return kinds;
}

bool derivesFrom(const AssetKind* kind, TypeKey base) {
    // Checks at most 32 kinds, so a circle of bases still ends. A base matches only if it is
    // registered itself, since the walk goes through Find.
    for (int depth = 0; kind && depth < 32; ++depth) {
        if (kind->Type == base) return true;
        if (!kind->Base) return false;
        kind = AssetKinds::Find(*kind->Base);
    }
    return false;
}

}  // namespace

void AssetKinds::Register(AssetKind kind) {
    auto& kinds = table();
    // Replaced kinds stay allocated: decoded assets keep pointing at the kind that made them.
    static std::vector<std::unique_ptr<AssetKind>> replaced;
    for (auto it = kinds.begin(); it != kinds.end();) {
        // One call can replace two kinds: one that shares the type and another that shares the
        // name.
        if ((*it)->Type == kind.Type || (*it)->Name == kind.Name) {
            replaced.push_back(std::move(*it));
            it = kinds.erase(it);
        } else {
            ++it;
        }
    }
    kinds.push_back(std::make_unique<AssetKind>(std::move(kind)));
}

const AssetKind* AssetKinds::Find(TypeKey type) {
    for (const auto& k : table())
        if (k->Type == type) return k.get();
    return nullptr;
}

const AssetKind* AssetKinds::FindByName(const std::string& name) {
    for (const auto& k : table())
        if (k->Name == name) return k.get();
    return nullptr;
}

std::string AssetKinds::ShortName(TypeKey type) {
    if (auto* kind = Find(type)) return kind->Name;
    return type.name();
}

const AssetKind* AssetKinds::DecodeKindFor(const std::string& locationType, TypeKey requested) {
    const AssetKind* own = FindByName(locationType);
    // The location's own kind wins, so a load by base type still decodes as the derived type. It
    // may have no Decode, which callers must check.
    if (own && (requested == AnyType() || derivesFrom(own, requested))) return own;
    const AssetKind* wanted = Find(requested);
    if (wanted && wanted->Decode &&
        std::find(wanted->DecodableFrom.begin(), wanted->DecodableFrom.end(), locationType) !=
            wanted->DecodableFrom.end())
        return wanted;
    return nullptr;
}

}  // namespace content

/*
 * Reads one game's entry from the version manifest and refuses the entry as a whole if a member it
 * uses has the wrong kind.
 */
#include "assets/version_manifest.h"

#include "runtime/json/parse.h"

namespace Tovik {
namespace {

// An empty version passes, since there is no character to refuse.
bool safeCatalogVersion(const std::string& version) {
    for (unsigned char c : version) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Text is returned without quotes, null becomes an empty string, and other values keep their JSON
// form, so the number 12 gives "12".
std::string jsonText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

}  // namespace

std::optional<VersionEntry> VersionEntry::Read(std::string_view text, const std::string& gameName) {
    nlohmann::json root;
    try {
        root = ::json::ParseText(text);
    } catch (const ::json::Error&) {
        return std::nullopt;
    }
    auto member = root.is_object() ? root.find(gameName) : root.end();
    if (member == root.end() || !member->is_object()) return std::nullopt;
    VersionEntry entry;
    entry.Data = std::move(*member);
    const nlohmann::json& data = entry.Data;

    auto version = data.find("catalog_version");
    // A missing version is refused, but an explicit null is accepted and becomes an empty version.
    if (version == data.end() || !(version->is_string() || version->is_number() || version->is_null())) return std::nullopt;
    entry.CatalogVersion = jsonText(*version);
    if (!safeCatalogVersion(entry.CatalogVersion)) return std::nullopt;
    if (auto game = data.find("game_version"); game != data.end()) {
        // Unlike labels, a game_version that is present must be text; null refuses the entry.
        if (!game->is_string()) return std::nullopt;
        entry.GameVersion = game->get<std::string>();
    }
    if (auto list = data.find("labels"); list != data.end() && !list->is_null()) {
        if (!list->is_array()) return std::nullopt;
        if (!list->empty()) {
            // The list is created only when there is something to put in it, so Labels is never
            // present but empty. ["a", 3] gives "a" and "3".
            entry.Labels.emplace();
            for (const auto& label : *list) entry.Labels->push_back(jsonText(label));
        }
    }
    return entry;
}

}  // namespace Tovik

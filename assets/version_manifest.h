#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tovik {

// What the content update takes from the version manifest ("version.config"): the member named after
// the game, with its "catalog_version", optional "game_version" and optional "labels".
struct VersionEntry {
    nlohmann::json Data;
    std::optional<std::string> GameVersion;
    std::string CatalogVersion;
    // Absent when the entry names no labels (or an empty list).
    std::optional<std::vector<std::string>> Labels;

    // The whole entry is checked before anything is returned: none when the text is not JSON, has no
    // object for the game, or any member the update uses is of the wrong kind. The catalogue version
    // becomes part of an address, so only letters, digits, '.', '_' and '-' are accepted in it.
    static std::optional<VersionEntry> Read(std::string_view text, const std::string& gameName);
};

}  // namespace Tovik

#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace ui {

class PackageItem;

// A strings table that cannot be loaded; the message names the line.
class TranslationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Texts of package items in another language, from a strings table (docs/formats.md, "UI strings
// tables"). Objects built from a package after the table is loaded show the translated texts; a
// text the table lacks stays as the package has it. Main thread only.
class TranslationHelper {
public:
    static constexpr std::size_t MaxBytes = std::size_t{4} << 20;
    static constexpr std::size_t MaxEntries = 100000;
    static constexpr std::size_t MaxKeyBytes = 256;
    static constexpr std::size_t MaxTextBytes = 65536;

    TranslationHelper() = delete;

    // Replaces the table with the one in `xml`; TranslationError leaves the loaded table as it was.
    static void LoadFromXML(std::string_view xml);
    static void Clear();
    static std::size_t Count();
    // The text for a key ("<item id>/<child id or name>[/<member or list index>]") of a package.
    static std::optional<std::string> Get(const std::string& packageName, const std::string& key);

    // A copy of a child's description from a component item with its texts translated: `text`,
    // `title`, `selectedTitle`, `prompt`, and list items' `title`. False (and `out` untouched) when
    // the table has nothing for the child.
    static bool TranslateChild(const PackageItem& item, const nlohmann::json& child, nlohmann::json& out);
};

}  // namespace ui

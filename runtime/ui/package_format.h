#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ui {

// A package description that cannot be registered; the message names the package and the item.
class PackageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Limits of a "<package>_fui.bytes" description (docs/formats.md, "UI package descriptions").
namespace package_limits {
inline constexpr std::size_t DescriptionBytes = std::size_t{16} << 20;
inline constexpr std::size_t Items = 65536;
inline constexpr std::size_t Children = 10000;
inline constexpr std::size_t Controllers = 256;
inline constexpr std::size_t Pages = 256;
inline constexpr std::size_t Actions = 256;
inline constexpr std::size_t Transitions = 256;
inline constexpr std::size_t TransitionItems = 10000;
inline constexpr std::size_t Gears = 16;
inline constexpr std::size_t ListItems = 10000;
inline constexpr std::size_t Glyphs = 65536;
inline constexpr std::size_t MovieClipFrames = 10000;
inline constexpr std::size_t Relations = 16;
// Objects one item may build, its nested components and list items included.
inline constexpr std::int64_t ObjectsPerItem = 100000;
// Components nested in components, the outermost counted.
inline constexpr int Nesting = 64;
// Largest magnitude of a coordinate, size or other number.
inline constexpr double Magnitude = 1e7;
}  // namespace package_limits

// Parses a description and checks all of it: every member known and of its type, references to
// items, controllers, pages, groups and children resolved, no component that contains itself, no
// item that would build more than ObjectsPerItem objects. Returns the checked tree; throws
// PackageError otherwise.
nlohmann::json ParseDescription(std::span<const std::uint8_t> bytes);

}  // namespace ui

#pragma once

#include <cstdint>

namespace ui {

// What the toolkit does with an engine resource it was handed (a texture object's texture, a package's
// resource) when it lets go of it.
enum class DestroyMethod : std::int32_t {
    Destroy = 0,  // destroys the engine object
    Unload = 1,   // the owner unloads it; the toolkit only forgets it
    None = 2,     // someone else owns it (the asset manager); the toolkit only forgets it
};

}  // namespace ui

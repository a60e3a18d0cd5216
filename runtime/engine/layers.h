#pragma once

#include <string>
#include <string_view>

namespace engine {

// Names of the 32 scene-object layers. "Default" is 0 and "UI" is 5; the rest are free to name.
class Layers {
public:
    static constexpr int Count = 32;
    // -1 for a name no layer has.
    static int Find(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string Name(int layer);
    static void SetLayerName(int layer, std::string name);
    static void Reset();
};

}  // namespace engine

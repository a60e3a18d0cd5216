#pragma once

#include <cstdint>
#include <string>

#include "runtime/content/asset_kinds.h"
#include "runtime/skeleton/skeleton_data_asset.h"

namespace Tovik {

// Run-time type identity of an asset type; typeid(void) is "no type".
using TypeKey = content::TypeKey;

// The preset rows of the asset manager's type index; registered types follow from 16 on.
enum class AssetType : std::int32_t {
    Scene = 0,
    AssetBundle = 1,
    TextAsset = 2,
    Texture = 3,
    Texture2D = 4,
    Texture3D = 5,
    AudioClip = 6,
    AnimationClip = 7,
    Font = 8,
    Mesh = 9,
    Sprite = 10,
    Material = 11,
    Shader = 12,
    SceneObject = 13,
    DataAsset = 14,
    AnimatorController = 15,
};

inline constexpr std::int32_t PresetAssetTypeCount = 16;

// Kinds that no platform layer provides yet. Each stands for its kind in the type index until the
// layer that owns the kind lands and its own type takes the row; no content serves them meanwhile.
namespace kinds {
struct Texture final {};
struct Texture3D final {};
struct Font final {};
struct Mesh final {};
struct Material final {};
struct Shader final {};
struct AnimatorController final {};
}  // namespace kinds

// The type of the skeleton-data rows of the loader tables (not in the index).
using SkeletonDataType = skeleton::SkeletonDataAsset;

// Names of type keys for messages: the content's short name ("Texture2D") when the kind is
// registered there, else the class name without namespaces; the full name keeps the namespaces.
std::string TypeShortName(TypeKey type);
std::string TypeFullName(TypeKey type);

}  // namespace Tovik

/*
 * Gives each kind of list that passes between the engine and scripts one C++ type and one script
 * name. Each alias joins an element type, a Tovik::HostList container and a name string inside
 * HostContainerWrap, which carries the binding itself. The aliases hold no state, and naming one
 * does not instantiate the template; that happens where code needs the full type. Scripts depend
 * on the name strings, so changing one can break a script even though the C++ still compiles.
 */
#pragma once

// Lists of the engine's asset kinds and of loaded scenes, as scripts receive and build them.

#include <memory>

#include "bindings/services/tovik_host_container_wraps.h"
#include "runtime/content/content_system.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/animator.h"
#include "runtime/engine/audio_clip.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/font.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/material.h"
#include "runtime/engine/mesh.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/texture.h"
#include "runtime/engine/texture_3d.h"
#include "services/list_helper.h"

namespace ScriptBindings {

// Elements are engine::Ref handles, so code that reads an entry should check that its object is
// still alive. Lists of different element types are unrelated C++ types, and one does not convert
// to another. Scene instances are held by std::shared_ptr instead of Ref, which is why their list
// spells out HostList directly.
template <class T>
using EngineRefList = Tovik::HostList<engine::Ref<T>>;

using Engine_SceneInstanceList_Wrap =
    HostContainerWrap<Tovik::HostList<std::shared_ptr<content::SceneInstance>>, "Engine.SceneInstanceList", true>;
using Engine_AssetBundleList_Wrap = HostContainerWrap<EngineRefList<content::BundleResource>, "Engine.AssetBundleList", true>;
using Engine_TextAssetList_Wrap = HostContainerWrap<EngineRefList<content::TextAsset>, "Engine.TextAssetList", true>;
using Engine_TextureList_Wrap = HostContainerWrap<EngineRefList<engine::Texture>, "Engine.TextureList", true>;
using Engine_Texture2DList_Wrap = HostContainerWrap<EngineRefList<engine::Texture2D>, "Engine.Texture2DList", true>;
using Engine_Texture3DList_Wrap = HostContainerWrap<EngineRefList<engine::Texture3D>, "Engine.Texture3DList", true>;
using Engine_AudioClipList_Wrap = HostContainerWrap<EngineRefList<engine::AudioClip>, "Engine.AudioClipList", true>;
using Engine_AnimationClipList_Wrap = HostContainerWrap<EngineRefList<engine::AnimationClip>, "Engine.AnimationClipList", true>;
using Engine_FontList_Wrap = HostContainerWrap<EngineRefList<engine::Font>, "Engine.FontList", true>;
using Engine_MeshList_Wrap = HostContainerWrap<EngineRefList<engine::Mesh>, "Engine.MeshList", true>;
using Engine_SpriteList_Wrap = HostContainerWrap<EngineRefList<engine::Sprite>, "Engine.SpriteList", true>;
using Engine_MaterialList_Wrap = HostContainerWrap<EngineRefList<engine::Material>, "Engine.MaterialList", true>;
using Engine_ShaderList_Wrap = HostContainerWrap<EngineRefList<engine::Shader>, "Engine.ShaderList", true>;
using Engine_SceneObjectList_Wrap = HostContainerWrap<EngineRefList<engine::SceneObject>, "Engine.SceneObjectList", true>;
using Engine_DataAssetList_Wrap = HostContainerWrap<EngineRefList<engine::DataAsset>, "Engine.DataAssetList", true>;
using Engine_AnimatorControllerList_Wrap =
    HostContainerWrap<EngineRefList<engine::AnimatorController>, "Engine.AnimatorControllerList", true>;

}  // namespace ScriptBindings

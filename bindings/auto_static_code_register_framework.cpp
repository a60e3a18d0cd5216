#include "bindings/auto_static_code_register_parts.h"
#include "bindings/auto_static_code_register_wraps.h"

namespace ScriptBindings::AutoStaticCodeRegisterParts {

void Framework(script::ScriptEnv& env) {
    // Framework, platform services.
    script::AddLazy<Tovik_SDKHelper_Wrap>(env);
    script::AddLazy<Tovik_Maruvi_Wrap>(env);
    script::AddLazy<Tovik_AdManager_Wrap>(env);
    script::AddLazy<Tovik_Thinking_Wrap>(env);
    script::AddLazy<Tovik_ReYun_Wrap>(env);
    script::AddLazy<Tovik_AppleLogin_Wrap>(env);
    script::AddLazy<Tovik_TovikMobile_Wrap>(env);
    script::AddLazy<Tovik_RangersAppLog_Wrap>(env);
    script::AddLazy<Tovik_AndroidSDK_Wrap>(env);
    script::AddLazy<Tovik_SDKHelper_SDKParams_Wrap>(env);

    // Tweening package: tween manager, tweener, sequence, tween.
    script::AddLazy<Tween_TweenManager_Wrap>(env);
    Tween_TweenManager_Wrap::UsingActionFunc(env);  // the kinds of tween callbacks and progress reports
    script::AddLazy<Tween_Tweener_Wrap>(env);
    script::AddLazy<Tween_Sequence_Wrap>(env);
    script::AddLazy<Tween_Tween_Wrap>(env);

    // Framework: SpriteBar.
    script::AddLazy<Tovik_SpriteBar_Wrap>(env);

    // Skeletal animation runtime: skeleton animation, skeleton data asset, animation state, track entry,
    // animation.
    script::AddLazy<Skeleton_SkeletonAnimation_Wrap>(env);
    script::AddLazy<Skeleton_SkeletonDataAsset_Wrap>(env);
    script::AddLazy<Skeleton_AnimationState_Wrap>(env);
    script::AddLazy<Skeleton_TrackEntry_Wrap>(env);
    script::AddLazy<Skeleton_Animation_Wrap>(env);
    Game_SkeletonAnimationEx_Entries::UsingActionFunc(env);  // the kind of completion handlers given to 3D loaders

    // Base library: garbage collector.
    script::AddLazy<Engine_GarbageCollector_Wrap>(env);
    // Array: the typed host arrays of ArrayHelper.
    script::AddLazy<Tovik_IntArray_Wrap>(env);
    script::AddLazy<Tovik_StringArray_Wrap>(env);
    script::AddLazy<Tovik_FloatArray_Wrap>(env);
    // The arrays of the entity data assets' fields.
    script::AddLazy<Engine_ObjectArray_Wrap>(env);
    script::AddLazy<Tovik_EntityAssetDataArray_Wrap>(env);
    // Delegate, run-time type.
    script::AddLazy<Engine_Delegate_Wrap>(env);
    script::AddLazy<Engine_Type_Wrap>(env);
    // Lists of string, int, bool, float: the typed host lists of ListHelper, and the bool list.
    script::AddLazy<Tovik_StringList_Wrap>(env);
    script::AddLazy<Tovik_IntList_Wrap>(env);
    script::AddLazy<Tovik_BoolList_Wrap>(env);
    script::AddLazy<Tovik_FloatList_Wrap>(env);
    // Lists of loaded scenes and asset kinds.
    script::AddLazy<Engine_SceneInstanceList_Wrap>(env);
    script::AddLazy<Engine_AssetBundleList_Wrap>(env);
    script::AddLazy<Engine_TextAssetList_Wrap>(env);
    script::AddLazy<Engine_TextureList_Wrap>(env);
    script::AddLazy<Engine_Texture2DList_Wrap>(env);
    script::AddLazy<Engine_Texture3DList_Wrap>(env);
    script::AddLazy<Engine_AudioClipList_Wrap>(env);
    script::AddLazy<Engine_AnimationClipList_Wrap>(env);
    script::AddLazy<Engine_FontList_Wrap>(env);
    script::AddLazy<Engine_MeshList_Wrap>(env);
    script::AddLazy<Engine_SpriteList_Wrap>(env);
    script::AddLazy<Engine_MaterialList_Wrap>(env);
    script::AddLazy<Engine_ShaderList_Wrap>(env);
    script::AddLazy<Engine_SceneObjectList_Wrap>(env);
    script::AddLazy<Engine_DataAssetList_Wrap>(env);
    script::AddLazy<Engine_AnimatorControllerList_Wrap>(env);

    // Framework: UIPackageLoader, UiToolkitHelper, HighlightNode, AssetUiLoader, AssetUiLoader3D,
    // FrameAnimation, FrameAnimationManager.
    script::AddLazy<Tovik_UIPackageLoader_Wrap>(env);
    script::AddLazy<Tovik_UiToolkitHelper_Wrap>(env);
    script::AddLazy<Tovik_HighlightNode_Wrap>(env);
    script::AddLazy<Tovik_AssetUiLoader_Wrap>(env);
    script::AddLazy<Tovik_AssetUiLoader3D_Wrap>(env);
    script::AddLazy<Tovik_FrameAnimation_Wrap>(env);
    script::AddLazy<Tovik_FrameAnimationManager_Wrap>(env);
    script::AddLazy<Tovik_EntityAsset_Wrap>(env);
    script::AddLazy<Tovik_EntityAssetData_Wrap>(env);
    script::AddLazy<Tovik_EntityMergeAsset_Wrap>(env);
    script::AddLazy<Tovik_JsBehaviour_Wrap>(env);
    script::AddLazy<Tovik_JsBehaviourUpdate_Wrap>(env);
    script::AddLazy<Tovik_SpriteLoader_Wrap>(env);
    script::AddLazy<Tovik_SkeletonLoader_Wrap>(env);
    script::AddLazy<Tovik_Bootstrap_Wrap>(env);
    script::AddLazy<Tovik_JsEngine_Wrap>(env);
    script::AddLazy<Tovik_JsLoader_Wrap>(env);
    script::AddLazy<Tovik_HttpRequest_Wrap>(env);
    script::AddLazy<Tovik_ArchiveHelper_Wrap>(env);
    script::AddLazy<Tovik_ArchiveHelper_BufferCache_Wrap>(env);
    script::AddLazy<Tovik_AssetManager_Wrap>(env);
    script::AddLazy<Tovik_AssetRequest_Wrap>(env);
    script::AddLazy<Tovik_ArrayHelper_Wrap>(env);
    script::AddLazy<Tovik_ListHelper_Wrap>(env);
    script::AddLazy<Tovik_ObjectHelper_Wrap>(env);
    script::AddLazy<Tovik_ApplicationHelper_Wrap>(env);
    script::AddLazy<Tovik_RTHelper_Wrap>(env);
    Tovik_RTHelper_Wrap::UsingActionFunc(env);  // its callback kinds and those of the camera's captures
    script::AddLazy<Tovik_TextureHelper_Wrap>(env);
}

}  // namespace ScriptBindings::AutoStaticCodeRegisterParts

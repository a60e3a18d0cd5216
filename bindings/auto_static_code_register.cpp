#include "bindings/auto_static_code_register.h"

#include "bindings/assets/tovik_asset_manager_wrap.h"
#include "bindings/assets/tovik_asset_request_wrap.h"
#include "bindings/assets/tovik_entity_asset_wraps.h"
#include "bindings/assets/tovik_ui_package_loader_wrap.h"
#include "bindings/assets/tovik_view_loader_wraps.h"
#include "bindings/host/tovik_application_helper_wrap.h"
#include "bindings/host/tovik_bootstrap_wrap.h"
#include "bindings/host/tovik_js_behaviour_update_wrap.h"
#include "bindings/host/tovik_js_behaviour_wrap.h"
#include "bindings/host/tovik_js_engine_wrap.h"
#include "bindings/host/tovik_js_loader_wrap.h"
#include "bindings/platform/tovik_ad_manager_wrap.h"
#include "bindings/platform/tovik_android_sdk_wrap.h"
#include "bindings/platform/tovik_apple_login_wrap.h"
#include "bindings/platform/tovik_maruvi_wrap.h"
#include "bindings/platform/tovik_rangers_app_log_wrap.h"
#include "bindings/platform/tovik_re_yun_wrap.h"
#include "bindings/platform/tovik_sdk_helper_wrap.h"
#include "bindings/platform/tovik_thinking_wrap.h"
#include "bindings/platform/tovik_tovik_mobile_wrap.h"
#include "bindings/presentation/camera_simulator_wrap.h"
#include "bindings/presentation/capture_camera_wrap.h"
#include "bindings/presentation/capture_helper_wrap.h"
#include "bindings/presentation/capture_rt_helper_wrap.h"
#include "bindings/presentation/console_entry_wrap.h"
#include "bindings/presentation/console_service_wrap.h"
#include "bindings/presentation/tovik_asset_ui_loader_wraps.h"
#include "bindings/presentation/tovik_frame_animation_manager_wrap.h"
#include "bindings/presentation/tovik_frame_animation_wrap.h"
#include "bindings/presentation/tovik_highlight_node_wrap.h"
#include "bindings/presentation/tovik_sprite_bar_wrap.h"
#include "bindings/presentation/tovik_texture_helper_wrap.h"
#include "bindings/presentation/tovik_ui_toolkit_helper_wrap.h"
#include "bindings/runtime/engine/engine_animation_wraps.h"
#include "bindings/runtime/engine/engine_asset_wraps.h"
#include "bindings/runtime/engine/engine_audio_wraps.h"
#include "bindings/runtime/engine/engine_base_library_wraps.h"
#include "bindings/runtime/engine/engine_input_wraps.h"
#include "bindings/runtime/engine/engine_list_wraps.h"
#include "bindings/runtime/engine/engine_object_wraps.h"
#include "bindings/runtime/engine/engine_particle_wraps.h"
#include "bindings/runtime/engine/engine_render_wraps.h"
#include "bindings/runtime/engine/engine_service_wraps.h"
#include "bindings/runtime/engine/engine_sprite_wraps.h"
#include "bindings/runtime/engine/engine_type_wrap.h"
#include "bindings/runtime/engine/engine_value_wraps.h"
#include "bindings/runtime/skeleton/skeleton_wraps.h"
#include "bindings/runtime/tween/tween_wraps.h"
#include "bindings/runtime/ui/ui_bar_wraps.h"
#include "bindings/runtime/ui/ui_controller_wraps.h"
#include "bindings/runtime/ui/ui_event_wraps.h"
#include "bindings/runtime/ui/ui_filter_gesture_wraps.h"
#include "bindings/runtime/ui/ui_gear_wraps.h"
#include "bindings/runtime/ui/ui_layout_wraps.h"
#include "bindings/runtime/ui/ui_loader_wraps.h"
#include "bindings/runtime/ui/ui_mesh_wraps.h"
#include "bindings/runtime/ui/ui_movie_clip_wraps.h"
#include "bindings/runtime/ui/ui_object_wraps.h"
#include "bindings/runtime/ui/ui_path_wraps.h"
#include "bindings/runtime/ui/ui_render_wraps.h"
#include "bindings/runtime/ui/ui_service_wraps.h"
#include "bindings/runtime/ui/ui_text_wraps.h"
#include "bindings/runtime/ui/ui_tween_wraps.h"
#include "bindings/runtime/ui/ui_widget_kinds_wraps.h"
#include "bindings/runtime/ui/ui_widget_wraps.h"
#include "bindings/services/tovik_archive_helper_buffer_cache_wrap.h"
#include "bindings/services/tovik_archive_helper_wrap.h"
#include "bindings/services/tovik_array_helper_wrap.h"
#include "bindings/services/tovik_file_helper_wrap.h"
#include "bindings/services/tovik_file_text_wrap.h"
#include "bindings/services/tovik_host_container_wraps.h"
#include "bindings/services/tovik_http_request_wrap.h"
#include "bindings/services/tovik_list_helper_wrap.h"
#include "bindings/services/tovik_object_helper_wrap.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

namespace {
template <class Wrap>
void addRawCopy(script::ScriptEnv& env) {
    script::AddLazy<Wrap>(env);
    Wrap::InitBlittableCopy(env);
}
}  // namespace

// One `script::AddLazy<Wrap>(env);` line per script-visible type, at the type's place in the order
// below (its binding header included above). Types the host does not have yet stand as comments.
void AutoStaticCodeRegister::Register(script::ScriptEnv& env) {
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

    // Engine, in its order.
    script::AddLazy<Engine_Log_Wrap>(env);
    script::AddLazy<Engine_Time_Wrap>(env);
    script::AddLazy<Engine_Object_Wrap>(env);
    script::AddLazy<Engine_SceneObject_Wrap>(env);
    script::AddLazy<Engine_Input_Wrap>(env);
    script::AddLazy<Engine_Touch_Wrap>(env);
    script::AddLazy<Engine_Scene_Wrap>(env);
    script::AddLazy<Engine_SceneManager_Wrap>(env);
    script::AddLazy<Engine_Screen_Wrap>(env);
    script::AddLazy<Engine_SystemInfo_Wrap>(env);
    script::AddLazy<Engine_Application_Wrap>(env);
    script::AddLazy<Engine_LayerMask_Wrap>(env);
    addRawCopy<Engine_Quaternion_Wrap>(env);
    addRawCopy<Engine_Vector2_Wrap>(env);
    addRawCopy<Engine_Vector3_Wrap>(env);
    addRawCopy<Engine_Rect_Wrap>(env);
    addRawCopy<Engine_Color_Wrap>(env);
    addRawCopy<Engine_Int2_Wrap>(env);
    addRawCopy<Engine_Int3_Wrap>(env);
    addRawCopy<Engine_IntRect_Wrap>(env);
    script::AddLazy<Engine_SceneInstance_Wrap>(env);
    script::AddLazy<Engine_AssetBundle_Wrap>(env);
    script::AddLazy<Engine_TextAsset_Wrap>(env);
    script::AddLazy<Engine_Texture_Wrap>(env);
    script::AddLazy<Engine_Texture2D_Wrap>(env);
    script::AddLazy<Engine_Texture3D_Wrap>(env);
    script::AddLazy<Engine_AudioClip_Wrap>(env);
    script::AddLazy<Engine_AnimationClip_Wrap>(env);
    script::AddLazy<Engine_Font_Wrap>(env);
    script::AddLazy<Engine_Mesh_Wrap>(env);
    script::AddLazy<Engine_Sprite_Wrap>(env);
    script::AddLazy<Engine_Material_Wrap>(env);
    script::AddLazy<Engine_Shader_Wrap>(env);
    script::AddLazy<Engine_DataAsset_Wrap>(env);
    script::AddLazy<Engine_AnimatorController_Wrap>(env);
    script::AddLazy<Engine_Renderer_Wrap>(env);
    script::AddLazy<Engine_Component_Wrap>(env);
    script::AddLazy<Engine_Behaviour_Wrap>(env);
    script::AddLazy<Engine_Transform_Wrap>(env);
    script::AddLazy<Engine_Camera_Wrap>(env);
    script::AddLazy<Engine_Animator_Wrap>(env);
    script::AddLazy<Engine_AudioListener_Wrap>(env);
    script::AddLazy<Engine_AudioSource_Wrap>(env);
    script::AddLazy<Engine_SpriteRenderer_Wrap>(env);
    script::AddLazy<Engine_LegacyAnimation_Wrap>(env);
    script::AddLazy<Engine_AnimationState_Wrap>(env);
    script::AddLazy<Engine_ParticleSystem_Wrap>(env);

    // Framework.
    script::AddLazy<Tovik_CameraSimulator_Wrap>(env);
    script::AddLazy<Tovik_CaptureHelper_Wrap>(env);
    script::AddLazy<Tovik_FileText_Wrap>(env);
    script::AddLazy<Tovik_FileHelper_Wrap>(env);
    script::AddLazy<Tovik_ConsoleService_Wrap>(env);
    env.UsingAction<Tovik::ConsoleService*>();  // the callback kind of its Updated and Error events
    script::AddLazy<Tovik_ConsoleEntry_Wrap>(env);

    // UI toolkit.
    script::AddLazy<UI_Stage_Wrap>(env);
    script::AddLazy<UI_StageCamera_Wrap>(env);
    script::AddLazy<UI_StageEngine_Wrap>(env);
    script::AddLazy<UI_Statistics_Wrap>(env);
    script::AddLazy<UI_UpdateContext_Wrap>(env);
    script::AddLazy<UI_CaptureCamera_Wrap>(env);
    script::AddLazy<UI_Container_Wrap>(env);
    script::AddLazy<UI_DisplayObject_Wrap>(env);
    // Engine-object wrapper.
    script::AddLazy<UI_ContentWrapper_Wrap>(env);
    script::AddLazy<UI_ImageDisplay_Wrap>(env);
    script::AddLazy<UI_ShapeDisplay_Wrap>(env);
    script::AddLazy<UI_DisplayMovieClip_Wrap>(env);
    script::AddLazy<UI_Graphics_Wrap>(env);
    // Texture.
    script::AddLazy<UI_Texture_Wrap>(env);
    script::AddLazy<UI_AudioClip_Wrap>(env);
    script::AddLazy<UI_MaterialManager_Wrap>(env);
    script::AddLazy<UI_ShaderSettings_Wrap>(env);
    script::AddLazy<UI_BlendModeUtils_Wrap>(env);
    script::AddLazy<UI_RectHitTest_Wrap>(env);
    script::AddLazy<UI_PixelHitTest_Wrap>(env);
    script::AddLazy<UI_ShapeHitTest_Wrap>(env);
    script::AddLazy<UI_HitTestContext_Wrap>(env);
    script::AddLazy<UI_PixelHitTestData_Wrap>(env);
    script::AddLazy<UI_RectMesh_Wrap>(env);
    script::AddLazy<UI_RoundedRectMesh_Wrap>(env);
    script::AddLazy<UI_EllipseMesh_Wrap>(env);
    script::AddLazy<UI_PolygonMesh_Wrap>(env);
    script::AddLazy<UI_RegularPolygonMesh_Wrap>(env);
    script::AddLazy<UI_LineMesh_Wrap>(env);
    script::AddLazy<UI_FillAmountMesh_Wrap>(env);
    script::AddLazy<UI_StraightLineMesh_Wrap>(env);
    script::AddLazy<UI_CompositeMesh_Wrap>(env);
    script::AddLazy<UI_PlaneMesh_Wrap>(env);
    script::AddLazy<UI_VertexBuffer_Wrap>(env);
    script::AddLazy<UI_BaseFont_Wrap>(env);
    script::AddLazy<UI_BitmapFont_Wrap>(env);
    script::AddLazy<UI_DynamicFont_Wrap>(env);
    script::AddLazy<UI_FontManager_Wrap>(env);
    script::AddLazy<UI_Emoji_Wrap>(env);
    script::AddLazy<UI_TextRenderer_Wrap>(env);
    script::AddLazy<UI_RichTextField_Wrap>(env);
    script::AddLazy<UI_InputTextField_Wrap>(env);
    script::AddLazy<UI_TextFormat_Wrap>(env);
    script::AddLazy<UI_SelectionShape_Wrap>(env);
    script::AddLazy<UI_TypingEffect_Wrap>(env);
    script::AddLazy<UI_RightToLeft_Wrap>(env);
    script::AddLazy<UI_ScreenKeyboard_Wrap>(env);
    script::AddLazy<UI_EventContext_Wrap>(env);
    UI_EventContext_Wrap::UsingActionFunc(env);  // the kind of the events' script handlers
    script::AddLazy<UI_EventDispatcher_Wrap>(env);
    script::AddLazy<UI_EventListener_Wrap>(env);
    script::AddLazy<UI_InputEvent_Wrap>(env);
    script::AddLazy<UI_LongPressGesture_Wrap>(env);
    script::AddLazy<UI_PinchGesture_Wrap>(env);
    script::AddLazy<UI_RotationGesture_Wrap>(env);
    script::AddLazy<UI_SwipeGesture_Wrap>(env);
    script::AddLazy<UI_BlurFilter_Wrap>(env);
    script::AddLazy<UI_ColorFilter_Wrap>(env);
    // Ease manager, custom ease, path and path point, tween, tweener, tween value.
    script::AddLazy<UI_EaseManager_Wrap>(env);
    script::AddLazy<UI_CustomEase_Wrap>(env);
    script::AddLazy<UI_Path_Wrap>(env);
    script::AddLazy<UI_PathPoint_Wrap>(env);
    script::AddLazy<UI_Tween_Wrap>(env);
    script::AddLazy<UI_Tweener_Wrap>(env);
    UI_Tweener_Wrap::UsingActionFunc(env);  // the kind of the tweeners' callbacks
    script::AddLazy<UI_TweenValue_Wrap>(env);
    // UI objects.
    script::AddLazy<UI_Object_Wrap>(env);
    Game_UiTweenEx_Entries::UsingActionFunc(env);  // the kinds of the game's UI tween callbacks and progress reports
    script::AddLazy<UI_Component_Wrap>(env);
    script::AddLazy<UI_Root_Wrap>(env);
    script::AddLazy<UI_Button_Wrap>(env);
    script::AddLazy<UI_ComboBox_Wrap>(env);
    script::AddLazy<UI_Graph_Wrap>(env);
    script::AddLazy<UI_Group_Wrap>(env);
    script::AddLazy<UI_Image_Wrap>(env);
    script::AddLazy<UI_Label_Wrap>(env);
    script::AddLazy<UI_List_Wrap>(env);
    script::AddLazy<UI_Loader_Wrap>(env);
    script::AddLazy<UI_Loader3D_Wrap>(env);
    script::AddLazy<UI_MovieClip_Wrap>(env);
    script::AddLazy<UI_ProgressBar_Wrap>(env);
    script::AddLazy<UI_RichText_Wrap>(env);
    script::AddLazy<UI_ScrollBar_Wrap>(env);
    script::AddLazy<UI_Slider_Wrap>(env);
    script::AddLazy<UI_TextField_Wrap>(env);
    script::AddLazy<UI_TextInput_Wrap>(env);
    script::AddLazy<UI_Tree_Wrap>(env);
    UI_Tree_Wrap::UsingActionFunc(env);  // the kinds of its node callbacks
    script::AddLazy<UI_TreeNode_Wrap>(env);
    script::AddLazy<UI_ObjectPool_Wrap>(env);
    UI_ObjectPool_Wrap::UsingActionFunc(env);  // the kind of its init callback
    script::AddLazy<UI_PopupMenu_Wrap>(env);
    script::AddLazy<UI_Window_Wrap>(env);
    script::AddLazy<UI_ScrollPane_Wrap>(env);
    script::AddLazy<UI_Margin_Wrap>(env);
    script::AddLazy<UI_Relations_Wrap>(env);
    script::AddLazy<UI_Transition_Wrap>(env);
    env.UsingAction<>();  // the kind of transition completions and hooks
    script::AddLazy<UI_Controller_Wrap>(env);
    script::AddLazy<UI_ControllerAction_Wrap>(env);
    script::AddLazy<UI_PlayTransitionAction_Wrap>(env);
    script::AddLazy<UI_ChangePageAction_Wrap>(env);
    // The gear base, its tween settings and ten gear kinds.
    script::AddLazy<UI_Gear_Wrap>(env);
    script::AddLazy<UI_GearTweenSettings_Wrap>(env);
    script::AddLazy<UI_DisplayGear_Wrap>(env);
    script::AddLazy<UI_PositionGear_Wrap>(env);
    script::AddLazy<UI_SizeGear_Wrap>(env);
    script::AddLazy<UI_LookGear_Wrap>(env);
    script::AddLazy<UI_ColorGear_Wrap>(env);
    script::AddLazy<UI_AnimationGear_Wrap>(env);
    script::AddLazy<UI_TextGear_Wrap>(env);
    script::AddLazy<UI_IconGear_Wrap>(env);
    script::AddLazy<UI_SecondDisplayGear_Wrap>(env);
    script::AddLazy<UI_FontSizeGear_Wrap>(env);
    // Package, package item, configuration, content scaler, object factory.
    script::AddLazy<UI_Package_Wrap>(env);
    script::AddLazy<UI_PackageItem_Wrap>(env);
    script::AddLazy<UI_Settings_Wrap>(env);
    script::AddLazy<UI_ContentScaler_Wrap>(env);
    script::AddLazy<UI_ObjectFactory_Wrap>(env);
    UiObjectFactoryBindingOps::UsingFunc(env);  // the kind of the creators scripts hand over
    script::AddLazy<UI_Painter_Wrap>(env);
    script::AddLazy<UI_TranslationHelper_Wrap>(env);
    script::AddLazy<UI_DragDropManager_Wrap>(env);
    script::AddLazy<UI_AsyncCreationHelper_Wrap>(env);
    UiAsyncCreationOps::UsingActionFunc(env);  // the kind of its callbacks
    script::AddLazy<UI_RenderSupport_Wrap>(env);
    script::AddLazy<UI_Timers_Wrap>(env);
    UiTimersBindingOps::UsingAction(env);  // the kind of the timers' callbacks
}

}  // namespace ScriptBindings

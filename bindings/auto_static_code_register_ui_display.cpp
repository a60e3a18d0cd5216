/*
 * Walks the UI toolkit's display-side types and adds each to the script environment lazily, in one
 * fixed sequence. No state is kept here; everything goes into the environment passed in. Two wraps
 * also get a UsingActionFunc call straight after their own registration, which declares the
 * callback kinds their script handlers need.
 */
#include "bindings/auto_static_code_register_parts.h"
#include "bindings/auto_static_code_register_wraps.h"

namespace ScriptBindings::AutoStaticCodeRegisterParts {

// Each wrap is a template argument, so a type whose binding header is not reached through the
// wraps header fails to compile here, while a type whose line is forgotten gives no compile error.
void UiDisplay(script::ScriptEnv& env) {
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
    // A different wrap from UI_MovieClip_Wrap, which UiObjects registers; one line does not
    // replace the other.
    script::AddLazy<UI_DisplayMovieClip_Wrap>(env);
    script::AddLazy<UI_Graphics_Wrap>(env);
    // Texture.
    script::AddLazy<UI_Texture_Wrap>(env);
    // Engine registers Engine_AudioClip_Wrap and Engine_Texture_Wrap as wraps of their own, so
    // this line and the texture line above it are not duplicates of those.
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
    // Not deferred like the AddLazy lines: the handler kind is declared while the register runs,
    // whether or not a script has used an event context yet.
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
    // The toolkit's own tween types. The Tween_Tween_Wrap and Tween_Tweener_Wrap of the tweening
    // package are separate and are added in Framework.
    script::AddLazy<UI_Tween_Wrap>(env);
    script::AddLazy<UI_Tweener_Wrap>(env);
    // Framework makes the matching call for the tweening package through Tween_TweenManager_Wrap,
    // so each of the two tween systems declares its callback kinds beside its own types.
    UI_Tweener_Wrap::UsingActionFunc(env);  // the kind of the tweeners' callbacks
    script::AddLazy<UI_TweenValue_Wrap>(env);
}

}  // namespace ScriptBindings::AutoStaticCodeRegisterParts

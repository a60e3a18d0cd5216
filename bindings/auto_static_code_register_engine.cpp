/*
 * Registers the engine's types and then a few framework types with a script environment, one call
 * per wrap in a fixed order. Most are only added lazily; eight value types go through addRawCopy,
 * which follows the lazy registration with a raw-copy setup on the same environment. One action
 * kind is declared as well, beside the console type that uses it.
 */
#include "bindings/auto_static_code_register_parts.h"
#include "bindings/auto_static_code_register_wraps.h"

namespace ScriptBindings::AutoStaticCodeRegisterParts {

namespace {
// Keeps the two registrations of a value type together and in order. Wrap must have a static
// InitBlittableCopy(env); a wrap without one fails to compile here.
template <class Wrap>
void addRawCopy(script::ScriptEnv& env) {
    script::AddLazy<Wrap>(env);
    // A direct call, so it runs while the register runs, even if no script ever uses the type.
    Wrap::InitBlittableCopy(env);
}
}  // namespace

// Runs second of the four slices, after Framework and before UiDisplay, so moving a line to
// another slice also changes the type's place in the overall order.
void Engine(script::ScriptEnv& env) {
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
    // For Engine_Quaternion_Wrap this is AddLazy and then InitBlittableCopy, both done before
    // Vector2 is reached. Plain AddLazy would compile too, but would leave the raw-copy step out.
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
}

}  // namespace ScriptBindings::AutoStaticCodeRegisterParts

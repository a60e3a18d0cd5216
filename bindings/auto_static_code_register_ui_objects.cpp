#include "bindings/auto_static_code_register_parts.h"
#include "bindings/auto_static_code_register_wraps.h"

namespace ScriptBindings::AutoStaticCodeRegisterParts {

void UiObjects(script::ScriptEnv& env) {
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

}  // namespace ScriptBindings::AutoStaticCodeRegisterParts

#include "bindings/game_static_code_register.h"

#include "bindings/game/board/game_ball_node_wrap.h"
#include "bindings/game/board/game_board_marker_wraps.h"
#include "bindings/game/board/game_cat_hand_control_wrap.h"
#include "bindings/game/board/game_merge_node_wraps.h"
#include "bindings/game/board/game_overlay_wraps.h"
#include "bindings/game/board/game_speed_wraps.h"
#include "game/board/merge_node_sprite.h"
#include "bindings/game/board/game_tip_wraps.h"
#include "bindings/game/scene/game_cooking_asset_wraps.h"
#include "bindings/game/scene/game_fitment_wraps.h"
#include "bindings/game/scene/game_loading_wrap.h"
#include "bindings/game/scene/game_scene_ambience_wraps.h"
#include "bindings/game/scene/game_task_wraps.h"
#include "bindings/game/scene/game_ui_game_wraps.h"
#include "bindings/game/scene/game_effect_anim_wraps.h"
#include "bindings/game/scene/game_fly_effect_wrap.h"
#include "bindings/game/scene/game_scene_component_wraps.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

// One `script::AddLazy<Game_<Class>_Wrap>(env);` line per game class, at its place in this order:
// DebugGridName, Loading, UIGame, UIGameEx, DestroyControl, GridSelector, EffectAnimEndRecycle,
// EffectAnimHandlerRecycle, CatHandControl, FunctionUnlock, EffectAnim, GlobalSpeed, AssistorSpeed,
// SpecialEffect, WebView, MergeNode, MergeProducerNode, MergeNodeSkeleton, MergeNodeProducerSkeleton,
// MergeNodeSpInOut, MergeCD, BoxMergeCdProducer, ProducerEffect, ProducerEffectWithFrame,
// AutoProducerEffectWithFrame, SkeletonAlpha, TaskAnim, TaskAnimOrder, FitmentGrid, FitmentShadow,
// MergeSpAssistorNode, TaskNode, FlyEffect, TaskBg, Bubble, NormalTip, InOutTip, AnimationController,
// ParticleSystemStopped, Surprise, CDSpeed, NPCNode, Leaflet, SkeletonCookingAsset, MenuDevelopAsset,
// FitmentNode, FitmentSprite, FitmentTemplate, FitmentSkeleton, AreaAnimator, FitmentTemplateTrigger,
// BallNode.
void GameStaticCodeRegister::Register(script::ScriptEnv& env) {
    script::AddLazy<Game_DebugGridName_Wrap>(env);
    script::AddLazy<Game_Loading_Wrap>(env);
    script::AddLazy<Game_UIGame_Wrap>(env);
    script::AddLazy<Game_UIGameEx_Wrap>(env);
    script::AddLazy<Game_DestroyControl_Wrap>(env);
    script::AddLazy<Game_GridSelector_Wrap>(env);
    script::AddLazy<Game_EffectAnimEndRecycle_Wrap>(env);
    script::AddLazy<Game_EffectAnimHandlerRecycle_Wrap>(env);
    Game_EffectAnimHandlerRecycle_Wrap::UsingActionFunc(env);  // the kind of its end reports
    script::AddLazy<Game_CatHandControl_Wrap>(env);
    script::AddLazy<Game_FunctionUnlock_Wrap>(env);
    script::AddLazy<Game_EffectAnim_Wrap>(env);
    script::AddLazy<Game_GlobalSpeed_Wrap>(env);
    script::AddLazy<Game_AssistorSpeed_Wrap>(env);
    script::AddLazy<Game_SpecialEffect_Wrap>(env);
    script::AddLazy<Game_WebView_Wrap>(env);
    script::AddLazy<Game_MergeNode_Wrap>(env);
    Game_MergeNode_Wrap::UsingActionFunc(env);  // the kinds of its choreographies' callbacks
    // No binding class of its own: scripts reach a sprite item through the item view's binding.
    script::DeclareType<Game::MergeNodeSprite, Game::MergeNode>("Game.MergeNodeSprite");
    script::AddLazy<Game_MergeProducerNode_Wrap>(env);
    script::AddLazy<Game_MergeNodeSkeleton_Wrap>(env);
    env.UsingAction<skeleton::TrackEntry*>();  // the kind of its completion handlers
    script::AddLazy<Game_MergeNodeProducerSkeleton_Wrap>(env);
    script::AddLazy<Game_MergeNodeSpInOut_Wrap>(env);
    script::AddLazy<Game_MergeCD_Wrap>(env);
    // The producer kinds of the cooldown overlay answer with its members.
    script::DeclareType<Game::AutoMergeCdProducer, Game::MergeCD>("Game.AutoMergeCdProducer");
    script::DeclareType<Game::ClickMergeCdProducer, Game::MergeCD>("Game.ClickMergeCdProducer");
    script::AddLazy<Game_BoxMergeCdProducer_Wrap>(env);
    script::AddLazy<Game_ProducerEffect_Wrap>(env);
    script::DeclareType<Game::AutoProducerEffect, Game::ProducerEffect>("Game.AutoProducerEffect");
    Game_ProducerEffectWithFrame_Wrap::DeclareBase();
    script::AddLazy<Game_ProducerEffectWithFrame_Wrap>(env);
    Game_AutoProducerEffectWithFrame_Wrap::DeclareBase();
    script::AddLazy<Game_AutoProducerEffectWithFrame_Wrap>(env);
    script::AddLazy<Game_SkeletonAlpha_Wrap>(env);
    script::AddLazy<Game_TaskAnim_Wrap>(env);
    script::AddLazy<Game_TaskAnimOrder_Wrap>(env);
    script::AddLazy<Game_FitmentGrid_Wrap>(env);
    script::AddLazy<Game_FitmentShadow_Wrap>(env);
    script::AddLazy<Game_MergeSpAssistorNode_Wrap>(env);
    script::AddLazy<Game_TaskNode_Wrap>(env);
    script::AddLazy<Game_FlyEffect_Wrap>(env);
    script::AddLazy<Game_TaskBg_Wrap>(env);
    script::AddLazy<Game_Bubble_Wrap>(env);
    script::AddLazy<Game_NormalTip_Wrap>(env);
    script::AddLazy<Game_InOutTip_Wrap>(env);
    script::AddLazy<Game_AnimationController_Wrap>(env);
    script::AddLazy<Game_ParticleSystemStopped_Wrap>(env);
    Game_ParticleSystemStopped_Wrap::UsingActionFunc(env);  // the kind of its stop reports
    script::AddLazy<Game_Surprise_Wrap>(env);
    script::AddLazy<Game_CDSpeed_Wrap>(env);
    script::AddLazy<Game_NPCNode_Wrap>(env);
    script::AddLazy<Game_Leaflet_Wrap>(env);
    script::AddLazy<Game_SkeletonCookingAsset_Wrap>(env);
    script::AddLazy<Game_MenuDevelopAsset_Wrap>(env);
    script::AddLazy<Game_FitmentNode_Wrap>(env);
    script::AddLazy<Game_FitmentSprite_Wrap>(env);
    script::AddLazy<Game_FitmentTemplate_Wrap>(env);
    script::AddLazy<Game_FitmentSkeleton_Wrap>(env);
    script::AddLazy<Game_AreaAnimator_Wrap>(env);
    env.UsingAction<float>();  // the kind of its end callback
    script::AddLazy<Game_FitmentTemplateTrigger_Wrap>(env);
    script::AddLazy<Game_BallNode_Wrap>(env);
}

}  // namespace ScriptBindings

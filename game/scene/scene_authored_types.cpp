/*
 * Registers the scene's components and data assets in one pass, so that authored templates can
 * name them and fill their fields. Simple components have their field tables written out here,
 * while others bring their own registration function. LoadingTip and Notice are not among them and
 * need their own calls.
 */
#include "game/scene/scene_authored_types.h"

#include "assets/skeleton_loader.h"
#include "assets/sprite_loader.h"
#include "game/scene/bone_renderer.h"
#include "game/scene/effect_anims.h"
#include "game/scene/fitment_node.h"
#include "game/scene/fly_effect.h"
#include "game/scene/function_unlock.h"
#include "game/scene/menu_develop_asset.h"
#include "game/scene/particle_continue.h"
#include "game/scene/particle_helpers.h"
#include "game/scene/scene_ambience.h"
#include "game/scene/scene_item_node.h"
#include "game/scene/skeleton_alpha.h"
#include "game/scene/skeleton_cooking_asset.h"
#include "game/scene/task_anim.h"
#include "game/scene/task_bg.h"
#include "game/scene/web_view.h"
#include "presentation/animation/frame_animation.h"
#include "runtime/engine/authored_data.h"
#include "runtime/skeleton/skeleton_animation.h"

namespace Game {

void RegisterSceneAuthoredTypes() {
    // The initialiser of a local static runs once, even with several threads calling. Some
    // functions called below, such as ParticleContinue's, have no guard of their own and rely on
    // this one here. Should a registration throw, the static stays uninitialised and the next call
    // starts again from the top.
    static const bool registered = [] {
        using engine::AuthoredData;
        // Loader and animation types that components below refer to: NPCNode has a SkeletonLoader
        // field and Leaflet a FrameAnimation field.
        Tovik::SpriteLoader::RegisterAuthoredType();
        Tovik::SkeletonLoader::RegisterAuthoredType();
        Tovik::FrameAnimation::RegisterAuthoredTypes();
        skeleton::SkeletonAnimation::RegisterAuthoredType();
        // Each pair joins an authored name to the member that receives its value. A member without
        // a pair keeps its default until code sets it.
        AuthoredData::Component<TaskAnim>("TaskAnim").Field("_animTask", &TaskAnim::_animTask);
        AuthoredData::Component<TaskAnimOrder>("TaskAnimOrder")
            .Field("_animTask", &TaskAnimOrder::_animTask)
            .Field("icon", &TaskAnimOrder::icon)
            .Field("lockNode", &TaskAnimOrder::lockNode);
        AuthoredData::Component<TaskBg>("TaskBg").Field("Renderer", &TaskBg::Renderer);
        AuthoredData::Component<TaskNode>("TaskNode").Field("Renderer", &TaskNode::Renderer);
        // OnFinish is left out because it is a callback, set by code before the fall begins.
        AuthoredData::Component<Leaflet>("Leaflet").Field("Animation", &Leaflet::Animation);
        // Has no fields: its animation and request are made by Load().
        AuthoredData::Component<AreaAnimator>("AreaAnimator");
        AuthoredData::Component<NPCNode>("NPCNode").Field("Skeleton", &NPCNode::Skeleton);
        AuthoredData::Component<SceneTemplate>("SceneTemplate")
            .Field("nodeRoot", &SceneTemplate::nodeRoot)
            .Field("nodeTask", &SceneTemplate::nodeTask)
            .Field("nodeBubble", &SceneTemplate::nodeBubble);
        // The names follow the members' exact spelling, which differs between these types:
        // "Renderers", "render" and "Render" are three separate keys.
        AuthoredData::Component<FitmentTemplate>("FitmentTemplate").Field("Renderers", &FitmentTemplate::Renderers);
        AuthoredData::Component<FitmentTemplateTrigger>("FitmentTemplateTrigger")
            .Field("Renderers", &FitmentTemplateTrigger::Renderers)
            .Field("triggerAnimation", &FitmentTemplateTrigger::triggerAnimation)
            .Field("triggerParticle", &FitmentTemplateTrigger::triggerParticle);
        AuthoredData::Component<FitmentSkeleton>("FitmentSkeleton").Field("Loader", &FitmentSkeleton::Loader);
        AuthoredData::Component<FitmentSprite>("FitmentSprite").Field("Loader", &FitmentSprite::Loader);
        AuthoredData::Component<FitmentGrid>("FitmentGrid").Field("render", &FitmentGrid::render);
        AuthoredData::Component<FitmentShadow>("FitmentShadow")
            .Field("Render", &FitmentShadow::Render)
            .Field("Ok", &FitmentShadow::Ok)
            .Field("Error", &FitmentShadow::Error);
        // From here on the types mostly register themselves. SkeletonAlpha has to, since its table
        // binds a private member.
        FunctionUnlock::RegisterAuthoredType();
        engine::AuthoredData::Component<WebView>("WebView");
        BoneRenderer::RegisterAuthoredType();
        ParticleContinue::RegisterAuthoredType();
        SceneItemNode::RegisterAuthoredType();
        FlyEffect::RegisterAuthoredType();
        RegisterEffectAnimAuthoredTypes();
        SkeletonAlpha::RegisterAuthoredType();
        // Covers ParticleController, ParticleSystemStopped and DestroyControl.
        RegisterParticleHelperAuthoredTypes();
        SkeletonCookingAsset::RegisterAuthoredType();
        // A data asset, not a component, with a once-only guard of its own.
        MenuDevelopAsset::RegisterAuthoredType();
        return true;
    }();
    (void)registered;
}

}  // namespace Game

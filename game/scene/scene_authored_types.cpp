#include "game/scene/scene_authored_types.h"

#include "assets/skeleton_loader.h"
#include "assets/sprite_loader.h"
#include "presentation/animation/frame_animation.h"
#include "game/scene/scene_ambience.h"
#include "game/scene/task_anim.h"
#include "game/scene/task_bg.h"
#include "runtime/engine/authored_data.h"
#include "runtime/skeleton/skeleton_animation.h"

namespace Game {

void RegisterSceneAuthoredTypes() {
    static const bool registered = [] {
        using engine::AuthoredData;
        Tovik::SpriteLoader::RegisterAuthoredType();
        Tovik::SkeletonLoader::RegisterAuthoredType();
        Tovik::FrameAnimation::RegisterAuthoredTypes();
        skeleton::SkeletonAnimation::RegisterAuthoredType();
        AuthoredData::Component<TaskAnim>("TaskAnim").Field("_animTask", &TaskAnim::_animTask);
        AuthoredData::Component<TaskAnimOrder>("TaskAnimOrder")
            .Field("_animTask", &TaskAnimOrder::_animTask)
            .Field("icon", &TaskAnimOrder::icon)
            .Field("lockNode", &TaskAnimOrder::lockNode);
        AuthoredData::Component<TaskBg>("TaskBg").Field("Renderer", &TaskBg::Renderer);
        AuthoredData::Component<TaskNode>("TaskNode").Field("Renderer", &TaskNode::Renderer);
        AuthoredData::Component<Leaflet>("Leaflet").Field("Animation", &Leaflet::Animation);
        AuthoredData::Component<AreaAnimator>("AreaAnimator");
        AuthoredData::Component<NPCNode>("NPCNode").Field("Skeleton", &NPCNode::Skeleton);
        AuthoredData::Component<SceneTemplate>("SceneTemplate")
            .Field("nodeRoot", &SceneTemplate::nodeRoot)
            .Field("nodeTask", &SceneTemplate::nodeTask)
            .Field("nodeBubble", &SceneTemplate::nodeBubble);
        return true;
    }();
    (void)registered;
}

}  // namespace Game

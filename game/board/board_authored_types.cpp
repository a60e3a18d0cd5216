#include "game/board/board_authored_types.h"

#include "assets/skeleton_loader.h"
#include "game/board/assistor_speed.h"
#include "game/board/cd_node.h"
#include "game/board/cd_speed.h"
#include "game/board/global_speed.h"
#include "game/board/merge_sp_assistor_node.h"
#include "presentation/animation/frame_animation.h"
#include "runtime/engine/authored_data.h"
#include "runtime/skeleton/skeleton_animation.h"

namespace Game {

void RegisterSpeedOverlayAuthoredTypes() {
    static const bool registered = [] {
        using engine::AuthoredData;
        CDNode::RegisterAuthoredTypes();
        Tovik::FrameAnimation::RegisterAuthoredTypes();
        Tovik::SkeletonLoader::RegisterAuthoredType();
        skeleton::SkeletonAnimation::RegisterAuthoredType();
        AuthoredData::Component<MergeSpAssistorNode>("MergeSpAssistorNode")
            .Field("MergeNode", &MergeSpAssistorNode::MergeNode)
            .Field("CdNode", &MergeSpAssistorNode::CdNode)
            .Field("SpeedNode", &MergeSpAssistorNode::SpeedNode)
            .Field("FrameAnimation", &MergeSpAssistorNode::FrameAnimation);
        AuthoredData::Component<AssistorSpeed>("AssistorSpeed").Field("FrameAnimation", &AssistorSpeed::FrameAnimation);
        AuthoredData::Component<CDSpeed>("CDSpeed")
            .Field("Animation", &CDSpeed::Animation)
            .Field("poolId", &CDSpeed::poolId)
            .Field("cdNode", &CDSpeed::cdNode)
            .Field("particle", &CDSpeed::particle);
        AuthoredData::Component<GlobalSpeed>("GlobalSpeed").Field("Loader", &GlobalSpeed::Loader);
        return true;
    }();
    (void)registered;
}

}  // namespace Game

/*
 * Registers the board's component types with AuthoredData: for each one a type name and the named
 * fields with the members they fill. One function covers the speed-up overlays, the other the
 * bubble and the board's markers, and neither calls the other. Each does its work in the
 * initialiser of a function-local static, so repeated calls do nothing more.
 */
#include "game/board/board_authored_types.h"

#include "assets/skeleton_loader.h"
#include "game/board/assistor_speed.h"
#include "game/board/board.h"
#include "game/board/bubble.h"
#include "game/board/cd_node.h"
#include "game/board/cd_speed.h"
#include "game/board/debug_grid_name.h"
#include "game/board/global_speed.h"
#include "game/board/grid_selector.h"
#include "game/board/merge_sp_assistor_node.h"
#include "presentation/animation/frame_animation.h"
#include "runtime/engine/authored_data.h"
#include "runtime/skeleton/skeleton_animation.h"

namespace Game {

void RegisterSpeedOverlayAuthoredTypes() {
    // C++ runs this initialiser once, even with several threads calling; if a registration throws,
    // the next call runs the whole lambda again.
    static const bool registered = [] {
        using engine::AuthoredData;
        // These types bring their own tables; they are registered here along with the overlays
        // whose fields refer to them.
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

void RegisterBoardMarkerAuthoredTypes() {
    static const bool registered = [] {
        using engine::AuthoredData;
        AuthoredData::Component<Bubble>("Bubble").Field("Anim", &Bubble::Anim);
        AuthoredData::Component<GridSelector>("GridSelector")
            .Field("Animation", &GridSelector::Animation)
            .Field("IconWhite", &GridSelector::IconWhite)
            .Field("IconGray", &GridSelector::IconGray);
        AuthoredData::Component<DebugGridName>("DebugGridName").Field("Text", &DebugGridName::Text);
        AuthoredData::Component<Board>("Board").Field("bg", &Board::bg).Field("boardBg", &Board::boardBg);
        // Has no fields to fill, as its sizes are constants in the class, but its name must still
        // be known.
        AuthoredData::Component<BoardBg>("BoardBg");
        return true;
    }();
    (void)registered;
}

}  // namespace Game

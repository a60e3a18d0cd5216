/*
 * Registers a component with its fill bar and passes a cooldown fraction on to that bar, throwing
 * when no bar is set.
 */
#include "game/board/cd_node.h"

#include "runtime/engine/authored_data.h"
#include "runtime/engine/exception.h"

namespace Game {

void CDNode::RegisterAuthoredTypes() {
    static const bool registered = [] {
        // The bar's types are registered before the component whose field refers to one.
        Tovik::SpriteBar::RegisterAuthoredTypes();
        engine::AuthoredData::Component<CDNode>("CDNode").Field("Bar", &CDNode::Bar);
        return true;
    }();
    (void)registered;
}

void CDNode::SetCD(float percent) {
    if (!Bar) throw engine::NullReferenceException("CDNode " + Name() + " has no Bar");
    Bar->SetFillAmount(percent);
}

}  // namespace Game

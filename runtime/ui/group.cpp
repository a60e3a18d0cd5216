/*
 * Passes a group's own changes on to the siblings whose active group it is. Members are looked up
 * among the parent's children at each change, so there is no list to keep in step.
 */
#include "runtime/ui/group.h"

#include "runtime/ui/component.h"

namespace ui {

std::vector<std::shared_ptr<Object>> Group::Members() const {
    std::vector<std::shared_ptr<Object>> members;
    if (auto parent = Parent())
        for (auto& child : parent->Children())
            if (child->activeGroup() == this) members.push_back(child);
    return members;
}

void Group::handlePositionChanged() {
    // Members move by the difference since the last placement, which keeps their layout: from x 10
    // to 15, each shifts by 5.
    const float dx = X() - _placedX, dy = Y() - _placedY;
    _placedX = X();
    _placedY = Y();
    for (auto& m : Members()) m->SetXY(m->X() + dx, m->Y() + dy);
}

void Group::handleVisibleChanged() {
    for (auto& m : Members()) m->applyVisible();
}

void Group::handleAlphaChanged() {
    for (auto& m : Members()) m->handleAlphaChanged();
}

void Group::handleGrayedChanged() {
    for (auto& m : Members()) m->SetGrayed(Grayed());
}

}  // namespace ui

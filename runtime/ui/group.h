#pragma once

#include <memory>
#include <vector>

#include "runtime/ui/object.h"

namespace ui {

// A named rectangle that gathers siblings: its members are the objects of its parent that belong to
// it (Object::SetGroup). It draws nothing and takes no touches itself.
class Group : public Object {
public:
    Group() = default;
    bool HitTestLocal(engine::Vector2) const override { return false; }

    // The members, in children order; none while the group has no parent.
    std::vector<std::shared_ptr<Object>> Members() const;

protected:
    void handlePositionChanged() override;
    void handleVisibleChanged() override;
    void handleAlphaChanged() override;
    void handleGrayedChanged() override;

private:
    // Where the members were last moved to follow.
    float _placedX = 0, _placedY = 0;
};

}  // namespace ui

#pragma once

#include <memory>

#include "runtime/ui/component.h"

namespace ui {

class ScrollPane;

// The bar that shows and moves a scroll pane's position along one axis. Its "bar" child is the
// track, its "grip" child shows how much of the content is in view (its length) and where (its
// place on the track); dragging the grip scrolls the pane, a touch on the track beside the grip
// scrolls by a view, and the "arrow1" and "arrow2" children scroll by a step back and forth.
class ScrollBar : public Component {
public:
    ScrollBar();

    // The pane the bar follows and moves (vertical: its vertical position); null: none. The pane
    // does this when the bar is set on it.
    void SetScrollPane(const std::shared_ptr<ui::ScrollPane>& pane, bool vertical);
    std::shared_ptr<ui::ScrollPane> GetScrollPane() const { return _pane.lock(); }
    bool Vertical() const { return _vertical; }

    // The share of the content in view (the grip's length against the track's), 0..1.
    float DisplayPerc() const { return _displayPerc; }
    void SetDisplayPerc(float value);
    // The share of the way scrolled (the grip's place on the track), 0..1.
    float ScrollPerc() const { return _scrollPerc; }
    void SetScrollPerc(float value);
    // The grip keeps its own length whatever the share in view.
    bool FixedGripSize() const { return _fixedGripSize; }
    void SetFixedGripSize(bool fixed);
    // The grip's shortest length: its own length as built.
    float MinGripSize() const { return _minGripSize; }

    bool IsDragging() const { return _dragging; }

    // Finds the "grip", "bar", "arrow1" and "arrow2" children and measures them; building from a
    // package does it, hand-made bars call it once their parts are in.
    void Attach();
    void ConstructFromResource() override;
    void Dispose() override;

protected:
    void handleSizeChanged() override;

private:
    float trackStart() const;
    float trackLength() const;
    void layoutGrip();
    engine::Vector2 touchPoint(const EventContext& context) const;
    void onTouchBegin(EventContext& context);
    void onTouchMove(EventContext& context);
    void onTouchEnd(EventContext& context);
    void onClick(EventContext& context);

    std::weak_ptr<ui::ScrollPane> _pane;
    bool _vertical = true;
    float _displayPerc = 1, _scrollPerc = 0;
    bool _fixedGripSize = false;
    float _minGripSize = 0;
    std::weak_ptr<Object> _grip, _track, _arrow1, _arrow2;
    // The track follows the bar's size minus these.
    float _trackWidthDelta = 0, _trackHeightDelta = 0;
    bool _attached = false;

    bool _dragging = false;
    int _touchId = -1;
    float _dragOffset = 0;  // the touch against the grip's start
};

}  // namespace ui

#pragma once

#include <memory>

#include "runtime/ui/component.h"
#include "runtime/ui/bar_parts.h"

namespace ui {

// A value between min and max that the player sets by dragging the "grip" child or touching the
// bar. Its "bar" child fills horizontally (or "bar_v" vertically) as a progress bar's does, the grip
// sits at the end of the fill, and "title" shows the value by the title type. Changes made by touch
// raise the change event; values set by scripts do not.
class Slider : public Component {
public:
    static constexpr char ChangedEvent[] = "onChanged";
    static constexpr char GripTouchEndEvent[] = "onGripTouchEnd";

    Slider();

    double Min() const { return _min; }
    double Max() const { return _max; }
    double Value() const { return _value; }
    // Non-finite values are ignored.
    void SetMin(double value);
    void SetMax(double value);
    void SetValue(double value);
    // Touches set whole values only.
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    ProgressTitleType TitleType() const { return _titleType; }
    void SetTitleType(ProgressTitleType type);
    bool Reverse() const { return _reverse; }
    void SetReverse(bool reverse);
    // 0..1 of the range (0 when min and max meet).
    double Percent() const;

    // Off: touching the bar beside the grip does nothing.
    bool ChangeOnClick = true;
    // Off: the grip cannot be dragged.
    bool CanDrag = true;
    bool IsDragging() const { return _dragging; }

    EventListener& OnChanged() { return Listener(ChangedEvent); }
    // The finger left the grip after touching it.
    EventListener& OnGripTouchEnd() { return Listener(GripTouchEndEvent); }

    // Redraws the bar, the grip and the title.
    void Update();
    // Finds the "grip", "bar", "bar_v" and "title" children and measures them now; building from a
    // package does it, hand-made sliders call it once their parts are in.
    void Attach();

    void ConstructFromResource() override;
    void SetupAfterAdd(const nlohmann::json& desc) override;
    void Dispose() override;

protected:
    void handleSizeChanged() override;

private:
    // Sets the value from a share of the range, as touches do; raises the change event on change.
    void setByPercent(double percent);
    void onTouchBegin(EventContext& context);
    void onGripTouchBegin(EventContext& context);
    void onGripTouchMove(EventContext& context);
    void onGripTouchEnd(EventContext& context);
    engine::Vector2 touchPoint(const EventContext& context) const;

    double _min = 0, _max = 100, _value = 50;
    bool _wholeNumbers = false;
    ProgressTitleType _titleType = ProgressTitleType::Percent;
    bool _reverse = false;

    bar_parts::Parts _parts;
    std::weak_ptr<Object> _grip;
    // Where the grip's centre sits against the end of the fill.
    float _gripOffset = 0;
    bool _attached = false;

    bool _dragging = false;
    int _touchId = -1;
    float _dragStartPoint = 0;
    double _dragStartPercent = 0;
};

}  // namespace ui

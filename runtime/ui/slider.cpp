/*
 * Keeps a number between two bounds in step with a bar fill, a grip and a title, and lets touches
 * change it. Attach has to find and measure the child parts first, since Update places the grip
 * with the offset taken there. The setters store a field and mostly redraw without an event, while
 * touches go through onTouchBegin into either a grip drag or a jump on the bar, and both end in
 * setByPercent, which redraws and raises the change event. The drag fields are filled at the
 * grip's touch begin and tie later moves and the end to that one finger.
 */
#include "runtime/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "runtime/ui/bar_parts.h"
#include "runtime/ui/json_fields.h"
#include "runtime/ui/package_item.h"

namespace ui {

namespace {
// Whether `initiator` is `part` or lies inside it.
bool within(EventDispatcher* initiator, const Object* part) {
    if (!part) return false;
    // An initiator that is not an Object, such as the stage, casts to null and counts as outside.
    for (auto* o = dynamic_cast<Object*>(initiator); o; o = o->Parent().get())
        if (o == part) return true;
    return false;
}

ProgressTitleType titleTypeOf(const std::string& name) {
    if (name == "valueAndMax") return ProgressTitleType::ValueAndMax;
    if (name == "value") return ProgressTitleType::Value;
    if (name == "max") return ProgressTitleType::Max;
    return ProgressTitleType::Percent;
}
}  // namespace

Slider::Slider() {
    OnTouchBegin().Add([this](EventContext& c) { onTouchBegin(c); });
    OnTouchMove().Add([this](EventContext& c) { onGripTouchMove(c); });
    OnTouchEnd().Add([this](EventContext& c) { onGripTouchEnd(c); });
}

void Slider::Attach() {
    _parts.Find(*this);
    auto grip = GetChild("grip");
    _grip = grip;
    // The authored grip's centre against the authored bar's end (the bar drawn full).
    if (grip && _parts.HasBar()) {
        const float end = _parts.Start() + _parts.Length(*this);
        // With a bar from 10 of length 200 the end is 210; a grip at x 205 and 20 wide has its
        // centre at 215, so the offset is 5.
        _gripOffset = _parts.Vertical() ? grip->Y() + grip->Height() / 2 - end : grip->X() + grip->Width() / 2 - end;
    }
    _attached = true;
    Update();
}

void Slider::ConstructFromResource() {
    Component::ConstructFromResource();
    if (const auto& item = GetPackageItem()) {
        const auto& d = item->Desc;
        // The fields are written directly rather than through the setters, so the one redraw comes
        // from Attach, after the parts are known.
        _titleType = titleTypeOf(json_fields::Text(d, "titleType", "percent"));
        _reverse = json_fields::Flag(d, "reverse", _reverse);
        _wholeNumbers = json_fields::Flag(d, "wholeNumbers", _wholeNumbers);
        ChangeOnClick = json_fields::Flag(d, "changeOnClick", ChangeOnClick);
        CanDrag = json_fields::Flag(d, "canDrag", CanDrag);
    }
    Attach();
}

// Fields missing from the description keep their present values, so what the resource set up
// survives.
void Slider::SetupAfterAdd(const nlohmann::json& d) {
    Component::SetupAfterAdd(d);
    if (!d.is_object() || IsDisposed()) return;
    if (!_attached) Attach();
    _min = json_fields::Number(d, "min", static_cast<float>(_min));
    _max = json_fields::Number(d, "max", static_cast<float>(_max));
    _value = json_fields::Number(d, "value", static_cast<float>(_value));
    Update();
}

void Slider::Dispose() {
    if (IsDisposed()) return;
    _dragging = false;
    Component::Dispose();
}

double Slider::Percent() const {
    // A negative range works too: min 100, max 0 and value 25 give -75 / -100 = 0.75. Only the
    // result is clamped; _value itself may lie outside the bounds.
    const double range = _max - _min;
    if (!std::isfinite(range) || range == 0 || !std::isfinite(_value)) return 0;
    return std::clamp((_value - _min) / range, 0.0, 1.0);
}

void Slider::SetMin(double value) {
    if (IsDisposed() || !std::isfinite(value)) return;
    _min = value;
    Update();
}

void Slider::SetMax(double value) {
    if (IsDisposed() || !std::isfinite(value)) return;
    _max = value;
    Update();
}

void Slider::SetValue(double value) {
    if (IsDisposed() || !std::isfinite(value)) return;
    _value = value;
    Update();
}

void Slider::SetWholeNumbers(bool whole) {
    if (IsDisposed()) return;
    // The present value is not rounded here; the flag takes effect at the next setByPercent.
    _wholeNumbers = whole;
}

void Slider::SetTitleType(ProgressTitleType type) {
    const auto t = static_cast<std::int32_t>(type);
    if (IsDisposed() || t < 0 || t > 3) return;
    _titleType = type;
    Update();
}

void Slider::SetReverse(bool reverse) {
    if (IsDisposed()) return;
    _reverse = reverse;
    Update();
}

void Slider::Update() {
    if (IsDisposed()) return;
    const double percent = Percent();
    const float end = _parts.Show(*this, percent, _reverse, bar_parts::TitleText(_titleType, _value, _max, percent));
    auto grip = _grip.lock();
    if (!grip || !_parts.HasBar()) return;
    // Reverses the sum in Attach: a fill ending at 110 with offset 5 puts the centre at 115, so a
    // grip 20 wide goes to x 105.
    if (_parts.Vertical()) grip->SetY(end + _gripOffset - grip->Height() / 2);
    else grip->SetX(end + _gripOffset - grip->Width() / 2);
}

void Slider::handleSizeChanged() {
    Component::handleSizeChanged();
    // Size changes before Attach are skipped, because the parts are not measured yet.
    if (_attached) Update();
}

// Takes a position along the bar, which a reversed slider flips into a share of the range. For
// 0..10 in whole numbers, 0.26 gives 2.6 and so 3; reversed it gives 7.4 and so 7. If rounding
// lands on the present value, no event is raised.
void Slider::setByPercent(double percent) {
    percent = std::clamp(percent, 0.0, 1.0);
    if (_reverse) percent = 1 - percent;
    double value = _min + (_max - _min) * percent;
    if (_wholeNumbers) value = std::round(value);
    if (!std::isfinite(value) || value == _value) return;
    _value = value;
    Update();
    DispatchEvent(ChangedEvent);
}

engine::Vector2 Slider::touchPoint(const EventContext& context) const {
    const InputEvent* input = context.GetInputEvent();
    // The NaN point makes the callers' isfinite checks drop the touch.
    return input ? GlobalToLocal(input->Position()) : engine::Vector2{NAN, NAN};
}

void Slider::onTouchBegin(EventContext& context) {
    // A second finger is ignored while a drag runs, so it cannot replace the drag's start values.
    if (IsDisposed() || _dragging || !context.GetInputEvent()) return;
    auto grip = _grip.lock();
    if (within(context.Initiator(), grip.get())) {
        onGripTouchBegin(context);
        return;
    }
    if (!ChangeOnClick) return;
    const engine::Vector2 p = touchPoint(context);
    const float length = _parts.Length(*this);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || length <= 0 || !_parts.HasBar()) return;
    // A touch on the bar puts the end of the fill under the finger.
    const float along = _parts.Vertical() ? p.y : p.x;
    setByPercent((along - _parts.Start()) / length);
}

void Slider::onGripTouchBegin(EventContext& context) {
    // Neither a scroll pane above nor the bar handling takes this touch.
    context.StopPropagation();
    if (!CanDrag) return;
    const engine::Vector2 p = touchPoint(context);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    _dragging = true;
    _touchId = context.GetInputEvent()->touchId;
    _dragStartPoint = _parts.Vertical() ? p.y : p.x;
    const double percent = Percent();
    // Stored as a position along the bar, like the finger's movement, so the two can be added;
    // setByPercent flips the sum back. Reversed at 30 of 0..100 this is 0.7, and moving 20 along a
    // bar of 200 gives 0.8, which is value 20.
    _dragStartPercent = _reverse ? 1 - percent : percent;
    context.CaptureTouch();
}

void Slider::onGripTouchMove(EventContext& context) {
    const InputEvent* input = context.GetInputEvent();
    if (IsDisposed() || !_dragging || !input || input->touchId != _touchId) return;
    const engine::Vector2 p = touchPoint(context);
    const float length = _parts.Length(*this);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || length <= 0) return;
    const float moved = (_parts.Vertical() ? p.y : p.x) - _dragStartPoint;
    // Measured from the drag's start rather than the last move, so whole-number rounding does not
    // add up and the grip does not jump to the finger.
    setByPercent(_dragStartPercent + moved / length);
}

void Slider::onGripTouchEnd(EventContext& context) {
    const InputEvent* input = context.GetInputEvent();
    if (IsDisposed() || !_dragging || !input || input->touchId != _touchId) return;
    // Cleared before the event, so its handlers already see IsDragging as false.
    _dragging = false;
    _touchId = -1;
    DispatchEvent(GripTouchEndEvent);
}

}  // namespace ui

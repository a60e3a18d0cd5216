/*
 * Turns a value and its range into a filled bar and a title. Two values are kept: the one that was
 * set, and the one shown, which trails behind it during a tween. Redraws go through Update, which
 * stores the shown value, computes its fraction and passes both to the parts. The parts must be
 * found by attach before they can follow the value or a resize.
 */
#include "runtime/ui/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/ui/bar_parts.h"
#include "runtime/ui/json_fields.h"
#include "runtime/ui/package_item.h"
#include "runtime/ui/tween.h"

namespace ui {

void ProgressBar::attach() {
    _parts.Find(*this);
    _attached = true;
    Update(_value);
}

// The item's title type and direction, then its parts.
void ProgressBar::ConstructFromResource() {
    // The base builds the children first; attach at the end looks for them.
    Component::ConstructFromResource();
    if (const auto& item = GetPackageItem()) {
        const auto& d = item->Desc;
        const std::string type = json_fields::Text(d, "titleType", "percent");
        if (type == "valueAndMax") _titleType = ProgressTitleType::ValueAndMax;
        else if (type == "value") _titleType = ProgressTitleType::Value;
        else if (type == "max") _titleType = ProgressTitleType::Max;
        else _titleType = ProgressTitleType::Percent;
        _reverse = json_fields::Flag(d, "reverse", _reverse);
    }
    attach();
}

// For a range of 0 to 200, 50 gives 0.25. A reversed range works as well: with min 100 and max 0,
// 25 gives -75 / -100 = 0.75. An empty or overflowing range gives 0.
double ProgressBar::percentOf(double value) const {
    const double range = _max - _min;
    if (!std::isfinite(range) || range == 0 || !std::isfinite(value)) return 0;
    return std::clamp((value - _min) / range, 0.0, 1.0);
}

void ProgressBar::killTween() { Tween::Kill(this); }

void ProgressBar::SetMin(double value) {
    if (IsDisposed() || !std::isfinite(value)) return;
    killTween();
    _min = value;
    // Shows the set value, so a tween that was under way jumps to its end. The value itself is not
    // clamped to the range; only the fraction is.
    Update(_value);
}

void ProgressBar::SetMax(double value) {
    if (IsDisposed() || !std::isfinite(value)) return;
    killTween();
    _max = value;
    Update(_value);
}

void ProgressBar::SetValue(double value) {
    if (IsDisposed() || !std::isfinite(value)) return;
    killTween();
    _value = value;
    Update(_value);
}

void ProgressBar::SetTitleType(ProgressTitleType type) {
    const auto t = static_cast<std::int32_t>(type);
    if (IsDisposed() || t < 0 || t > 3) return;
    _titleType = type;
    // Redraws what is shown now, leaving a running tween undisturbed.
    Update(_shownValue);
}

void ProgressBar::SetReverse(bool reverse) {
    if (IsDisposed()) return;
    _reverse = reverse;
    Update(_shownValue);
}

Tweener ProgressBar::TweenValue(double value, float duration) {
    if (IsDisposed() || !std::isfinite(value)) return {};
    // Starting from the shown value lets a new tween take over midway without a jump.
    const double from = _shownValue;
    killTween();
    _value = value;
    Tweener t = Tween::To(static_cast<float>(from), static_cast<float>(value), duration);
    std::weak_ptr<Object> self = weak_from_this();
    // The bar is the tween's target by identity, which is what killTween looks for. The update
    // holds a weak reference, so a running tween does not keep the bar alive.
    t.SetTarget(tween::Target::Identity(this)).OnUpdate([self](Tweener tw) {
        if (auto bar = std::static_pointer_cast<ProgressBar>(self.lock())) bar->Update(tw.Value().x);
    });
    return t;
}

void ProgressBar::Update(double value) {
    if (IsDisposed() || !std::isfinite(value)) return;
    _shownValue = value;
    const double percent = percentOf(value);

    _parts.Show(*this, percent, _reverse, bar_parts::TitleText(_titleType, value, _max, percent));
}

void ProgressBar::handleSizeChanged() {
    Component::handleSizeChanged();
    // A resize can come before the parts are found; attach redraws later in that case.
    if (_attached) Update(_shownValue);
}

// The instance's range and value, once its bar and title exist.
void ProgressBar::SetupAfterAdd(const nlohmann::json& d) {
    Component::SetupAfterAdd(d);
    if (!d.is_object() || IsDisposed()) return;
    if (!_attached) attach();
    // A field that is absent keeps the current number.
    _min = json_fields::Number(d, "min", static_cast<float>(_min));
    _max = json_fields::Number(d, "max", static_cast<float>(_max));
    _value = json_fields::Number(d, "value", static_cast<float>(_value));
    Update(_value);
}

}  // namespace ui

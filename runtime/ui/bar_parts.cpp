/*
 * Lays out the fill and title of a value bar. Find must run first, while the owner has its
 * designed size: it records how much smaller each bar is than the owner, and Show and Length
 * derive the current full extent from that. The parts are held weakly, so one that is gone is
 * skipped.
 */
#include "runtime/ui/bar_parts.h"

#include <algorithm>
#include <cmath>

#include "runtime/ui/button.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text_field.h"

namespace ui::bar_parts {

namespace {
std::string rounded(double v) {
    if (!std::isfinite(v)) return "0";
    // Clamped so that llround stays within the range of long long.
    return std::to_string(static_cast<long long>(std::llround(std::clamp(v, -1e15, 1e15))));
}
}  // namespace

std::string TitleText(ProgressTitleType type, double value, double max, double percent) {
    switch (type) {
        // A percent of 0.456 gives "46%".
        case ProgressTitleType::Percent: return rounded(percent * 100) + "%";
        case ProgressTitleType::ValueAndMax: return rounded(value) + "/" + rounded(max);
        case ProgressTitleType::Value: return rounded(value);
        case ProgressTitleType::Max: return rounded(max);
    }
    return {};
}

namespace {
void setTitle(Object& title, const std::string& text) {
    if (auto* field = dynamic_cast<TextField*>(&title)) field->SetText(text);
    else if (auto* button = dynamic_cast<Button*>(&title)) button->SetTitle(text);
}

// Fills one bar along its axis from `start` over `full`; returns where the fill ends.
float fill(Object& bar, double percent, bool reverse, bool vertical, float start, float full) {
    full = std::max(0.0f, full);
    const float length = static_cast<float>(full * percent);
    // With start 10, full 200 and percent 0.25 the length is 50: the fill ends at 60, or at 160
    // when reversed.
    const float end = reverse ? start + full - length : start + length;
    // Such an image keeps its size and position; only its fill amount changes.
    if (auto* image = dynamic_cast<Image*>(&bar); image && image->GetFillMethod() != FillMethod::None) {
        image->SetFillOrigin(reverse ? 1 : 0);
        image->SetFillAmount(static_cast<float>(percent));
        return end;
    }
    if (vertical) {
        bar.SetSize(bar.Width(), length);
        bar.SetY(reverse ? end : start);
    } else {
        bar.SetSize(length, bar.Height());
        bar.SetX(reverse ? end : start);
    }
    return end;
}
}  // namespace

void Parts::Find(const Component& owner) {
    _title = owner.GetChild("title");
    auto h = owner.GetChild("bar");
    auto v = owner.GetChild("bar_v");
    _horizontal = h;
    _vertical = v;
    if (h) {
        // An owner 200 wide with a bar of 180 gives 20; widened to 300, the bar's full length
        // becomes 280.
        _widthDelta = owner.Width() - h->Width();
        _startX = h->X();
    }
    if (v) {
        _heightDelta = owner.Height() - v->Height();
        _startY = v->Y();
    }
}

float Parts::Length(const Component& owner) const {
    return std::max(0.0f, Vertical() ? owner.Height() - _heightDelta : owner.Width() - _widthDelta);
}

float Parts::Show(const Component& owner, double percent, bool reverse, const std::string& title) const {
    if (auto t = _title.lock()) setTitle(*t, title);
    float end = 0;
    if (auto v = _vertical.lock()) end = fill(*v, percent, reverse, true, _startY, owner.Height() - _heightDelta);
    // Filled last, so its end is the one returned when both bars exist.
    if (auto h = _horizontal.lock()) end = fill(*h, percent, reverse, false, _startX, owner.Width() - _widthDelta);
    return end;
}

}  // namespace ui::bar_parts

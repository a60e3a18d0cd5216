#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/ui/component.h"

namespace ui {

// What the title of a progress bar or slider shows.
enum class ProgressTitleType : std::int32_t { Percent = 0, ValueAndMax = 1, Value = 2, Max = 3 };

}  // namespace ui

namespace ui::bar_parts {

// What a value bar's title shows for a value.
std::string TitleText(ProgressTitleType type, double value, double max, double percent);

// The parts a value bar fills: "bar" horizontally, "bar_v" vertically (an image with a fill method
// by its fill amount, anything else by its length), and the "title" text. Their full extent follows
// the owner's size minus what it was when they were found.
class Parts {
public:
    // Finds the parts among the owner's children and measures them.
    void Find(const Component& owner);
    // Fills the bars to `percent` (0..1, from the far end when reversed) and writes the title.
    // Returns where the fill ends along the horizontal bar (the vertical one when there is none).
    float Show(const Component& owner, double percent, bool reverse, const std::string& title) const;

    bool Vertical() const { return !_horizontal.lock() && _vertical.lock(); }
    bool HasBar() const { return _horizontal.lock() || _vertical.lock(); }
    // Where the bar starts and its full length, along its axis.
    float Start() const { return Vertical() ? _startY : _startX; }
    float Length(const Component& owner) const;

private:
    std::weak_ptr<Object> _title, _horizontal, _vertical;
    float _widthDelta = 0, _heightDelta = 0;
    float _startX = 0, _startY = 0;
};

}  // namespace ui::bar_parts

#pragma once

#include <cstdint>
#include <memory>

#include "runtime/ui/bar_parts.h"
#include "runtime/ui/component.h"
#include "runtime/ui/tweener.h"

namespace ui {

// Shows a value between min and max: its "bar" child fills horizontally, its "bar_v" child
// vertically (an image with a fill method by its fill amount, anything else by its size), and its
// "title" child shows the value as the title type says. Reverse fills from the right (bottom).
class ProgressBar : public Component {
public:
    ProgressBar() = default;

    double Min() const { return _min; }
    double Max() const { return _max; }
    double Value() const { return _value; }
    // Each stops a value tween in progress and redraws at once.
    void SetMin(double value);
    void SetMax(double value);
    void SetValue(double value);
    ProgressTitleType TitleType() const { return _titleType; }
    void SetTitleType(ProgressTitleType type);
    bool Reverse() const { return _reverse; }
    void SetReverse(bool reverse);

    // The fraction shown, 0..1 (0 when min and max meet).
    double Percent() const { return percentOf(_shownValue); }
    // The value the bar shows; differs from Value while a tween runs.
    double ShownValue() const { return _shownValue; }

    // Value becomes `value` at once; the bar glides there with the toolkit's tweens.
    Tweener TweenValue(double value, float duration);

    // Redraws the bar and the title for `value` (without changing Value).
    void Update(double value);

    void SetupAfterAdd(const nlohmann::json& desc) override;
    void ConstructFromResource() override;
    // Finds the "bar", "bar_v" and "title" children and takes the bars' full extent from their
    // sizes now; building from a package does it, hand-made bars call it once their parts are in.
    void Attach() { attach(); }

protected:
    void handleSizeChanged() override;

private:
    double percentOf(double value) const;
    void attach();
    void killTween();

    double _min = 0, _max = 100, _value = 50, _shownValue = 50;
    ProgressTitleType _titleType = ProgressTitleType::Percent;
    bool _reverse = false;

    bar_parts::Parts _parts;
    bool _attached = false;
};

}  // namespace ui

#pragma once

#include <functional>

#include "runtime/engine/color.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/image.h"
#include "runtime/ui/object.h"
#include "runtime/ui/scroll_pane.h"
#include "runtime/ui/tweener.h"

namespace Game {

// UI toolkit tweens that scripts call as members of UI objects, graphs, images and scroll panes.
// They run from their creation with the toolkit's ease (out-quad), whatever the tweening package's
// auto-play default; each is tied to its receiver, so disposing the receiver stops it before it
// writes again and the toolkit's kill by target finds it. A null callback or progress installs nothing.
class UiTweenEx {
public:
    UiTweenEx() = delete;

    using Callback = std::function<void()>;
    using SizeProgress = std::function<void(float width, float height)>;
    using ValueProgress = std::function<void(float value)>;

    static ui::Tweener TweenWidth(ui::Object& obj, float endValue, float duration);
    // `progress` hears the object's size after every step, then `callback` runs at the end.
    static void TweenResizeEx(ui::Object& obj, float width, float height, float duration);
    static void TweenResizeEx(ui::Object& obj, float width, float height, float duration, Callback callback);
    static void TweenResizeEx(ui::Object& obj, float width, float height, float duration, Callback callback,
                              SizeProgress progress);
    // A timer tied to the object; it changes nothing.
    static ui::Tweener TweenDelayEx(ui::Object& obj, float duration);
    static ui::Tweener TweenDelayEx(ui::Object& obj, float duration, Callback callback);
    static ui::Tweener TweenMoveEx(ui::Object& obj, float x, float y, float duration);
    static ui::Tweener TweenMoveEx(ui::Object& obj, float x, float y, float duration, Callback callback);
    static ui::Tweener TweenMoveXEx(ui::Object& obj, float x, float duration, Callback callback);
    static ui::Tweener TweenMoveYEx(ui::Object& obj, float y, float duration, Callback callback);
    static ui::Tweener TweenScaleEx(ui::Object& obj, float x, float y, float duration);
    static ui::Tweener TweenScaleEx(ui::Object& obj, float x, float y, float duration, Callback callback);
    static ui::Tweener TweenScaleXEx(ui::Object& obj, float x, float duration, Callback callback);
    static ui::Tweener TweenScaleYEx(ui::Object& obj, float y, float duration, Callback callback);
    static ui::Tweener TweenFadeEx(ui::Object& obj, float endValue, float duration, Callback callback);
    static ui::Tweener TweenColorEx(ui::Graph& graph, engine::Color color, float duration);
    // To (r/255, g/255, b/255) at full opacity.
    static ui::Tweener TweenColorEx(ui::Image& image, int r, int g, int b, float duration);
    static ui::Tweener TweenColorEx(ui::Image& image, int r, int g, int b, float duration, Callback callback);
    // The pane's vertical scroll position, written after every step through the pane's own setter
    // (at once, not animated); `progress` hears the position as the pane holds it after that write.
    static ui::Tweener TweenPosYEx(ui::ScrollPane& scrollPane, float endValue, float duration, Callback callback,
                                   ValueProgress progress);
    // startValue -> endValue, writing nothing; `progress` hears the tween's value after every step.
    static ui::Tweener TweenValueEx(ui::Object& obj, float startValue, float endValue, float duration,
                                    Callback callback);
    static ui::Tweener TweenValueEx(ui::Object& obj, float startValue, float endValue, float duration,
                                    Callback callback, ValueProgress progress);
};

}  // namespace Game

#pragma once

#include <memory>
#include <optional>

#include "runtime/engine/color.h"
#include "runtime/engine/vector.h"
#include "runtime/tween/target.h"
#include "runtime/ui/tweener.h"

namespace ui {

class Object;

// UI tweens of a UI object's own properties, from their current value, with the object as target:
// its kill by target finds them, and disposing the object kills them before they write again.
class ObjectTweens {
public:
    ObjectTweens() = delete;

    // A UI object as a tween target: its identity, kept alive while tied, alive until disposed.
    static tween::Target TargetOf(const std::shared_ptr<Object>& object);

    // start -> end, writing nothing (the value is the tweener's).
    static Tweener Value(const std::shared_ptr<Object>& object, float start, float end, float duration);
    static Tweener Move(const std::shared_ptr<Object>& object, engine::Vector2 end, float duration);
    static Tweener MoveX(const std::shared_ptr<Object>& object, float end, float duration);
    static Tweener MoveY(const std::shared_ptr<Object>& object, float end, float duration);
    static Tweener Resize(const std::shared_ptr<Object>& object, engine::Vector2 end, float duration);
    static Tweener Scale(const std::shared_ptr<Object>& object, engine::Vector2 end, float duration);
    static Tweener ScaleX(const std::shared_ptr<Object>& object, float end, float duration);
    static Tweener ScaleY(const std::shared_ptr<Object>& object, float end, float duration);
    static Tweener Fade(const std::shared_ptr<Object>& object, float end, float duration);
    // Images, graphs (their fill), text fields and loaders; a null tweener for objects without a colour.
    static Tweener Color(const std::shared_ptr<Object>& object, engine::Color end, float duration);

    // The colour of the objects that have one.
    static std::optional<engine::Color> ColorOf(const Object& object);
    static bool SetColorOf(Object& object, engine::Color color);
};

}  // namespace ui

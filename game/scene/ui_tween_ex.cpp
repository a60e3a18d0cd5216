/*
 * Gives the toolkit's object tweens the shapes scripts call, and builds the width and scroll
 * position tweens by hand with ToProperty. Receivers come in as references and are turned into
 * shared pointers, so each must already be owned by one. A tween built by hand, like a delay, gets
 * its target set here, which is what ties it to its receiver. Completion callbacks are attached
 * through withCallback, which passes the tweener on so that a call can build, attach and return in
 * one expression.
 */
#include "game/scene/ui_tween_ex.h"

#include <memory>
#include <utility>

#include "runtime/ui/object_tweens.h"
#include "runtime/ui/tween.h"

namespace Game {

namespace {

using ui::ObjectTweens;
using ui::Tweener;

// An object not owned by a shared pointer makes shared_from_this throw, so this cannot be used on
// one built on the stack or still in its constructor.
std::shared_ptr<ui::Object> shared(ui::Object& obj) { return obj.shared_from_this(); }

// Returns the very reference it was given, often to a temporary that ends with the caller's
// expression. Callers must therefore copy the result at once, as those here do by returning a
// Tweener by value.
const Tweener& withCallback(const Tweener& t, UiTweenEx::Callback callback) {
    if (callback) t.OnComplete([callback = std::move(callback)](Tweener) { callback(); });
    return t;
}

// A scroll pane as a tween target: gone once its owner is gone or disposed.
tween::Target paneTarget(ui::ScrollPane& pane) {
    tween::Target t;
    t.Key = &pane;
    t.Keep = pane.shared_from_this();
    // The key comes back as an untyped pointer, so the cast must name the same type as the address
    // stored in Key above.
    t.IsAlive = [](const void* key) { return static_cast<const ui::ScrollPane*>(key)->Owner() != nullptr; };
    return t;
}

}  // namespace

Tweener UiTweenEx::TweenWidth(ui::Object& obj, float endValue, float duration) {
    auto o = shared(obj);
    // The start value is the width at this call; a width set afterwards does not move it.
    Tweener t = ui::Tween::ToProperty(ui::TweenValue::Of(obj.Width()), ui::TweenValue::Of(endValue), 1, duration,
                                      [o](const ui::TweenValue& v) {
                                          // The captured pointer keeps the object in memory but
                                          // does not stop it from being disposed, hence the test
                                          // before each write.
                                          if (!o->IsDisposed()) o->SetWidth(v.x);
                                      });
    t.SetTarget(ObjectTweens::TargetOf(o));
    return t;
}

void UiTweenEx::TweenResizeEx(ui::Object& obj, float width, float height, float duration) {
    // Both null arguments become empty functions, which the full form tests and skips.
    TweenResizeEx(obj, width, height, duration, nullptr, nullptr);
}
void UiTweenEx::TweenResizeEx(ui::Object& obj, float width, float height, float duration, Callback callback) {
    TweenResizeEx(obj, width, height, duration, std::move(callback), nullptr);
}
void UiTweenEx::TweenResizeEx(ui::Object& obj, float width, float height, float duration, Callback callback,
                              SizeProgress progress) {
    auto o = shared(obj);
    Tweener t = ObjectTweens::Resize(o, {width, height}, duration);
    // Reads the size from the object and not from the tween, so progress hears what the object
    // really holds after the step.
    if (progress) t.OnUpdate([o, progress = std::move(progress)](Tweener) { progress(o->Width(), o->Height()); });
    withCallback(t, std::move(callback));
}

Tweener UiTweenEx::TweenDelayEx(ui::Object& obj, float duration) { return TweenDelayEx(obj, duration, nullptr); }
Tweener UiTweenEx::TweenDelayEx(ui::Object& obj, float duration, Callback callback) {
    Tweener t = ui::Tween::Delay(duration);
    // A plain delay knows no object; without this target it would run on and call back after the
    // object was disposed.
    t.SetTarget(ObjectTweens::TargetOf(shared(obj)));
    return withCallback(t, std::move(callback));
}

Tweener UiTweenEx::TweenMoveEx(ui::Object& obj, float x, float y, float duration) {
    return TweenMoveEx(obj, x, y, duration, nullptr);
}
Tweener UiTweenEx::TweenMoveEx(ui::Object& obj, float x, float y, float duration, Callback callback) {
    return withCallback(ObjectTweens::Move(shared(obj), {x, y}, duration), std::move(callback));
}
Tweener UiTweenEx::TweenMoveXEx(ui::Object& obj, float x, float duration, Callback callback) {
    return withCallback(ObjectTweens::MoveX(shared(obj), x, duration), std::move(callback));
}
Tweener UiTweenEx::TweenMoveYEx(ui::Object& obj, float y, float duration, Callback callback) {
    return withCallback(ObjectTweens::MoveY(shared(obj), y, duration), std::move(callback));
}

Tweener UiTweenEx::TweenScaleEx(ui::Object& obj, float x, float y, float duration) {
    return TweenScaleEx(obj, x, y, duration, nullptr);
}
Tweener UiTweenEx::TweenScaleEx(ui::Object& obj, float x, float y, float duration, Callback callback) {
    return withCallback(ObjectTweens::Scale(shared(obj), {x, y}, duration), std::move(callback));
}
Tweener UiTweenEx::TweenScaleXEx(ui::Object& obj, float x, float duration, Callback callback) {
    return withCallback(ObjectTweens::ScaleX(shared(obj), x, duration), std::move(callback));
}
Tweener UiTweenEx::TweenScaleYEx(ui::Object& obj, float y, float duration, Callback callback) {
    return withCallback(ObjectTweens::ScaleY(shared(obj), y, duration), std::move(callback));
}

Tweener UiTweenEx::TweenFadeEx(ui::Object& obj, float endValue, float duration, Callback callback) {
    return withCallback(ObjectTweens::Fade(shared(obj), endValue, duration), std::move(callback));
}

Tweener UiTweenEx::TweenColorEx(ui::Graph& graph, engine::Color color, float duration) {
    return ObjectTweens::Color(shared(graph), color, duration);
}
Tweener UiTweenEx::TweenColorEx(ui::Image& image, int r, int g, int b, float duration) {
    return TweenColorEx(image, r, g, b, duration, nullptr);
}
Tweener UiTweenEx::TweenColorEx(ui::Image& image, int r, int g, int b, float duration, Callback callback) {
    // Dividing by a float matters: an integer 255 would turn each component below 255 into 0.
    // (255, 51, 0) becomes (1, 0.2, 0). Alpha also moves to 1, unlike in the three-component
    // SetColor, which keeps it.
    const engine::Color end{r / 255.0f, g / 255.0f, b / 255.0f, 1};
    return withCallback(ObjectTweens::Color(shared(image), end, duration), std::move(callback));
}

Tweener UiTweenEx::TweenPosYEx(ui::ScrollPane& scrollPane, float endValue, float duration, Callback callback,
                               ValueProgress progress) {
    // Shared by the write function below, so the pane can outlast its owner while the tween
    // exists.
    auto pane = scrollPane.shared_from_this();
    // The write is the tween's own, so a script's update handler on the tweener cannot take it away.
    Tweener t = ui::Tween::ToProperty(ui::TweenValue::Of(pane->PosY()), ui::TweenValue::Of(endValue), 1, duration,
                                      [pane, progress = std::move(progress)](const ui::TweenValue& v) {
                                          // Without an owner neither the position is written nor
                                          // progress called.
                                          if (!pane->Owner()) return;
                                          pane->SetPosY(v.x, false);
                                          if (progress) progress(pane->PosY());
                                      });
    // ToProperty was given only values and a function, so the tween learns here which pane it
    // belongs to.
    t.SetTarget(paneTarget(*pane));
    return withCallback(t, std::move(callback));
}

Tweener UiTweenEx::TweenValueEx(ui::Object& obj, float startValue, float endValue, float duration,
                                Callback callback) {
    return TweenValueEx(obj, startValue, endValue, duration, std::move(callback), nullptr);
}
Tweener UiTweenEx::TweenValueEx(ui::Object& obj, float startValue, float endValue, float duration,
                                Callback callback, ValueProgress progress) {
    Tweener t = ObjectTweens::Value(shared(obj), startValue, endValue, duration);
    // The tweener arrives as an argument, so the handler need not capture t and hold on to its own
    // tween. From 0 to 10, progress hears 5 when the eased value is halfway. Progress sits in the
    // update handler here, not in the tween's own write as in TweenPosYEx.
    if (progress) t.OnUpdate([progress = std::move(progress)](Tweener self) { progress(self.Value().x); });
    return withCallback(t, std::move(callback));
}

}  // namespace Game

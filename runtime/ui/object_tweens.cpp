/*
 * Starts tweens on the properties of UI objects. Apart from Value, each tween method reads the
 * property's present value as the start and passes it to make with a small writing function. make
 * creates the tween, skips writes to a disposed object and ties the tween to the object through
 * TargetOf. A null object gives an empty Tweener.
 */
#include "runtime/ui/object_tweens.h"

#include "runtime/ui/graph.h"
#include "runtime/ui/image.h"
#include "runtime/ui/loader.h"
#include "runtime/ui/loader_3d.h"
#include "runtime/ui/object.h"
#include "runtime/ui/text_field.h"
#include "runtime/ui/tween.h"

namespace ui {

namespace {

// A tween of `components` of the object's properties; nothing is written once the object is disposed.
template <class Write>
Tweener make(const std::shared_ptr<Object>& object, TweenValue start, TweenValue end, int components, float duration,
             Write write) {
    if (!object) return {};
    // The callback holds the object by shared_ptr, so the object stays in memory as long as the
    // callback does, and asking IsDisposed remains valid.
    Tweener t = Tween::ToProperty(start, end, components, duration, [object, write](const TweenValue& v) {
        if (!object->IsDisposed()) write(*object, v);
    });
    t.SetTarget(ObjectTweens::TargetOf(object));
    return t;
}

}  // namespace

tween::Target ObjectTweens::TargetOf(const std::shared_ptr<Object>& object) {
    tween::Target t;
    if (!object) return t;
    // Cast to Object explicitly, because IsAlive gets the key as an untyped pointer and casts it
    // back to that same type.
    t.Key = static_cast<const Object*>(object.get());  // what disposing the object kills by
    t.Keep = object;
    t.IsAlive = [](const void* key) { return !static_cast<const Object*>(key)->IsDisposed(); };
    return t;
}

// Writes nothing to the object; the tween only runs its number from start to end. make does the
// null check, as nothing is read from the object here.
Tweener ObjectTweens::Value(const std::shared_ptr<Object>& object, float start, float end, float duration) {
    return make(object, TweenValue::Of(start), TweenValue::Of(end), 1, duration, [](Object&, const TweenValue&) {});
}
Tweener ObjectTweens::Move(const std::shared_ptr<Object>& object, engine::Vector2 end, float duration) {
    // Checked here as well as in make, because the start value is read from the object before make
    // is called.
    if (!object) return {};
    return make(object, TweenValue::Of(object->XY()), TweenValue::Of(end), 2, duration,
                [](Object& o, const TweenValue& v) { o.SetXY(v.x, v.y); });
}
Tweener ObjectTweens::MoveX(const std::shared_ptr<Object>& object, float end, float duration) {
    if (!object) return {};
    return make(object, TweenValue::Of(object->X()), TweenValue::Of(end), 1, duration,
                [](Object& o, const TweenValue& v) { o.SetX(v.x); });
}
Tweener ObjectTweens::MoveY(const std::shared_ptr<Object>& object, float end, float duration) {
    if (!object) return {};
    // A tween of one component carries its number in x, whichever axis it drives.
    return make(object, TweenValue::Of(object->Y()), TweenValue::Of(end), 1, duration,
                [](Object& o, const TweenValue& v) { o.SetY(v.x); });
}
Tweener ObjectTweens::Resize(const std::shared_ptr<Object>& object, engine::Vector2 end, float duration) {
    if (!object) return {};
    return make(object, TweenValue::Of(engine::Vector2{object->Width(), object->Height()}), TweenValue::Of(end), 2,
                duration, [](Object& o, const TweenValue& v) { o.SetSize(v.x, v.y); });
}
Tweener ObjectTweens::Scale(const std::shared_ptr<Object>& object, engine::Vector2 end, float duration) {
    if (!object) return {};
    return make(object, TweenValue::Of(engine::Vector2{object->ScaleX(), object->ScaleY()}), TweenValue::Of(end), 2,
                duration, [](Object& o, const TweenValue& v) { o.SetScale(v.x, v.y); });
}
Tweener ObjectTweens::ScaleX(const std::shared_ptr<Object>& object, float end, float duration) {
    if (!object) return {};
    // Only the x scale comes from the tween; the y scale is read afresh at each write, so a ScaleY
    // tween running at the same time keeps its effect. With the tween at 1.5 and the y scale at 2,
    // this writes (1.5, 2).
    return make(object, TweenValue::Of(object->ScaleX()), TweenValue::Of(end), 1, duration,
                [](Object& o, const TweenValue& v) { o.SetScale(v.x, o.ScaleY()); });
}
Tweener ObjectTweens::ScaleY(const std::shared_ptr<Object>& object, float end, float duration) {
    if (!object) return {};
    return make(object, TweenValue::Of(object->ScaleY()), TweenValue::Of(end), 1, duration,
                [](Object& o, const TweenValue& v) { o.SetScale(o.ScaleX(), v.x); });
}
Tweener ObjectTweens::Fade(const std::shared_ptr<Object>& object, float end, float duration) {
    if (!object) return {};
    return make(object, TweenValue::Of(object->Alpha()), TweenValue::Of(end), 1, duration,
                [](Object& o, const TweenValue& v) { o.SetAlpha(v.x); });
}
Tweener ObjectTweens::Color(const std::shared_ptr<Object>& object, engine::Color end, float duration) {
    if (!object) return {};
    auto start = ColorOf(*object);
    // For a type that ColorOf does not know, no tween is started.
    if (!start) return {};
    return make(object, TweenValue::Of(*start), TweenValue::Of(end), 4, duration,
                [](Object& o, const TweenValue& v) { SetColorOf(o, v.AsColor()); });
}

// Subclasses match through dynamic_cast, and the first match wins. SetColorOf has to test the same
// types in the same order, or a tween could start from one colour and write another.
std::optional<engine::Color> ObjectTweens::ColorOf(const Object& object) {
    if (auto* i = dynamic_cast<const Image*>(&object)) return i->Color();
    if (auto* g = dynamic_cast<const Graph*>(&object)) return g->Color();
    if (auto* t = dynamic_cast<const TextField*>(&object)) return t->Color();
    if (auto* l = dynamic_cast<const Loader*>(&object)) return l->Color();
    if (auto* l = dynamic_cast<const Loader3D*>(&object)) return l->Color();
    return std::nullopt;
}

// For other types it changes nothing and returns false.
bool ObjectTweens::SetColorOf(Object& object, engine::Color color) {
    if (auto* i = dynamic_cast<Image*>(&object)) i->SetColor(color);
    else if (auto* g = dynamic_cast<Graph*>(&object)) g->SetColor(color);
    else if (auto* t = dynamic_cast<TextField*>(&object)) t->SetColor(color);
    else if (auto* l = dynamic_cast<Loader*>(&object)) l->SetColor(color);
    else if (auto* l3 = dynamic_cast<Loader3D*>(&object)) l3->SetColor(color);
    else return false;
    return true;
}

}  // namespace ui

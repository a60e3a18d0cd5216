/*
 * Ties properties of a UI object to the selected page of a controller. GearSet::Setup reads a
 * description, makes the gear for each kind, connects it to its controller and lets it read its
 * pages, values and tween settings. A page change reaches the gear through a hook that sets
 * _changing and calls pageChanged, which applies the gear. The value gears differ in how they
 * read, write and parse their property, while the two display gears are combined by
 * GearSet::Shows. Hooks hold a bare pointer to the gear, so they must be removed before it goes.
 */
#include "runtime/ui/gear.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "runtime/ui/button.h"
#include "runtime/ui/combo_box.h"
#include "runtime/ui/component.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/ease_names.h"
#include "runtime/ui/json_fields.h"
#include "runtime/ui/label.h"
#include "runtime/ui/loader.h"
#include "runtime/ui/loader_3d.h"
#include "runtime/ui/object.h"
#include "runtime/ui/object_tweens.h"
#include "runtime/ui/text_field.h"
#include "runtime/ui/tween.h"

namespace ui {

namespace {

// IndexOf returns a position in this table that Setup casts to GearIndex, so the order here must
// match that enum.
constexpr std::array<std::string_view, GearCount> KindNames{"display", "xy",   "size",     "look",  "color",
                                                            "animation", "text", "icon", "display2", "fontSize"};

// Anything but an array of exactly two numbers gives the fallback whole; [10, "a"] does not yield
// a half-read pair.
engine::Vector2 pairOf(const nlohmann::json& v, engine::Vector2 fallback) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return fallback;
    return {v[0].get<float>(), v[1].get<float>()};
}

}  // namespace

// ---- Gear ----

Gear::~Gear() {
    // The hook captures this, so a controller that outlives the gear must not keep it.
    if (auto c = _controller.lock()) c->RemovePageHook(_hook);
}

std::shared_ptr<Object> Gear::OwnerHandle() const { return _owner->shared_from_this(); }
// Points at the settings inside the gear while sharing ownership of the UI object, so holding the
// handle keeps the object alive.
std::shared_ptr<GearTweenSettings> Gear::TweenSettingsHandle() { return {_owner->shared_from_this(), &_tween}; }

// Unhooks from the old controller before taking the new one; null just disconnects. The Apply at
// the end is made outside the hook, so connecting a gear does not by itself set _changing and
// start a tween.
void Gear::SetController(const std::shared_ptr<Controller>& controller) {
    if (_owner->IsDisposed()) return;
    if (auto old = _controller.lock()) old->RemovePageHook(_hook);
    _hook = 0;
    _controller = controller;
    if (controller) {
        _hook = controller->AddPageHook([this] {
            // Set only around pageChanged, as shouldTween uses it to tell a page change from other
            // calls. It is also cleared when an exception passes through, or later calls would
            // look like page changes.
            _changing = true;
            try {
                pageChanged();
            } catch (...) {
                _changing = false;
                throw;
            }
            _changing = false;
        });
    }
    init();
    Apply();
}

std::string Gear::selectedPageId() const {
    auto c = _controller.lock();
    return c ? c->SelectedPageId() : std::string();
}

// A page change with tweening on and a duration of 0.3 qualifies; a duration of 0, or the same
// Apply called from Setup, does not.
bool Gear::shouldTween() const { return _tween.Tween && _changing && _tween.Duration > 0 && !_owner->IsDisposed(); }

void Gear::pageChanged() { Apply(); }

// Leaves the gear unconnected but in place. A display gear without a controller counts as
// connected, so it no longer hides its object.
void Gear::release() {
    if (auto c = _controller.lock()) c->RemovePageHook(_hook);
    _hook = 0;
    _controller.reset();
}

// The controller has to be set already: page numbers become ids through it, and without one the
// pages are skipped. Tween fields that are absent keep their present settings.
void Gear::Setup(const nlohmann::json& d) {
    if (!d.is_object()) return;
    auto c = _controller.lock();
    _tween.Tween = json_fields::Flag(d, "tween", _tween.Tween);
    if (auto e = d.find("ease"); e != d.end() && e->is_string()) _tween.Ease = EaseByName(e->get<std::string>());
    // Negative times are raised to 0, and a duration of 0 turns tweening off through shouldTween.
    _tween.Duration = std::max(0.0f, json_fields::Number(d, "duration", _tween.Duration));
    _tween.Delay = std::max(0.0f, json_fields::Number(d, "delay", _tween.Delay));
    auto pages = d.find("pages");
    auto values = d.find("values");
    if (c && pages != d.end() && pages->is_array()) {
        static const nlohmann::json none;
        // Pages and values pair up by position: pages [0, 2] with values [[10, 20], [30, 40]] give
        // page 0 the first pair and page 2 the second. A page that is skipped also uses up its
        // value, so later pairs stay in step, and a page beyond the end of values gets a null
        // json.
        for (std::size_t i = 0; i < pages->size(); ++i) {
            const auto& p = (*pages)[i];
            if (!p.is_number_integer()) continue;
            const std::string id = c->GetPageId(p.get<int>());
            if (id.empty()) continue;
            const bool hasValue = values != d.end() && values->is_array() && i < values->size();
            addPage(id, hasValue ? (*values)[i] : none);
        }
    }
    if (auto def = d.find("default"); def != d.end()) setDefault(*def);
    setupExtra(d);
    // Comes last so that the pages, default and extra fields just read take effect on the object
    // at once.
    Apply();
}

// ---- display ----

bool DisplayGear::Connected() const {
    // With Pages holding ids "a" and "c", the gear is connected on "a" and "c" but not on "b". A
    // missing or expired controller counts as connected.
    auto c = _controller.lock();
    if (!c) return true;
    const std::string id = c->SelectedPageId();
    return std::find(Pages.begin(), Pages.end(), id) != Pages.end();
}

void DisplayGear::Apply() {
    if (_owner->IsDisposed()) return;
    _owner->Gears().DisplayChanged();
}

// With first true and this gear not connected, And gives false and Or gives true.
bool SecondDisplayGear::Evaluate(bool first) const {
    const bool own = Connected();
    return Condition == Join::And ? first && own : first || own;
}

void SecondDisplayGear::setupExtra(const nlohmann::json& d) {
    // Any text other than exactly "or" means And.
    Condition = json_fields::Text(d, "condition", "and") == "or" ? Join::Or : Join::And;
}

// ---- values ----

template <class V>
void ValueGear<V>::startTween(const V& from, const V& to) {
    // Kept as a member because the reference may be gone by the time the tween's steps need the
    // end value.
    _tweenEnd = to;
    {
        // The braces end this lock before the tween is made; each later step takes its own.
        Lock lock(*this);
        write(fromTween(toTween(from), to));  // the parts that do not tween take their end value now
    }
    auto weak = _owner->weak_from_this();
    _tweener = Tween::ToProperty(toTween(from), toTween(to), tweenComponents(), _tween.Duration,
                                 [this, weak](const TweenValue& t) {
                                     // The gear lives in its owner, so the owner is checked before
                                     // this is touched. The strong handle then holds it for the
                                     // whole step.
                                     auto owner = weak.lock();
                                     if (!owner || owner->IsDisposed()) return;
                                     Lock lock(*this);
                                     write(fromTween(t, _tweenEnd));
                                 });
    _tweener.SetEase(_tween.Ease).SetDelay(_tween.Delay);
    // Skipped when the owner is not held by a shared pointer, as there is then no handle to pass.
    if (auto owner = weak.lock()) _tweener.SetTarget(ObjectTweens::TargetOf(owner));
}

engine::Vector2 PositionGear::read() const { return _owner->XY(); }
void PositionGear::write(const engine::Vector2& v) { _owner->SetXY(v.x, v.y); }
engine::Vector2 PositionGear::parse(const nlohmann::json& v) const { return pairOf(v, read()); }

engine::Vector2 SizeGear::read() const { return {_owner->Width(), _owner->Height()}; }
// Negative sides become 0, so (-5, 30) sets 0 by 30.
void SizeGear::write(const engine::Vector2& v) { _owner->SetSize(std::max(0.0f, v.x), std::max(0.0f, v.y)); }
engine::Vector2 SizeGear::parse(const nlohmann::json& v) const { return pairOf(v, read()); }

GearLook LookGear::read() const { return {_owner->Alpha(), _owner->Rotation(), _owner->Grayed(), _owner->Touchable()}; }
void LookGear::write(const GearLook& v) {
    _owner->SetAlpha(v.Alpha);
    _owner->SetRotation(v.Rotation);
    _owner->SetGrayed(v.Grayed);
    _owner->SetTouchable(v.Touchable);
}
GearLook LookGear::parse(const nlohmann::json& v) const {
    // Starts from the object's present look, so a description needs to name only what differs:
    // {"alpha": 1.5} gives alpha 1 after the clamp and leaves rotation, grayed and touchable
    // alone.
    GearLook look = read();
    if (!v.is_object()) return look;
    look.Alpha = std::clamp(json_fields::Number(v, "alpha", look.Alpha), 0.0f, 1.0f);
    look.Rotation = json_fields::Number(v, "rotation", look.Rotation);
    look.Grayed = json_fields::Flag(v, "grayed", look.Grayed);
    look.Touchable = json_fields::Flag(v, "touchable", look.Touchable);
    return look;
}

engine::Color ColorGear::read() const {
    // Labels are asked for their title colour before the general lookup; an object for which that
    // lookup has no colour reads as white.
    if (auto* l = dynamic_cast<const Label*>(_owner)) return l->TitleColor();
    return ObjectTweens::ColorOf(*_owner).value_or(engine::Color::White());
}
void ColorGear::write(const engine::Color& v) {
    if (auto* l = dynamic_cast<Label*>(_owner)) l->SetTitleColor(v);
    else ObjectTweens::SetColorOf(*_owner, v);
}
engine::Color ColorGear::parse(const nlohmann::json& v) const {
    // Colour reads a named field of an object, so the bare value is wrapped in one; the present
    // colour is the fallback.
    nlohmann::json holder{{"c", v}};
    return json_fields::Colour(holder, "c", read());
}

GearAnimationState AnimationGear::read() const {
    // Only Loader3D has an animation name to report; for a Loader it stays empty, and other
    // objects give a default state.
    if (auto* l = dynamic_cast<const Loader*>(_owner)) return {l->Playing(), l->Frame(), {}};
    if (auto* l = dynamic_cast<const Loader3D*>(_owner)) return {l->Playing(), l->Frame(), l->AnimationName()};
    return {};
}
void AnimationGear::write(const GearAnimationState& v) {
    if (auto* l = dynamic_cast<Loader*>(_owner)) {
        l->SetPlaying(v.Playing);
        l->SetFrame(v.Frame);
    } else if (auto* l3 = dynamic_cast<Loader3D*>(_owner)) {
        // An empty name means no choice was made, so the present animation stays.
        if (!v.Animation.empty()) l3->SetAnimationName(v.Animation);
        l3->SetPlaying(v.Playing);
        l3->SetFrame(v.Frame);
    }
}
GearAnimationState AnimationGear::parse(const nlohmann::json& v) const {
    GearAnimationState state = read();
    if (!v.is_object()) return state;
    state.Playing = json_fields::Flag(v, "playing", state.Playing);
    // Read as 64 bits and clamped before narrowing: -3 becomes 0 and 3000000000 becomes
    // 2147483647. A frame that is not an integer keeps the present one.
    if (auto f = v.find("frame"); f != v.end() && f->is_number_integer())
        state.Frame = static_cast<int>(std::clamp<std::int64_t>(f->get<std::int64_t>(), 0, INT32_MAX));
    state.Animation = json_fields::Text(v, "animation", state.Animation);
    return state;
}

std::string TextGear::read() const {
    // The first matching type decides, and write below tests in the same order, so a value is read
    // from and written to the same property. Other objects read as empty text and ignore writes.
    if (auto* t = dynamic_cast<const TextField*>(_owner)) return t->Text();
    if (auto* b = dynamic_cast<const Button*>(_owner)) return b->Title();
    if (auto* l = dynamic_cast<const Label*>(_owner)) return l->Title();
    if (auto* c = dynamic_cast<const ComboBox*>(_owner)) return c->Title();
    return {};
}
void TextGear::write(const std::string& v) {
    if (auto* t = dynamic_cast<TextField*>(_owner)) t->SetText(v);
    else if (auto* b = dynamic_cast<Button*>(_owner)) b->SetTitle(v);
    else if (auto* l = dynamic_cast<Label*>(_owner)) l->SetTitle(v);
    else if (auto* c = dynamic_cast<ComboBox*>(_owner)) c->SetTitle(v);
}
std::string TextGear::parse(const nlohmann::json& v) const { return v.is_string() ? v.get<std::string>() : read(); }

std::string IconGear::read() const {
    // Loaders use their URL as the icon, while buttons, labels and combo boxes have an icon of
    // their own.
    if (auto* l = dynamic_cast<const Loader*>(_owner)) return l->Url();
    if (auto* l = dynamic_cast<const Loader3D*>(_owner)) return l->Url();
    if (auto* b = dynamic_cast<const Button*>(_owner)) return b->Icon();
    if (auto* l = dynamic_cast<const Label*>(_owner)) return l->Icon();
    if (auto* c = dynamic_cast<const ComboBox*>(_owner)) return c->Icon();
    return {};
}
void IconGear::write(const std::string& v) {
    if (auto* l = dynamic_cast<Loader*>(_owner)) l->SetUrl(v);
    else if (auto* l3 = dynamic_cast<Loader3D*>(_owner)) l3->SetUrl(v);
    else if (auto* b = dynamic_cast<Button*>(_owner)) b->SetIcon(v);
    else if (auto* lb = dynamic_cast<Label*>(_owner)) lb->SetIcon(v);
    else if (auto* c = dynamic_cast<ComboBox*>(_owner)) c->SetIcon(v);
}
std::string IconGear::parse(const nlohmann::json& v) const { return v.is_string() ? v.get<std::string>() : read(); }

int FontSizeGear::read() const {
    if (auto* t = dynamic_cast<const TextField*>(_owner)) return t->FontSize();
    if (auto* l = dynamic_cast<const Label*>(_owner)) return l->TitleFontSize();
    // Stands for "no font size here"; write ignores sizes below 1, so handing this value back
    // changes nothing.
    return 0;
}
void FontSizeGear::write(const int& v) {
    if (v < 1) return;
    if (auto* t = dynamic_cast<TextField*>(_owner)) t->SetFontSize(v);
    else if (auto* l = dynamic_cast<Label*>(_owner)) l->SetTitleFontSize(v);
}
int FontSizeGear::parse(const nlohmann::json& v) const {
    // Whole numbers are held to 1 to 1000, so 5000 becomes 1000; 12.5 or a text keeps the present
    // size.
    return v.is_number_integer() ? static_cast<int>(std::clamp<std::int64_t>(v.get<std::int64_t>(), 1, 1000)) : read();
}

// startTween is defined in this file, so each value type needs its instantiation here; a gear with
// a new type needs another line.
template class ValueGear<engine::Vector2>;
template class ValueGear<GearLook>;
template class ValueGear<engine::Color>;
template class ValueGear<GearAnimationState>;
template class ValueGear<std::string>;
template class ValueGear<int>;

// ---- the set ----

Gear& GearSet::Make(GearIndex index) {
    // A kind is created once per object; asking again returns the same gear with its settings.
    auto& slot = _gears[static_cast<std::size_t>(index)];
    if (slot) return *slot;
    switch (index) {
        case GearIndex::Display: slot = std::make_unique<DisplayGear>(_owner); break;
        case GearIndex::Position: slot = std::make_unique<PositionGear>(_owner); break;
        case GearIndex::Size: slot = std::make_unique<SizeGear>(_owner); break;
        case GearIndex::Look: slot = std::make_unique<LookGear>(_owner); break;
        case GearIndex::Color: slot = std::make_unique<ColorGear>(_owner); break;
        case GearIndex::Animation: slot = std::make_unique<AnimationGear>(_owner); break;
        case GearIndex::Text: slot = std::make_unique<TextGear>(_owner); break;
        case GearIndex::Icon: slot = std::make_unique<IconGear>(_owner); break;
        case GearIndex::SecondDisplay: slot = std::make_unique<SecondDisplayGear>(_owner); break;
        case GearIndex::FontSize: slot = std::make_unique<FontSizeGear>(_owner); break;
    }
    return *slot;
}

bool GearSet::Shows() const {
    // These casts rely on Make having put exactly these types in the two slots.
    auto* first = static_cast<const DisplayGear*>(Get(GearIndex::Display));
    auto* second = static_cast<const SecondDisplayGear*>(Get(GearIndex::SecondDisplay));
    // Without a first gear the second gets true: joined by And it decides alone, joined by Or the
    // result is true on every page.
    const bool shows = first ? first->Connected() : true;
    return second ? second->Evaluate(shows) : shows;
}

void GearSet::Release() {
    for (auto& g : _gears)
        if (g) g->release();
}

void GearSet::DisplayChanged() { _owner.applyVisible(); }

// Entries with an unknown kind or a controller the parent lacks are skipped without affecting the
// others. A second entry of the same kind reconfigures the gear made for the first.
void GearSet::Setup(const nlohmann::json& gears, const Component& parent) {
    if (!gears.is_array()) return;
    for (const auto& d : gears) {
        if (!d.is_object()) continue;
        const int index = IndexOf(json_fields::Text(d, "kind", ""));
        if (index < 0) continue;
        auto controller = parent.GetController(json_fields::Text(d, "controller", ""));
        if (!controller) continue;
        Gear& gear = Make(static_cast<GearIndex>(index));
        // Must precede Setup, which resolves page numbers through the controller.
        gear.SetController(controller);
        gear.Setup(d);
    }
}

int GearSet::IndexOf(std::string_view kindName) {
    for (int i = 0; i < GearCount; ++i)
        if (KindNames[static_cast<std::size_t>(i)] == kindName) return i;
    // Setup takes the negative result as "skip this entry"; it must not reach the cast to
    // GearIndex.
    return -1;
}

}  // namespace ui

/*
 * Plays a list of timed items on a component and its children through the UI tweens, and reads
 * such lists from JSON. Play starts a run: startRun makes one tween or delay per item and counts
 * it in _pending. Their completions come back through itemReached and itemDone, and at zero
 * runDone starts the next run or calls the completion. Each run and stop moves _run on, and the
 * callbacks that report back compare it with the number they captured, so a late one does nothing.
 * With JSON, SetupBeforeAdd comes first, as SetupAfterAdd acts on the auto-play flag it stored.
 */
#include "runtime/ui/transition.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "runtime/ui/component.h"
#include "runtime/ui/ease_names.h"
#include "runtime/ui/json_fields.h"
#include "runtime/ui/loader.h"
#include "runtime/ui/loader_3d.h"
#include "runtime/ui/movie_clip.h"
#include "runtime/ui/object.h"
#include "runtime/ui/object_tweens.h"
#include "runtime/ui/text_field.h"
#include "runtime/ui/tween.h"

namespace ui {

namespace {

using json = nlohmann::json;

// How many parts of a TweenValue a tween has to move. Zero marks the types with no in-between,
// which tweens() relies on: a Visible item with Duration 2 is still set in one step and adds no
// length to the run.
int componentsOf(TransitionItemType type) {
    switch (type) {
        case TransitionItemType::Alpha:
        case TransitionItemType::Rotation: return 1;
        case TransitionItemType::Color: return 4;
        case TransitionItemType::Visible:
        case TransitionItemType::Text:
        case TransitionItemType::Animation: return 0;  // set, never tweened
        default: return 2;
    }
}

void applyAnimation(Object& o, const TransitionItem::AnimationValue& a) {
    if (auto* l = dynamic_cast<Loader3D*>(&o)) {
        if (a.Loop) l->SetLoop(*a.Loop);
        if (a.Name) l->SetAnimationName(*a.Name);
        if (a.Frame) l->SetFrame(*a.Frame);
        if (a.Playing) l->SetPlaying(*a.Playing);
    } else if (auto* m = dynamic_cast<Loader*>(&o)) {
        if (a.Frame) m->SetFrame(*a.Frame);
        if (a.Playing) m->SetPlaying(*a.Playing);
    } else if (auto* c = dynamic_cast<MovieClip*>(&o)) {
        if (a.Frame) c->SetFrame(*a.Frame);
        if (a.Playing) c->SetPlaying(*a.Playing);
    }
}

// The tween callbacks pass a null item, which is enough because Text and Animation, the two types
// that read it, never tween. A disposed target can still be held by a shared pointer, hence the
// first test.
void apply(Object& o, TransitionItemType type, const TweenValue& v, const TransitionItem* item) {
    if (o.IsDisposed()) return;
    switch (type) {
        case TransitionItemType::XY: o.SetXY(v.x, v.y); break;
        case TransitionItemType::Size: o.SetSize(v.x, v.y); break;
        case TransitionItemType::Scale: o.SetScale(v.x, v.y); break;
        case TransitionItemType::Pivot: o.SetPivot(v.x, v.y, o.PivotAsAnchor()); break;
        case TransitionItemType::Alpha: o.SetAlpha(v.x); break;
        case TransitionItemType::Rotation: o.SetRotation(v.x); break;
        case TransitionItemType::Color: ObjectTweens::SetColorOf(o, v.AsColor()); break;
        case TransitionItemType::Visible: o.SetVisible(v.x != 0); break;
        case TransitionItemType::Text:
            if (auto* t = dynamic_cast<TextField*>(&o); t && item) t->SetText(item->Text);
            break;
        case TransitionItemType::Animation:
            if (item) applyAnimation(o, item->Animation);
            break;
    }
}

bool tweens(const TransitionItem& item) {
    return item.Type && item.Duration > 0 && componentsOf(*item.Type) > 0;
}

// What an item shows once it is over.
TweenValue finalValue(const TransitionItem& item) {
    if (!tweens(item)) return item.Value;
    // A yoyo turns round on each repeat: Repeat 1 goes to End and back and rests at Start, while
    // Repeat 2 goes there, back and there again and rests at End.
    return item.Yoyo && item.Repeat > 0 && item.Repeat % 2 == 1 ? item.Start : item.End;
}

std::optional<TransitionItemType> typeByName(const std::string& name) {
    static const std::pair<const char*, TransitionItemType> types[] = {
        {"xy", TransitionItemType::XY},         {"size", TransitionItemType::Size},
        {"scale", TransitionItemType::Scale},   {"pivot", TransitionItemType::Pivot},
        {"alpha", TransitionItemType::Alpha},   {"rotation", TransitionItemType::Rotation},
        {"color", TransitionItemType::Color},   {"visible", TransitionItemType::Visible},
        {"text", TransitionItemType::Text},     {"animation", TransitionItemType::Animation}};
    for (const auto& [n, t] : types)
        if (name == n) return t;
    return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA"; [r, g, b(, a)] in 0..1 too.
std::optional<engine::Color> readColour(const json& v) {
    if (v.is_string()) {
        const std::string& t = v.get_ref<const std::string&>();
        if ((t.size() != 7 && t.size() != 9) || t[0] != '#') return std::nullopt;
        auto hex = [](char h) {
            return h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
        };
        float c[4] = {1, 1, 1, 1};
        // One pair of digits per channel: "#FF8000" has (7 - 1) / 2 = 3 pairs and gives 1, 128 /
        // 255 = 0.502 and 0, while alpha keeps the 1 it starts with.
        for (std::size_t i = 0; i < (t.size() - 1) / 2; ++i) {
            const int hi = hex(t[1 + 2 * i]), lo = hex(t[2 + 2 * i]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return engine::Color{c[0], c[1], c[2], c[3]};
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return std::nullopt;
            c[i] = v[i].get<float>();
        }
        return engine::Color{c[0], c[1], c[2], c[3]};
    }
    return std::nullopt;
}

// A checked value of an item's type: a number, [x, y], a colour, a flag or a text.
TweenValue readValue(const json& v, std::optional<TransitionItemType> type, std::string* text) {
    // Input that fits no branch leaves the default TweenValue and raises no error. The type is
    // tested for Color first, as a colour string would otherwise be taken for a text.
    TweenValue out;
    if (type == TransitionItemType::Color) {
        if (auto c = readColour(v)) out = TweenValue::Of(*c);
    } else if (v.is_number()) {
        out.x = v.get<float>();
    } else if (v.is_boolean()) {
        out.x = v.get<bool>() ? 1.0f : 0.0f;
    } else if (v.is_string()) {
        if (text) *text = v.get<std::string>();
    } else if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        out.x = v[0].get<float>();
        out.y = v[1].get<float>();
    }
    return out;
}

}  // namespace

// Property tweens hold the target and not the transition, so without this they would go on moving
// it after the transition is gone.
Transition::~Transition() { Tween::Kill(this); }

void Transition::AddItem(TransitionItem item) { _items.push_back(std::move(item)); }
void Transition::ClearItems() { _items.clear(); }

float Transition::TotalDuration() const {
    float total = 0;
    for (const auto& item : _items) {
        // Time 1, Duration 2 and Repeat 1 end at 1 + 2 * (1 + 1) = 5. The delay given to Play is
        // not included.
        float end = item.Time;
        if (tweens(item)) end += item.Duration * static_cast<float>(std::max(item.Repeat, 0) + 1);
        total = std::max(total, end);
    }
    return total;
}

// Looks the child up by name at each call, so the result follows changes among the children. On
// null the callers skip the write, but the item still counts towards the end of the run.
std::shared_ptr<Object> Transition::targetOf(const TransitionItem& item) const {
    auto owner = _owner.lock();
    if (!owner) return nullptr;
    if (item.Target.empty()) return owner;
    return owner->GetChild(item.Target);
}

bool Transition::ownerGone() const {
    // A transition that was never given an owner does not count as abandoned: it plays on without
    // targets, and its hooks and completion still run.
    if (!_hadOwner) return false;
    auto owner = _owner.lock();
    return !owner || owner->IsDisposed();
}

bool Transition::abandoned() {
    if (!ownerGone()) return false;
    _playing = false;
    ++_run;
    _onComplete = nullptr;
    Tween::Kill(this);
    return true;
}

void Transition::Play(int times, float delay, std::function<void()> onComplete) {
    // Drops the earlier completion without calling it. This has to come before _onComplete is set,
    // since Stop clears that field.
    if (_playing) Stop(false, false);
    _onComplete = std::move(onComplete);
    // With times 3, runDone counts down to 2, 1 and 0 and starts another run for the first two,
    // which makes three runs in all.
    _timesLeft = times < 0 ? -1 : std::max(times, 1);
    _playing = true;
    startRun(delay > 0 ? delay : 0);
}

// Sets up the whole run at once; the order in time comes from the delays, not from the order of
// _items. The lambdas hold weak pointers, so a running tween keeps neither transition nor target
// alive.
void Transition::startRun(float delay) {
    const unsigned run = ++_run;
    _pending = 0;
    std::weak_ptr<Transition> weak = weak_from_this();
    const tween::Target key = tween::Target::Identity(this);
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const TransitionItem& item = _items[i];
        const float at = delay + item.Time;
        auto target = targetOf(item);
        ++_pending;
        if (tweens(item)) {
            const TransitionItemType type = *item.Type;
            // A tweened item is bound to the child found now, even if it starts much later. An
            // item that is only set looks its target up again in itemReached.
            std::weak_ptr<Object> object = target;
            Tweener t = Tween::ToProperty(item.Start, item.End, componentsOf(type), item.Duration,
                                          [object, type](const TweenValue& v) {
                                              if (auto o = object.lock()) apply(*o, type, v, nullptr);
                                          });
            t.SetDelay(at).SetEase(item.Ease).SetRepeat(item.Repeat, item.Yoyo).SetTarget(key);
            if (!item.Label.empty())
                t.OnUpdate([weak, run, label = item.Label](Tweener self) {
                    self.OnUpdate(nullptr);  // once, when the tween starts
                    if (auto s = weak.lock(); s && s->_run == run && s->_playing && !s->abandoned()) s->callHook(label);
                });
            t.OnComplete([weak, run](Tweener) {
                if (auto s = weak.lock()) s->itemDone(run);
            });
            // Without a delay the start value is written now, so the target does not show its old
            // state until the tweens next update.
            if (at <= 0 && target) apply(*target, type, item.Start, nullptr);
        } else {
            // A value due at once is written here and again by itemReached when the delay
            // completes; the label's hook waits for that second step.
            if (at <= 0 && item.Type && target) apply(*target, *item.Type, item.Value, &item);
            Tween::Delay(at).SetTarget(key).OnComplete([weak, i, run](Tweener) {
                if (auto s = weak.lock()) s->itemReached(i, run);
            });
        }
    }
    // With no items nothing would ever count down, so a single delay takes their place and the
    // completion comes from its callback.
    if (_items.empty()) {
        ++_pending;
        Tween::Delay(delay).SetTarget(key).OnComplete([weak, run](Tweener) {
            if (auto s = weak.lock()) s->itemDone(run);
        });
    }
}

void Transition::itemReached(std::size_t index, unsigned run) {
    // The index is tested because ClearItems can shorten the list during a run.
    if (run != _run || !_playing || index >= _items.size() || abandoned()) return;
    const TransitionItem& item = _items[index];
    if (item.Type)
        if (auto target = targetOf(item)) apply(*target, *item.Type, item.Value, &item);
    if (!item.Label.empty()) {
        callHook(item.Label);
        if (run != _run) return;  // the hook stopped or played it again
    }
    itemDone(run);
}

void Transition::itemDone(unsigned run) {
    if (run != _run || !_playing) return;
    if (--_pending > 0) return;
    runDone();
}

void Transition::runDone() {
    if (abandoned()) return;
    // The sign is tested first, so an endless transition never decrements its -1. The delay given
    // to Play applies to the first run only.
    if (_timesLeft < 0 || --_timesLeft > 0) {
        startRun(0);
        return;
    }
    _playing = false;
    // Moved out before the call, so a completion that calls Play again can store a new one, which
    // then stays in place.
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
}

void Transition::callHook(const std::string& label) {
    auto it = _hooks.find(label);
    if (it == _hooks.end() || !it->second) return;
    auto hook = it->second;  // it may replace itself
    hook();
}

void Transition::Stop(bool setToComplete, bool processCallback) {
    if (!_playing) return;
    auto self = weak_from_this().lock();  // the completion may drop the last other holder
    _playing = false;
    // Makes the callbacks of the stopped run return early, even one that is under way, such as
    // itemReached when its hook called Stop.
    ++_run;
    Tween::Kill(this);
    if (setToComplete)
        for (const auto& item : _items)
            if (item.Type)
                if (auto target = targetOf(item)) apply(*target, *item.Type, finalValue(item), &item);
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    if (processCallback && done) done();
}

void Transition::SetHook(const std::string& label, std::function<void()> callback) {
    if (callback) _hooks[label] = std::move(callback);
    else _hooks.erase(label);
}

void Transition::SetAutoPlay(bool autoPlay, int times, float delay) {
    _autoPlay = autoPlay;
    _autoPlayTimes = times;
    _autoPlayDelay = delay > 0 ? delay : 0;
    // Turning auto-play off neither stops a run nor removes the stage handlers; they test
    // _autoPlay each time they are called.
    if (_autoPlay) watchStage();
}

void Transition::watchStage() {
    auto owner = _owner.lock();
    if (!owner || _watching) return;
    _watching = true;
    std::weak_ptr<Transition> weak = weak_from_this();
    owner->OnAddedToStage().Add([weak](EventContext&) {
        if (auto s = weak.lock(); s && s->_autoPlay) s->Play(s->_autoPlayTimes, s->_autoPlayDelay);
    });
    owner->OnRemovedFromStage().Add([weak](EventContext&) {
        if (auto s = weak.lock(); s && s->_autoPlay) s->Stop(false, false);
    });
    // An owner already on the stage has had its event, so the first run starts here.
    if (owner->OnStage() && !_playing) Play(_autoPlayTimes, _autoPlayDelay);
}

void Transition::SetupBeforeAdd(const json& d) {
    _name = json_fields::Text(d, "name", _name);
    _autoPlay = json_fields::Flag(d, "autoPlay", false);
    _autoPlayTimes = static_cast<int>(json_fields::Number(d, "autoPlayTimes", 1));
    _autoPlayDelay = std::max(0.0f, json_fields::Number(d, "autoPlayDelay", 0));
    _items.clear();
    auto items = d.find("items");
    if (items == d.end() || !items->is_array()) return;
    for (const json& e : *items) {
        if (!e.is_object()) continue;
        TransitionItem item;
        item.Time = std::max(0.0f, json_fields::Number(e, "time", 0));
        item.Label = json_fields::Text(e, "label", "");
        item.Target = json_fields::Text(e, "target", "");
        // Read before start, end and value, because readValue needs the type to tell a colour from
        // a text.
        if (auto t = e.find("type"); t != e.end() && t->is_string()) item.Type = typeByName(t->get<std::string>());
        item.Duration = std::max(0.0f, json_fields::Number(e, "duration", 0));
        item.Ease = EaseByName(json_fields::Text(e, "ease", "quadOut"));
        item.Repeat = static_cast<int>(json_fields::Number(e, "repeat", 0));
        item.Yoyo = json_fields::Flag(e, "yoyo", false);
        if (auto v = e.find("start"); v != e.end()) item.Start = readValue(*v, item.Type, nullptr);
        if (auto v = e.find("end"); v != e.end()) item.End = readValue(*v, item.Type, nullptr);
        if (auto v = e.find("value"); v != e.end()) {
            item.Value = readValue(*v, item.Type, &item.Text);
            if (item.Type == TransitionItemType::Animation && v->is_object()) {
                auto& a = item.Animation;
                if (auto f = v->find("playing"); f != v->end() && f->is_boolean()) a.Playing = f->get<bool>();
                if (auto f = v->find("loop"); f != v->end() && f->is_boolean()) a.Loop = f->get<bool>();
                if (auto f = v->find("frame"); f != v->end() && f->is_number_integer()) a.Frame = f->get<int>();
                if (auto f = v->find("animation"); f != v->end() && f->is_string()) a.Name = f->get<std::string>();
            }
        }
        _items.push_back(std::move(item));
    }
}

void Transition::SetupAfterAdd(const json& d) {
    (void)d;
    // Left until now because watchStage may call Play at once, and startRun would not find
    // children that do not exist yet.
    if (_autoPlay) watchStage();
}

}  // namespace ui

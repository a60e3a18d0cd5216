#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "runtime/engine/color.h"
#include "runtime/engine/vector.h"
#include "runtime/tween/ease.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/tweener.h"

namespace ui {

class Component;
class Controller;
class Object;

// The properties gears drive; an object has at most one gear of each.
enum class GearIndex : int {
    Display = 0,
    Position = 1,
    Size = 2,
    Look = 3,
    Color = 4,
    Animation = 5,
    Text = 6,
    Icon = 7,
    SecondDisplay = 8,
    FontSize = 9,
};
inline constexpr int GearCount = 10;

// How a gear moves to a page's value: at once, or tweened.
struct GearTweenSettings {
    bool Tween = false;
    tween::Ease Ease = tween::Ease::OutQuad;
    float Duration = 0.3f;
    float Delay = 0;
};

// Ties a property of its owner to the pages of a controller. When the controller's page changes,
// the gear gives the owner the page's value, or its default on pages without one. A value the owner
// was given on a page by anything but the gear is kept for that page when the page changes. The
// owner holds its gears; a gear without a controller leaves the owner alone.
class Gear {
public:
    Gear(Object& owner, GearIndex index) : _owner(&owner), _index(index) {}
    virtual ~Gear();
    Gear(const Gear&) = delete;
    Gear& operator=(const Gear&) = delete;

    GearIndex Index() const { return _index; }
    Object& Owner() const { return *_owner; }
    // The owner, and the tween settings, as handles that keep the owner alive.
    std::shared_ptr<Object> OwnerHandle() const;
    std::shared_ptr<GearTweenSettings> TweenSettingsHandle();

    std::shared_ptr<Controller> GetController() const { return _controller.lock(); }
    // A new controller forgets every page's value, takes the owner's values as the default, and
    // applies the page shown. Nothing changes once the owner is disposed.
    void SetController(const std::shared_ptr<Controller>& controller);

    // Only the position, size, look and colour gears tween.
    virtual bool CanTween() const { return false; }
    GearTweenSettings& TweenSettings() { return _tween; }
    // Applying or tweening: the owner's changes now are the gear's own.
    bool Locked() const { return _locked > 0 || Tweening(); }
    virtual bool Tweening() const { return false; }

    // Gives the owner the value of the controller's page.
    virtual void Apply() = 0;
    // Keeps the owner's current value for the controller's page.
    virtual void UpdateState() = 0;

    // From a checked gear description: "pages", "values", "default", "tween", "ease", "duration",
    // "delay" (and what a kind adds). The controller was set before.
    void Setup(const nlohmann::json& description);

protected:
    friend class GearSet;

    // The owner's values become the default and the pages forget theirs.
    virtual void init() = 0;
    virtual void addPage(const std::string& pageId, const nlohmann::json& value) = 0;
    virtual void setDefault(const nlohmann::json& value) = 0;
    virtual void setupExtra(const nlohmann::json& description) { (void)description; }
    // The page changed (from the controller): keep what the owner was given, then apply.
    virtual void pageChanged();
    // Whether a page change applies with a tween now.
    bool shouldTween() const;
    std::string selectedPageId() const;

    // Lets go of the controller and stops any tween; the owner is being disposed.
    virtual void release();

    // Counts nested applies.
    struct Lock {
        explicit Lock(Gear& g) : gear(g) { ++gear._locked; }
        ~Lock() { --gear._locked; }
        Gear& gear;
    };

    Object* _owner;
    GearIndex _index;
    std::weak_ptr<Controller> _controller;
    int _hook = 0;
    GearTweenSettings _tween;
    int _locked = 0;
    bool _changing = false;  // applying for a page change of the controller
};

// Shows its owner on the listed pages only (no controller: always).
class DisplayGear : public Gear {
public:
    explicit DisplayGear(Object& owner, GearIndex index = GearIndex::Display) : Gear(owner, index) {}

    // Page ids.
    std::vector<std::string> Pages;
    // The owner shows on the page the controller shows now.
    bool Connected() const;
    int PageCount() const { return static_cast<int>(Pages.size()); }

    void Apply() override;
    void UpdateState() override {}

protected:
    void init() override { Pages.clear(); }
    void addPage(const std::string& pageId, const nlohmann::json&) override { Pages.push_back(pageId); }
    void setDefault(const nlohmann::json&) override {}
    void pageChanged() override { Apply(); }
};

// A second display condition from another controller, joined to the first's by and or or.
class SecondDisplayGear : public DisplayGear {
public:
    enum class Join : int { And = 0, Or = 1 };
    explicit SecondDisplayGear(Object& owner) : DisplayGear(owner, GearIndex::SecondDisplay) {}

    Join Condition = Join::And;
    // The first gear's answer joined with this one's.
    bool Evaluate(bool first) const;

protected:
    void setupExtra(const nlohmann::json& description) override;
};

// Gears of one value per page. Kinds give how the owner's value is read and written, and, for
// those that tween, how it goes through a tween's four numbers.
template <class V>
class ValueGear : public Gear {
public:
    using Value = V;
    using Gear::Gear;
    ~ValueGear() override { stopTween(); }

    // A page's value (page id); the default when the page has none.
    V GetValue(const std::string& pageId) const {
        auto it = _values.find(pageId);
        return it != _values.end() ? it->second : _default;
    }
    void SetValue(const std::string& pageId, V value) { _values[pageId] = std::move(value); }
    bool HasValue(const std::string& pageId) const { return _values.count(pageId) > 0; }
    const V& Default() const { return _default; }
    void SetDefault(V value) { _default = std::move(value); }

    bool Tweening() const override { return !_tweener.IsNull() && _tweener.IsActive(); }

    void Apply() override {
        const V target = GetValue(selectedPageId());
        if (CanTween() && shouldTween()) {
            if (Tweening() && _tweenEnd == target) return;
            stopTween();
            const V from = read();
            if (!(from == target)) {
                startTween(from, target);
                _applied = target;
                _appliedPage = selectedPageId();
                return;
            }
        } else {
            stopTween();
        }
        Lock lock(*this);
        write(target);
        _applied = target;
        _appliedPage = selectedPageId();
    }

    void UpdateState() override {
        if (Locked()) return;
        auto c = GetController();
        if (!c || c->SelectedIndex() < 0) return;
        _values[selectedPageId()] = read();
    }

protected:
    virtual V read() const = 0;
    virtual void write(const V& value) = 0;
    // A value from its checked description, over the owner's current one (kinds with parts).
    virtual V parse(const nlohmann::json& value) const = 0;
    virtual TweenValue toTween(const V&) const { return {}; }
    virtual V fromTween(const TweenValue& t, const V& end) const {
        (void)t;
        return end;
    }
    virtual int tweenComponents() const { return 1; }

    void init() override {
        stopTween();
        _values.clear();
        _default = read();
        _applied = _default;
        _appliedPage = selectedPageId();
    }
    void addPage(const std::string& pageId, const nlohmann::json& value) override { _values[pageId] = parse(value); }
    void setDefault(const nlohmann::json& value) override { _default = parse(value); }

    void pageChanged() override {
        // What the owner was given on the page it leaves, by anything but this gear, stays there.
        if (!Locked() && !_appliedPage.empty() && !(read() == _applied)) _values[_appliedPage] = read();
        Apply();
    }
    void release() override {
        stopTween();
        Gear::release();
    }

private:
    void stopTween() {
        if (!_tweener.IsNull()) {
            auto t = _tweener;
            _tweener = {};
            t.Kill(false);
        }
    }
    void startTween(const V& from, const V& to);

    std::map<std::string, V> _values;
    V _default{};
    V _applied{};
    std::string _appliedPage;
    Tweener _tweener;
    V _tweenEnd{};
};

// What the look gear ties.
struct GearLook {
    float Alpha = 1;
    float Rotation = 0;
    bool Grayed = false;
    bool Touchable = true;
    bool operator==(const GearLook&) const = default;
};

// What the animation gear ties: a loader's or movie clip's playing state and frame, and a 3D
// loader's animation name.
struct GearAnimationState {
    bool Playing = true;
    int Frame = 0;
    std::string Animation;
    bool operator==(const GearAnimationState&) const = default;
};

class PositionGear : public ValueGear<engine::Vector2> {
public:
    explicit PositionGear(Object& owner) : ValueGear(owner, GearIndex::Position) {}
    bool CanTween() const override { return true; }

protected:
    engine::Vector2 read() const override;
    void write(const engine::Vector2& v) override;
    engine::Vector2 parse(const nlohmann::json& value) const override;
    TweenValue toTween(const engine::Vector2& v) const override { return TweenValue::Of(v); }
    engine::Vector2 fromTween(const TweenValue& t, const engine::Vector2&) const override { return t.Vec2(); }
    int tweenComponents() const override { return 2; }
};

class SizeGear : public ValueGear<engine::Vector2> {
public:
    explicit SizeGear(Object& owner) : ValueGear(owner, GearIndex::Size) {}
    bool CanTween() const override { return true; }

protected:
    engine::Vector2 read() const override;
    void write(const engine::Vector2& v) override;
    engine::Vector2 parse(const nlohmann::json& value) const override;
    TweenValue toTween(const engine::Vector2& v) const override { return TweenValue::Of(v); }
    engine::Vector2 fromTween(const TweenValue& t, const engine::Vector2&) const override { return t.Vec2(); }
    int tweenComponents() const override { return 2; }
};

// Alpha and rotation tween; grayed and touchable are set at the start.
class LookGear : public ValueGear<GearLook> {
public:
    explicit LookGear(Object& owner) : ValueGear(owner, GearIndex::Look) {}
    bool CanTween() const override { return true; }

protected:
    GearLook read() const override;
    void write(const GearLook& v) override;
    GearLook parse(const nlohmann::json& value) const override;
    TweenValue toTween(const GearLook& v) const override { return {v.Alpha, v.Rotation, 0, 0}; }
    GearLook fromTween(const TweenValue& t, const GearLook& end) const override {
        return {t.x, t.y, end.Grayed, end.Touchable};
    }
    int tweenComponents() const override { return 2; }
};

// Images, graphs, text fields and loaders; other owners keep no colour.
class ColorGear : public ValueGear<engine::Color> {
public:
    explicit ColorGear(Object& owner) : ValueGear(owner, GearIndex::Color) {}
    bool CanTween() const override { return true; }

protected:
    engine::Color read() const override;
    void write(const engine::Color& v) override;
    engine::Color parse(const nlohmann::json& value) const override;
    TweenValue toTween(const engine::Color& v) const override { return TweenValue::Of(v); }
    engine::Color fromTween(const TweenValue& t, const engine::Color&) const override { return t.AsColor(); }
    int tweenComponents() const override { return 4; }
};

// Loaders and 3D loaders (playing, frame; a 3D loader's animation name too).
class AnimationGear : public ValueGear<GearAnimationState> {
public:
    explicit AnimationGear(Object& owner) : ValueGear(owner, GearIndex::Animation) {}

protected:
    GearAnimationState read() const override;
    void write(const GearAnimationState& v) override;
    GearAnimationState parse(const nlohmann::json& value) const override;
};

// Text fields' text and buttons' titles.
class TextGear : public ValueGear<std::string> {
public:
    explicit TextGear(Object& owner) : ValueGear(owner, GearIndex::Text) {}

protected:
    std::string read() const override;
    void write(const std::string& v) override;
    std::string parse(const nlohmann::json& value) const override;
};

// Loaders' urls and buttons' icons.
class IconGear : public ValueGear<std::string> {
public:
    explicit IconGear(Object& owner) : ValueGear(owner, GearIndex::Icon) {}

protected:
    std::string read() const override;
    void write(const std::string& v) override;
    std::string parse(const nlohmann::json& value) const override;
};

// Text fields' font size.
class FontSizeGear : public ValueGear<int> {
public:
    explicit FontSizeGear(Object& owner) : ValueGear(owner, GearIndex::FontSize) {}

protected:
    int read() const override;
    void write(const int& v) override;
    int parse(const nlohmann::json& value) const override;
};

// An object's gears, one of each kind at most, and what they decide together.
class GearSet {
public:
    explicit GearSet(Object& owner) : _owner(owner) {}

    Gear* Get(GearIndex index) const { return _gears[static_cast<std::size_t>(index)].get(); }
    // The gear of that kind, made when missing.
    Gear& Make(GearIndex index);
    // Whether the display gears let the owner show.
    bool Shows() const;
    // The display gears changed their answer.
    void DisplayChanged();
    // The owner is being disposed: every gear lets go of its controller and tween.
    void Release();
    // Builds the gears of a child from its checked description; controllers are the parent's.
    void Setup(const nlohmann::json& gears, const Component& parent);

    // Description names of the kinds ("display", "xy", ...); -1 for an unknown name.
    static int IndexOf(std::string_view kindName);

private:
    Object& _owner;
    std::array<std::unique_ptr<Gear>, GearCount> _gears;
};

}  // namespace ui

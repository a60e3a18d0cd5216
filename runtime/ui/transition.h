#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "runtime/tween/ease.h"
#include "runtime/ui/tween_value.h"

namespace ui {

class Component;
class Object;

enum class TransitionItemType { XY, Size, Scale, Pivot, Alpha, Rotation, Color, Visible, Text, Animation };

// One step of a transition: at `Time` seconds after the start of a run, on a child of the owner (by
// name; empty: the owner itself), either a tween from Start to End over Duration seconds or the
// value set at once. An item without a type is a label only. Pairs use x and y, numbers x, colours
// all four, visibility x != 0. An animation item sets what it names on a loader (playing, frame) or
// a 3D loader (also its animation and loop).
struct TransitionItem {
    struct AnimationValue {
        std::optional<bool> Playing, Loop;
        std::optional<int> Frame;
        std::optional<std::string> Name;
    };

    float Time = 0;
    std::string Label;
    std::string Target;
    std::optional<TransitionItemType> Type;
    float Duration = 0;
    tween::Ease Ease = tween::Ease::OutQuad;
    int Repeat = 0;
    bool Yoyo = false;
    TweenValue Start, End, Value;
    std::string Text;
    AnimationValue Animation;
};

// Items over time on a component's children, played on the UI tweens. A run ends when its last
// item does; the completion runs after the last run, from a frame update. Hooks run when the run
// reaches an item with their label. Playing again restarts; a transition whose owner is disposed
// stops without completing.
class Transition : public std::enable_shared_from_this<Transition> {
public:
    Transition() = default;
    ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::shared_ptr<Component> Owner() const { return _owner.lock(); }
    void SetOwner(const std::shared_ptr<Component>& owner) {
        _owner = owner;
        _hadOwner = owner != nullptr;
    }

    const std::vector<TransitionItem>& Items() const { return _items; }
    void AddItem(TransitionItem item);
    void ClearItems();
    // One run: the end of the item that ends last.
    float TotalDuration() const;

    // Runs `times` times (-1: for ever; 0 and below count as 1) after `delay` seconds, then calls
    // `onComplete`.
    void Play(int times = 1, float delay = 0, std::function<void()> onComplete = nullptr);
    // Stops where it stands, or with `setToComplete` shows every item's final value; the completion
    // runs only with `processCallback`.
    void Stop(bool setToComplete = true, bool processCallback = false);
    bool Playing() const { return _playing; }

    // Null removes the hook.
    void SetHook(const std::string& label, std::function<void()> callback);
    void ClearHooks() { _hooks.clear(); }

    // Plays (times, delay) whenever the owner is added to the stage, stops when it leaves.
    bool AutoPlay() const { return _autoPlay; }
    void SetAutoPlay(bool autoPlay, int times = 1, float delay = 0);
    int AutoPlayTimes() const { return _autoPlayTimes; }
    float AutoPlayDelay() const { return _autoPlayDelay; }

    // From a component's description: "name", "autoPlay", "autoPlayTimes", "autoPlayDelay" and
    // "items"; the description was checked whole before.
    void SetupBeforeAdd(const nlohmann::json& description);
    // Once the owner's children exist: auto-play follows the owner on and off the stage.
    void SetupAfterAdd(const nlohmann::json& description);

private:
    std::shared_ptr<Object> targetOf(const TransitionItem& item) const;
    void startRun(float delay);
    void itemReached(std::size_t index, unsigned run);
    void itemDone(unsigned run);
    void runDone();
    void callHook(const std::string& label);
    void watchStage();
    bool ownerGone() const;
    // Ends a run whose owner went: nothing more is written or called.
    bool abandoned();

    std::string _name;
    std::weak_ptr<Component> _owner;
    std::vector<TransitionItem> _items;
    std::map<std::string, std::function<void()>> _hooks;
    std::function<void()> _onComplete;
    bool _playing = false;
    int _timesLeft = 0;  // -1: for ever
    unsigned _run = 0;   // moves on at every run and stop: callbacks of an older run do nothing
    int _pending = 0;
    bool _autoPlay = false;
    int _autoPlayTimes = 1;
    float _autoPlayDelay = 0;
    bool _watching = false;
    bool _hadOwner = false;
};

}  // namespace ui

/*
 * Carries UI events from native listeners to script functions and back. A script function is
 * stored in a listener inside a UiScriptHandler; when the event fires, the handler copies it into
 * a UiEventContext, calls the function with that copy and then transfers the copy's flags to the
 * live event. Removal relies on the same wrapper type, which marks a callback as a script's and
 * keeps the function to compare. Conv<std::any> turns untyped data into script values and back,
 * and the wrap structs publish contexts, dispatchers, listeners and input events.
 */
#pragma once

// Bindings of the UI toolkit's events: the dispatcher, its listeners, the context a script handler
// gets and the input event. Script handlers are added and removed by the function itself.

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "bindings/game/scene/ui_game_ex_entries.h"
#include "runtime/script/binding.h"
#include "runtime/ui/events.h"
#include "runtime/ui/object.h"
#include "runtime/ui/drag_drop_manager.h"
#include "runtime/ui/stage.h"

namespace script {

// An object's data, or an event's: whatever value a script stored, given back as it was; a text or
// a UI object the host stored.
template <>
struct Conv<std::any> {
    static constexpr uint32_t Mask = Any;
    static bool Test(ScriptEnv&, JS::HandleValue) { return true; }
    // Null and undefined both become an empty any instead of a Variant holding null, so native
    // code can test has_value; Push later gives either back as null.
    static std::any Read(ScriptEnv& env, JS::HandleValue v) {
        if (v.isNullOrUndefined()) return {};
        return Conv<Variant>::Read(env, v);
    }
    // The pointer form of any_cast matches the exact stored type and gives null otherwise. An any
    // holding the int 5, or a shared_ptr to a class derived from ui::Object, therefore fails all
    // three tests and reaches the script as null; the result is still true, since that doesn't
    // count as a failed conversion.
    static bool Push(ScriptEnv& env, const std::any& value, JS::MutableHandleValue out) {
        if (auto* v = std::any_cast<Variant>(&value)) return Conv<Variant>::Push(env, *v, out);
        if (auto* s = std::any_cast<std::string>(&value)) return PushString(env.Context(), *s, out);
        if (auto* o = std::any_cast<std::shared_ptr<ui::Object>>(&value)) return Conv<std::shared_ptr<ui::Object>>::Push(env, *o, out);
        out.setNull();
        return true;
    }
};

}  // namespace script

namespace ScriptBindings {

// What a script handler is given: a copy of the event that outlives the call safely (the objects
// behind it are held weakly); stopping, preventing and capturing reach the event when it returns.
class UiEventContext {
public:
    explicit UiEventContext(const ui::EventContext& c)
        : _type(c.Type()), _sender(weakOf(c.Sender())), _initiator(weakOf(c.Initiator())),
          _senderIsStage(isStage(c.Sender())), _initiatorIsStage(isStage(c.Initiator())),
          _hasInput(c.GetInputEvent() != nullptr), _input(_hasInput ? *c.GetInputEvent() : ui::InputEvent{}) {
        // Data a script can be given: a UI object the event carries as both initiator and data (a
        // list's clicked item), or the value a drag carried to its drop.
        auto* initiator = dynamic_cast<ui::Object*>(c.Initiator());
        // Data is an untyped pointer, so its type has to be known by other means. Here the address
        // tells it: if it equals the initiator's, it is that ui::Object, and the cast to
        // ui::Object comes first because a base part may sit at another address. In the branches
        // below the event type tells it: a DropEvent must carry a std::any and a ClickLink a
        // std::string. Other data isn't copied and the script sees null.
        if (c.Data && initiator && c.Data.get() == static_cast<void*>(initiator)) _data = initiator->weak_from_this();
        else if (c.Data && c.Type() == ui::DragDropManager::DropEvent) _value = *static_cast<const std::any*>(c.Data.get());
        // A rich text's clicked link: its href.
        else if (c.Data && c.Type() == ui::EventTextTypes::ClickLink) _value = *static_cast<const std::string*>(c.Data.get());
    }

    const std::string& Type() const { return _type; }
    std::shared_ptr<ui::EventDispatcher> Sender() const { return resolve(_sender, _senderIsStage); }
    std::shared_ptr<ui::EventDispatcher> Initiator() const { return resolve(_initiator, _initiatorIsStage); }
    // Null unless the event carries a UI object or a dropped value.
    std::any Data() const {
        // At most one of the two is set, so if the object has died meanwhile this falls through to
        // an empty _value and gives null.
        if (auto o = _data.lock()) return o;
        return _value;
    }
    // Null for events without input.
    std::shared_ptr<ui::InputEvent> InputEvent() const {
        // Each read makes a new copy, so two reads are not the same object and nothing done to one
        // reaches the event.
        return _hasInput ? std::make_shared<ui::InputEvent>(_input) : nullptr;
    }
    // These three only record the wish; the live event learns of it in ApplyTo, right after the
    // handler returns. Called later, from a context the script kept, they change nothing but the
    // copy.
    void StopPropagation() { _stopped = true; }
    void PreventDefault() { _prevented = true; }
    void CaptureTouch() { _capture = true; }
    bool IsDefaultPrevented() const { return _prevented; }

    // Flags are passed on only when raised, so a handler cannot undo what an earlier one asked of
    // the event.
    void ApplyTo(ui::EventContext& c) const {
        if (_stopped) c.StopPropagation();
        if (_prevented) c.PreventDefault();
        if (_capture) c.CaptureTouch();
    }

private:
    static bool isStage(const ui::EventDispatcher* d) {
        return d && ui::Stage::HasInstance() && d == &ui::Stage::Instance();
    }
    static std::weak_ptr<ui::EventDispatcher> weakOf(ui::EventDispatcher* d) {
        return d ? d->SharedDispatcher() : nullptr;
    }
    // The stage is looked up afresh and wrapped with an empty owner: the pointer is usable but has
    // a use count of 0 and keeps nothing alive. Other dispatchers come from their weak handle,
    // which gives null once they are destroyed.
    static std::shared_ptr<ui::EventDispatcher> resolve(const std::weak_ptr<ui::EventDispatcher>& w, bool stage) {
        if (stage && ui::Stage::HasInstance()) return {std::shared_ptr<void>(), &ui::Stage::Instance()};
        return w.lock();
    }

    std::string _type;
    std::weak_ptr<ui::EventDispatcher> _sender, _initiator;
    bool _senderIsStage, _initiatorIsStage;
    // Has to stay declared before _input: members are initialised in declaration order and
    // _input's initialiser reads this flag.
    bool _hasInput;
    ui::InputEvent _input;
    std::weak_ptr<ui::Object> _data;
    std::any _value;
    bool _stopped = false, _prevented = false, _capture = false;
};

using UiEventHandler = std::function<void(std::shared_ptr<UiEventContext>)>;

// A script handler among a listener's callbacks; it knows the function it was made from.
struct UiScriptHandler {
    UiEventHandler fn;
    // The copy must exist before the call, and its flags are final only after it. If fn throws,
    // ApplyTo is skipped and the flags don't reach the event. fn is not tested here because the
    // functions below that wrap it leave out an empty one.
    void operator()(ui::EventContext& c) const {
        auto copy = std::make_shared<UiEventContext>(c);
        fn(copy);
        copy->ApplyTo(c);
    }
};

struct UiEventBindingOps {
    // Gives the token that Remove takes, or 0 with nothing added when the script passed null.
    static int Add(ui::EventListener& l, UiEventHandler fn) { return fn ? l.Add(UiScriptHandler{std::move(fn)}) : 0; }
    static int AddCapture(ui::EventListener& l, UiEventHandler fn) {
        return fn ? l.AddCapture(UiScriptHandler{std::move(fn)}) : 0;
    }
    // The number of handlers of that function removed.
    static int Remove(ui::EventListener& l, UiEventHandler fn) {
        // std::function has no comparison between two functions, so the callback is opened with
        // target, which answers only for that exact type. Native callbacks give null and stay; a
        // script handler wrapped in anything but UiScriptHandler would no longer be found.
        return l.RemoveIf([&](const ui::EventCallback& cb) {
            auto* h = cb.target<UiScriptHandler>();
            return h && script::SameDelegate(h->fn, fn);
        });
    }
    static bool RemoveByToken(ui::EventListener& l, int token) { return l.Remove(token); }
    // An empty function is turned into nullptr first; wrapped in a UiScriptHandler it would count
    // as a real callback and throw when called.
    static void Set(ui::EventListener& l, UiEventHandler fn) {
        if (fn) l.Set(UiScriptHandler{std::move(fn)});
        else l.Set(nullptr);
    }
    static void Clear(ui::EventListener& l) { l.Clear(); }
    static bool Call(ui::EventListener& l) { return l.Call(); }
    static bool IsEmpty(ui::EventListener& l) { return l.IsEmpty(); }

    static std::shared_ptr<ui::EventListener> GetListener(ui::EventDispatcher& d, const std::string& type) {
        return d.sharedListener(type);
    }
    static int AddEventListener(ui::EventDispatcher& d, const std::string& type, UiEventHandler fn) {
        return Add(d.Listener(type), std::move(fn));
    }
    static int RemoveEventListener(ui::EventDispatcher& d, const std::string& type, UiEventHandler fn) {
        // Null for a type without a listener, in which case nothing can be removed and the answer
        // is 0.
        auto* l = d.FindListener(type);
        return l ? Remove(*l, std::move(fn)) : 0;
    }
    static bool DispatchEvent(ui::EventDispatcher& d, const std::string& type) { return d.DispatchEvent(type); }
    static bool HasEventListeners(ui::EventDispatcher& d, const std::string& type) { return d.HasListeners(type); }
    static void RemoveEventListeners(ui::EventDispatcher& d) { d.RemoveEventListeners(); }

    static engine::Vector2 Position(const ui::InputEvent& e) { return e.Position(); }
};

// The argument type in UsingActionFunc has to stay that of UiEventHandler, since it declares to
// the environment the signature script functions are converted to.
struct UI_EventContext_Wrap {
    using Class = UiEventContext;
    static constexpr script::FixedString FullName = "UI.EventContext";
    using Constructor = script::NoConstructor;  // handed to handlers
    using G_type = script::Getter<"type", &Class::Type>;
    using G_sender = script::Getter<"sender", &Class::Sender>;
    using G_initiator = script::Getter<"initiator", &Class::Initiator>;
    using G_inputEvent = script::Getter<"inputEvent", &Class::InputEvent>;
    using G_data = script::Getter<"data", &Class::Data>;
    using G_isDefaultPrevented = script::Getter<"isDefaultPrevented", &Class::IsDefaultPrevented>;
    using M_StopPropagation = script::Method<"StopPropagation", script::Fn<&Class::StopPropagation>>;
    using M_PreventDefault = script::Method<"PreventDefault", script::Fn<&Class::PreventDefault>>;
    using M_CaptureTouch = script::Method<"CaptureTouch", script::Fn<&Class::CaptureTouch>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_EventContext_Wrap, Constructor, G_type, G_sender, G_initiator,
                                        G_inputEvent, G_data, G_isDefaultPrevented, M_StopPropagation,
                                        M_PreventDefault, M_CaptureTouch>();
    }
    // The kind of the script handlers.
    static void UsingActionFunc(script::ScriptEnv& env) { env.UsingAction<std::shared_ptr<UiEventContext>>(); }
};

struct UI_EventDispatcher_Wrap {
    using Class = ui::EventDispatcher;
    static constexpr script::FixedString FullName = "UI.EventDispatcher";
    using Constructor = script::NoConstructor;
    using Ops = UiEventBindingOps;
    using M_GetListener = script::Method<"GetListener", script::Fn<&Ops::GetListener>>;
    using M_AddEventListener = script::Method<"AddEventListener", script::Fn<&Ops::AddEventListener>>;
    using M_RemoveEventListener = script::Method<"RemoveEventListener", script::Fn<&Ops::RemoveEventListener>>;
    using M_DispatchEvent = script::Method<"DispatchEvent", script::Fn<&Ops::DispatchEvent>>;
    using M_HasEventListeners = script::Method<"HasEventListeners", script::Fn<&Ops::HasEventListeners>>;
    using M_RemoveEventListeners = script::Method<"RemoveEventListeners", script::Fn<&Ops::RemoveEventListeners>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_EventDispatcher_Wrap, Constructor, M_GetListener, M_AddEventListener,
                                        M_RemoveEventListener, M_DispatchEvent, M_HasEventListeners,
                                        M_RemoveEventListeners>();
    }
};

// Remove has two forms, chosen by the argument: a function gives the number of handlers removed, a
// token gives a bool.
struct UI_EventListener_Wrap {
    using Class = ui::EventListener;
    static constexpr script::FixedString FullName = "UI.EventListener";
    using Constructor = script::NoConstructor;  // each object's own
    using Ops = UiEventBindingOps;
    using G_type = script::Getter<"type", &Class::Type>;
    using G_isEmpty = script::Getter<"isEmpty", &Class::IsEmpty>;
    using M_Add = script::Method<"Add", script::Fn<&Ops::Add>>;
    using M_AddCapture = script::Method<"AddCapture", script::Fn<&Ops::AddCapture>>;
    using M_Remove = script::Method<"Remove", script::Fn<&Ops::Remove>, script::Fn<&Ops::RemoveByToken>>;
    using M_Set = script::Method<"Set", script::Fn<&Ops::Set>>;
    using M_Clear = script::Method<"Clear", script::Fn<&Ops::Clear>>;
    using M_Call = script::Method<"Call", script::Fn<&Ops::Call>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_EventListener_Wrap, Constructor, G_type, G_isEmpty, M_Add, M_AddCapture,
                                        M_Remove, M_Set, M_Clear, M_Call>();
    }
};

// Has getters only, in keeping with the copies UiEventContext hands out. ToUIGame comes ready-made
// from Game_UIGameEx_Entries.
struct UI_InputEvent_Wrap {
    using Class = ui::InputEvent;
    static constexpr script::FixedString FullName = "UI.InputEvent";
    using Constructor = script::NoConstructor;
    using G_x = script::Getter<"x", &Class::x>;
    using G_y = script::Getter<"y", &Class::y>;
    using G_touchId = script::Getter<"touchId", &Class::touchId>;
    using G_clickCount = script::Getter<"clickCount", &Class::clickCount>;
    using G_position = script::Getter<"position", &Class::Position>;
    using M_ToUIGame = Game_UIGameEx_Entries::M_EventToUIGame;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_InputEvent_Wrap, Constructor, G_x, G_y, G_touchId, G_clickCount,
                                        G_position, M_ToUIGame>();
    }
};

}  // namespace ScriptBindings

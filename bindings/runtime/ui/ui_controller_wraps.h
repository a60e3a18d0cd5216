/*
 * Describes controllers, controller actions and transitions to the script engine as compile-time
 * tables. A wrap struct names the native class, its base where it has one, its script name and one
 * alias per member; GetRegisterInfo then packs the aliases into a TypeBindingInfo, so an alias
 * left out of that list compiles but stays invisible to scripts. Entries point at native members
 * directly or, where the signature has to be adapted, at the static functions of
 * UiControllerBindingOps, which keep no state. Scripts build a concrete action, fill its page
 * lists and give it to a controller with AddAction.
 */
#pragma once

// Bindings of the UI toolkit's controllers, their actions and transitions.

#include <functional>
#include <memory>
#include <string>

#include "bindings/runtime/ui/ui_event_wraps.h"
#include "runtime/script/binding.h"
#include "runtime/ui/component.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/transition.h"

namespace ScriptBindings {

struct UiControllerBindingOps {
    // The id is appended as it comes: it is not looked up in a controller nor compared with the
    // ids already there, so adding one twice stores it twice.
    static void AddFromPage(ui::ControllerAction& a, const std::string& id) { a.FromPages.push_back(id); }
    static void AddToPage(ui::ControllerAction& a, const std::string& id) { a.ToPages.push_back(id); }
    // Both lists go together; a script that wants to change just one of them has to fill the other
    // again.
    static void ClearPages(ui::ControllerAction& a) {
        a.FromPages.clear();
        a.ToPages.clear();
    }
    static int ActionCount(ui::Controller& c) { return static_cast<int>(c.Actions().size()); }
    // Hands out a share in the action, so a script may keep it after the controller drops it. An
    // index out of range gives null and not an exception: with 3 actions, 0 to 2 answer, while -1
    // and 3 give null.
    static std::shared_ptr<ui::ControllerAction> GetActionAt(ui::Controller& c, int index) {
        if (index < 0 || index >= static_cast<int>(c.Actions().size())) return nullptr;
        return c.Actions()[static_cast<std::size_t>(index)];
    }
    static int AddPage(ui::Controller& c, const std::string& name) { return c.AddPage(name); }

    // Play0, Play1 and Play3 are the overloads behind the one script method Play, told apart by
    // the arguments of the call. This one leaves everything to the native call without arguments.
    static void Play0(ui::Transition& t) { t.Play(); }
    // A lone callback means one run without delay: Play(done) becomes Play(1, 0, done).
    static void Play1(ui::Transition& t, std::function<void()> done) { t.Play(1, 0, std::move(done)); }
    // The entry gives done a default of nullptr, so Play(2, 0.5) in a script arrives as times 2,
    // delay 0.5 and an empty function.
    static void Play3(ui::Transition& t, int times, float delay, std::function<void()> done) {
        t.Play(times, delay, std::move(done));
    }
};

// The selection can be read and set by index, by page name or by page id. The previous selection,
// the parent and the page count have getters only. Base makes the dispatcher's own script methods,
// such as AddEventListener, apply to a controller as well.
struct UI_Controller_Wrap {
    using Class = ui::Controller;
    using Base = ui::EventDispatcher;
    static constexpr script::FixedString FullName = "UI.Controller";
    using Constructor = script::Constructor<UI_Controller_Wrap, script::Fn<&script::New<Class>>>;
    using Ops = UiControllerBindingOps;
    using P_Name = script::Property<"name", &Class::Name, &Class::SetName>;
    using G_Parent = script::Getter<"parent", &Class::Parent>;
    using P_SelectedIndex = script::Property<"selectedIndex", &Class::SelectedIndex, &Class::SetSelectedIndex>;
    using P_SelectedPage = script::Property<"selectedPage", &Class::SelectedPageName, &Class::SetSelectedPage>;
    using P_SelectedPageId = script::Property<"selectedPageId", &Class::SelectedPageId, &Class::SetSelectedPageId>;
    using G_onChanged = script::Getter<"onChanged", &Class::SharedListener<ui::Controller::ChangedEvent>>;
    using G_PreviousIndex = script::Getter<"previousIndex", &Class::PreviousIndex>;
    using G_PreviousPage = script::Getter<"previousPage", &Class::PreviousPageName>;
    using G_PageCount = script::Getter<"pageCount", &Class::PageCount>;
    using M_AddPage = script::Method<"AddPage", script::Fn<&Ops::AddPage, script::FixedString("")>>;
    using M_RemovePage = script::Method<"RemovePage", script::Fn<&Class::RemovePage>>;
    using M_RemovePageAt = script::Method<"RemovePageAt", script::Fn<&Class::RemovePageAt>>;
    using M_ClearPages = script::Method<"ClearPages", script::Fn<&Class::ClearPages>>;
    using M_GetPageName = script::Method<"GetPageName", script::Fn<&Class::GetPageName>>;
    using M_GetPageId = script::Method<"GetPageId", script::Fn<&Class::GetPageId>>;
    using M_GetPageIdByName = script::Method<"GetPageIdByName", script::Fn<&Class::GetPageIdByName>>;
    using M_GetPageIndexById = script::Method<"GetPageIndexById", script::Fn<&Class::GetPageIndexById>>;
    using M_HasPage = script::Method<"HasPage", script::Fn<&Class::HasPage>>;
    using M_SetSelectedIndexSilently = script::Method<"SetSelectedIndexSilently", script::Fn<&Class::SetSelectedIndexSilently>>;
    using M_AddAction = script::Method<"AddAction", script::Fn<&Class::AddAction>>;
    using M_RemoveAction = script::Method<"RemoveAction", script::Fn<&Class::RemoveAction>>;
    using M_GetActionCount = script::Method<"GetActionCount", script::Fn<&Ops::ActionCount>>;
    using M_GetActionAt = script::Method<"GetActionAt", script::Fn<&Ops::GetActionAt>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_Controller_Wrap, Constructor, P_Name, G_Parent, P_SelectedIndex,
                                        P_SelectedPage, P_SelectedPageId, G_onChanged, G_PreviousIndex, G_PreviousPage, G_PageCount,
                                        M_AddPage, M_RemovePage, M_RemovePageAt, M_ClearPages, M_GetPageName,
                                        M_GetPageId, M_GetPageIdByName, M_GetPageIndexById, M_HasPage,
                                        M_SetSelectedIndexSilently, M_AddAction, M_RemoveAction, M_GetActionCount, M_GetActionAt>();
    }
};

// Scripts meet this type through its concrete kinds below, which name it as Base and so share the
// page methods. The page lists can be extended and emptied from a script but not read back.
struct UI_ControllerAction_Wrap {
    using Class = ui::ControllerAction;
    static constexpr script::FixedString FullName = "UI.ControllerAction";
    using Constructor = script::NoConstructor;  // abstract
    using Ops = UiControllerBindingOps;
    using M_AddFromPage = script::Method<"AddFromPage", script::Fn<&Ops::AddFromPage>>;
    using M_AddToPage = script::Method<"AddToPage", script::Fn<&Ops::AddToPage>>;
    using M_ClearPages = script::Method<"ClearPages", script::Fn<&Ops::ClearPages>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_ControllerAction_Wrap, Constructor, M_AddFromPage, M_AddToPage,
                                        M_ClearPages>();
    }
};

// Settings are bound as fields: a script's write lands in the data member itself, with no setter
// between.
struct UI_PlayTransitionAction_Wrap {
    using Class = ui::PlayTransitionAction;
    using Base = ui::ControllerAction;
    static constexpr script::FixedString FullName = "UI.PlayTransitionAction";
    using Constructor = script::Constructor<UI_PlayTransitionAction_Wrap, script::Fn<&script::New<Class>>>;
    using P_TransitionName = script::Field<"transitionName", &Class::TransitionName>;
    using P_PlayTimes = script::Field<"playTimes", &Class::PlayTimes>;
    using P_Delay = script::Field<"delay", &Class::Delay>;
    using P_StopOnExit = script::Field<"stopOnExit", &Class::StopOnExit>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_PlayTransitionAction_Wrap, Constructor, P_TransitionName, P_PlayTimes,
                                        P_Delay, P_StopOnExit>();
    }
};

// Built without arguments, so a script creates it first and then sets the three fields, besides
// the pages it adds through UI.ControllerAction's methods.
struct UI_ChangePageAction_Wrap {
    using Class = ui::ChangePageAction;
    using Base = ui::ControllerAction;
    static constexpr script::FixedString FullName = "UI.ChangePageAction";
    using Constructor = script::Constructor<UI_ChangePageAction_Wrap, script::Fn<&script::New<Class>>>;
    using P_ObjectName = script::Field<"objectName", &Class::ObjectName>;
    using P_ControllerName = script::Field<"controllerName", &Class::ControllerName>;
    using P_TargetPage = script::Field<"targetPage", &Class::TargetPage>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_ChangePageAction_Wrap, Constructor, P_ObjectName, P_ControllerName,
                                        P_TargetPage>();
    }
};

// Values listed after a function in script::Fn stand in for trailing arguments a call leaves out:
// SetAutoPlay(true) passes 1 and 0.0 for the rest, and Stop() passes true and false. autoPlay
// itself is a getter, so changing it takes SetAutoPlay, which carries the two further values
// along.
struct UI_Transition_Wrap {
    using Class = ui::Transition;
    static constexpr script::FixedString FullName = "UI.Transition";
    using Constructor = script::NoConstructor;  // built with its component
    using Ops = UiControllerBindingOps;
    using P_Name = script::Property<"name", &Class::Name, &Class::SetName>;
    using G_Owner = script::Getter<"owner", &Class::Owner>;
    using G_Playing = script::Getter<"playing", &Class::Playing>;
    using G_TotalDuration = script::Getter<"totalDuration", &Class::TotalDuration>;
    using G_AutoPlay = script::Getter<"autoPlay", &Class::AutoPlay>;
    using M_SetAutoPlay = script::Method<"SetAutoPlay", script::Fn<&Class::SetAutoPlay, 1, 0.0f>>;
    using M_Play = script::Method<"Play", script::Fn<&Ops::Play0>, script::Fn<&Ops::Play1>,
                                  script::Fn<&Ops::Play3, nullptr>>;
    using M_Stop = script::Method<"Stop", script::Fn<&Class::Stop, true, false>>;
    using M_SetHook = script::Method<"SetHook", script::Fn<&Class::SetHook>>;
    using M_ClearHooks = script::Method<"ClearHooks", script::Fn<&Class::ClearHooks>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_Transition_Wrap, Constructor, P_Name, G_Owner, G_Playing, G_TotalDuration,
                                        G_AutoPlay, M_SetAutoPlay, M_Play, M_Stop, M_SetHook, M_ClearHooks>();
    }
};

}  // namespace ScriptBindings

#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "runtime/engine/hook_list.h"
#include "runtime/ui/events.h"

namespace ui {

class Component;
class Controller;

// What a controller does when one of its pages is entered: it runs when the page it goes to is one
// of ToPages (or there are none) and the page it comes from is one of FromPages (or there are none).
// Pages are named by id.
class ControllerAction {
public:
    virtual ~ControllerAction() = default;

    std::vector<std::string> FromPages;
    std::vector<std::string> ToPages;

    // Runs Enter when the change matches, Leave when the controller leaves a page the action entered.
    void Run(Controller& controller, const std::string& previousPageId, const std::string& pageId);

protected:
    virtual void enter(Controller& controller) = 0;
    virtual void leave(Controller& controller) { (void)controller; }

private:
    bool _entered = false;
};

// Plays a transition of the controller's component.
class PlayTransitionAction : public ControllerAction {
public:
    std::string TransitionName;
    int PlayTimes = 1;  // -1: for ever
    float Delay = 0;
    // Leaving the pages stops the transition (where it stands).
    bool StopOnExit = false;

protected:
    void enter(Controller& controller) override;
    void leave(Controller& controller) override;
};

// Stops a transition of the controller's component where it stands.
class StopTransitionAction : public ControllerAction {
public:
    std::string TransitionName;

protected:
    void enter(Controller& controller) override;
};

// Selects a page of another controller: of a child of the controller's component (by name; empty
// means the component itself), by name of controller, by page name.
class ChangePageAction : public ControllerAction {
public:
    std::string ObjectName;
    std::string ControllerName;
    std::string TargetPage;

protected:
    void enter(Controller& controller) override;
};

// Pages of a component, one selected at a time, by index, name or id. Selecting another page
// records the previous one, runs the actions and raises the changed event (in that order). A change
// of the same controller from inside its actions or handlers is applied without running them again,
// so that actions and handlers cannot chase each other for ever.
class Controller : public EventDispatcher, public std::enable_shared_from_this<Controller> {
public:
    Controller() = default;
    // A controller with these pages, the first selected.
    static std::shared_ptr<Controller> Make(std::string name, const std::vector<std::string>& pages);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The component that holds it (null before it is added, or once that is gone).
    std::shared_ptr<Component> Parent() const { return _parent.lock(); }
    void SetParent(const std::shared_ptr<Component>& parent) { _parent = parent; }

    int PageCount() const { return static_cast<int>(_pages.size()); }
    // Appends (or inserts, index clamped) a page and returns its index; the first page is selected.
    int AddPage(std::string name = {});
    int AddPageAt(std::string name, int index);
    void RemovePageAt(int index);
    void RemovePage(const std::string& name);
    void ClearPages();
    // Empty outside the pages.
    std::string GetPageName(int index) const;
    std::string GetPageId(int index) const;
    // -1 when there is no such page.
    int GetPageIndexById(const std::string& id) const;
    int GetPageIndexByName(const std::string& name) const;
    std::string GetPageIdByName(const std::string& name) const;
    bool HasPage(const std::string& name) const { return GetPageIndexByName(name) >= 0; }

    // -1 when there are no pages. Indexes outside the pages are ignored.
    int SelectedIndex() const { return _selected; }
    void SetSelectedIndex(int index);
    std::string SelectedPageName() const { return GetPageName(_selected); }
    void SetSelectedPage(const std::string& name);
    std::string SelectedPageId() const { return GetPageId(_selected); }
    void SetSelectedPageId(const std::string& id);
    // Selects without actions or event (building from a description does this).
    void SetSelectedIndexSilently(int index);
    // The page selected before the last change; -1 before any change.
    int PreviousIndex() const { return _previous; }
    std::string PreviousPageName() const { return GetPageName(_previous); }
    std::string PreviousPageId() const { return GetPageId(_previous); }

    static constexpr char ChangedEvent[] = "onChanged";
    EventListener& OnChanged() { return Listener(ChangedEvent); }

    // Called on every page change, a silent one too, before the actions: the gears tied to the
    // controller follow its pages here. A token for removal.
    int AddPageHook(std::function<void()> hook) { return _pageHooks.Add(std::move(hook)); }
    void RemovePageHook(int token) { _pageHooks.Remove(token); }

    const std::vector<std::shared_ptr<ControllerAction>>& Actions() const { return _actions; }
    void AddAction(std::shared_ptr<ControllerAction> action);
    void RemoveAction(const std::shared_ptr<ControllerAction>& action);

    // From a component's description: "name", "pages" (names), "selected" (index) and "actions";
    // the description was checked whole before.
    void SetupBeforeAdd(const nlohmann::json& description);
    // After the component's children and transitions exist; nothing to do yet.
    void SetupAfterAdd(const nlohmann::json& description) { (void)description; }

    std::shared_ptr<EventDispatcher> SharedDispatcher() override { return shared_from_this(); }

private:
    struct Page {
        std::string id, name;
    };
    void select(int index, bool quietly);

    std::string _name;
    std::weak_ptr<Component> _parent;
    std::vector<Page> _pages;
    std::vector<std::shared_ptr<ControllerAction>> _actions;
    engine::HookList<> _pageHooks;
    int _selected = -1;
    int _previous = -1;
    int _nextId = 0;
    bool _changing = false;
};

}  // namespace ui

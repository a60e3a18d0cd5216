/*
 * Keeps a list of pages with one selected and tells others when that changes. The setters turn a
 * name or id into an index, drop an invalid or unchanged one and end in select, which moves the
 * indexes, calls the page hooks and then, unless the change is silent or nested, runs the actions
 * and raises the event. Actions compare page ids, which stay with a page while indexes shift. They
 * look up their targets by name at each run, so a missing transition or controller makes them do
 * nothing.
 */
#include "runtime/ui/controller.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "runtime/ui/component.h"
#include "runtime/ui/json_fields.h"
#include "runtime/ui/transition.h"

namespace ui {

namespace {

bool listed(const std::vector<std::string>& pages, const std::string& id) {
    return pages.empty() || std::find(pages.begin(), pages.end(), id) != pages.end();
}

// The controller holds its component weakly, so the owner can be gone or disposed by the time an
// action runs; both cases give null, as for an unknown name.
std::shared_ptr<Transition> transitionOf(Controller& c, const std::string& name) {
    auto owner = c.Parent();
    return owner && !owner->IsDisposed() ? owner->GetTransition(name) : nullptr;
}

}  // namespace

void ControllerAction::Run(Controller& controller, const std::string& previousPageId, const std::string& pageId) {
    // Without a previous page its id is empty, and a FromPages list of real page ids then rejects
    // the change.
    const bool matches = listed(FromPages, previousPageId) && listed(ToPages, pageId);
    // A matching change enters again even when the action is already entered, with no leave in
    // between; leave runs once, on the first change that does not match. With ToPages holding only
    // page 1, going 0 to 1, 1 to 2, 2 to 3 gives enter, leave, nothing.
    if (matches) {
        _entered = true;
        enter(controller);
    } else if (_entered) {
        _entered = false;
        leave(controller);
    }
}

void PlayTransitionAction::enter(Controller& controller) {
    if (auto t = transitionOf(controller, TransitionName)) {
        // With StopOnExit a run that is still playing is stopped before the new one starts;
        // without it Play is called on the running transition.
        if (StopOnExit && t->Playing()) t->Stop(true, false);
        t->Play(PlayTimes, Delay, nullptr);
    }
}

void PlayTransitionAction::leave(Controller& controller) {
    if (!StopOnExit) return;
    if (auto t = transitionOf(controller, TransitionName)) t->Stop(false, false);
}

void StopTransitionAction::enter(Controller& controller) {
    if (auto t = transitionOf(controller, TransitionName)) t->Stop(false, false);
}

void ChangePageAction::enter(Controller& controller) {
    auto owner = controller.Parent();
    if (!owner || owner->IsDisposed()) return;
    std::shared_ptr<Component> holder = owner;
    if (!ObjectName.empty()) holder = std::dynamic_pointer_cast<Component>(owner->GetChild(ObjectName));
    if (!holder) return;
    auto target = holder->GetController(ControllerName);
    // Naming this very controller does nothing. Two controllers that select pages of each other
    // come to rest, because the change that returns to the first finds it still changing and runs
    // no actions.
    if (target && target.get() != &controller) target->SetSelectedPage(TargetPage);
}

std::shared_ptr<Controller> Controller::Make(std::string name, const std::vector<std::string>& pages) {
    auto c = std::make_shared<Controller>();
    c->SetName(std::move(name));
    for (const auto& p : pages) c->AddPage(p);
    return c;
}

int Controller::AddPage(std::string name) { return AddPageAt(std::move(name), PageCount()); }

int Controller::AddPageAt(std::string name, int index) {
    // Clamping makes any index usable: with 3 pages, -4 inserts at the front and 9 appends.
    index = std::clamp(index, 0, PageCount());
    // Ids come from a counter that neither removal nor ClearPages sets back, so the id of a
    // removed page is not given to a later one.
    _pages.insert(_pages.begin() + index, Page{std::to_string(_nextId++), std::move(name)});
    // The first page becomes selected without hooks, actions or event.
    if (_selected < 0) _selected = 0;
    else if (index <= _selected) ++_selected;  // the selected page stays selected
    // The previous index follows its page too; -1 stays, since index is at least 0 here.
    if (_previous >= index) ++_previous;
    return index;
}

void Controller::RemovePageAt(int index) {
    if (index < 0 || index >= PageCount()) return;
    _pages.erase(_pages.begin() + index);
    // Both indexes have to be put right for the shortened list before select reads them or hooks
    // see them.
    if (_previous == index) _previous = -1;
    else if (_previous > index) --_previous;
    if (_pages.empty()) {
        _selected = -1;
        return;
    }
    if (_selected == index) {
        _selected = -1;  // the page it leaves is gone: no previous page
        // The page that moved into the gap is taken, or the new last one: of 3 pages, removing
        // selected page 1 selects the old page 2, now at 1, while removing selected page 2 selects
        // page 1. This is a full change, with actions and event.
        select(std::min(index, PageCount() - 1), false);
    }
    else if (_selected > index) --_selected;
}

void Controller::RemovePage(const std::string& name) { RemovePageAt(GetPageIndexByName(name)); }

void Controller::ClearPages() {
    _pages.clear();
    _selected = _previous = -1;
}

std::string Controller::GetPageName(int index) const {
    return index >= 0 && index < PageCount() ? _pages[static_cast<std::size_t>(index)].name : std::string();
}
std::string Controller::GetPageId(int index) const {
    return index >= 0 && index < PageCount() ? _pages[static_cast<std::size_t>(index)].id : std::string();
}
int Controller::GetPageIndexById(const std::string& id) const {
    for (int i = 0; i < PageCount(); ++i)
        if (_pages[static_cast<std::size_t>(i)].id == id) return i;
    return -1;
}
int Controller::GetPageIndexByName(const std::string& name) const {
    for (int i = 0; i < PageCount(); ++i)
        if (_pages[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}
// An unknown name gives index -1, which GetPageId turns into an empty id.
std::string Controller::GetPageIdByName(const std::string& name) const { return GetPageId(GetPageIndexByName(name)); }

void Controller::SetSelectedIndex(int index) {
    if (index < 0 || index >= PageCount() || index == _selected) return;
    select(index, false);
}
void Controller::SetSelectedPage(const std::string& name) { SetSelectedIndex(GetPageIndexByName(name)); }
void Controller::SetSelectedPageId(const std::string& id) { SetSelectedIndex(GetPageIndexById(id)); }
void Controller::SetSelectedIndexSilently(int index) {
    if (index < 0 || index >= PageCount() || index == _selected) return;
    select(index, true);
}

// Expects a valid index that differs from the selected one; the callers check this. A loud change
// also needs the controller to be held by a shared_ptr, or shared_from_this throws.
void Controller::select(int index, bool quietly) {
    _previous = _selected;
    _selected = index;
    // Hooks run before the check below, so whatever follows the pages keeps up with silent and
    // nested changes as well.
    _pageHooks.Call();
    if (quietly || _changing) return;
    auto self = shared_from_this();  // a handler may drop the last other holder
    _changing = true;
    try {
        // Copied before the first action runs, since a nested change moves both indexes; later
        // actions still see the change that started this round.
        const std::string from = PreviousPageId(), to = SelectedPageId();
        auto actions = _actions;  // an action may add or remove actions
        for (auto& a : actions) a->Run(*this, from, to);
        DispatchEvent(ChangedEvent);
    } catch (...) {
        // Left set, the flag would make each later change a quiet one.
        _changing = false;
        throw;
    }
    _changing = false;
}

void Controller::AddAction(std::shared_ptr<ControllerAction> action) {
    if (action) _actions.push_back(std::move(action));
}

void Controller::RemoveAction(const std::shared_ptr<ControllerAction>& action) {
    std::erase(_actions, action);
}

void Controller::SetupBeforeAdd(const nlohmann::json& d) {
    using json = nlohmann::json;
    _name = json_fields::Text(d, "name", _name);
    // The order of the steps matters: pages first, then the selection, then the actions, whose
    // page indexes are turned into the ids given here.
    ClearPages();
    _actions.clear();
    if (auto pages = d.find("pages"); pages != d.end() && pages->is_array())
        for (const json& p : *pages) AddPage(p.is_string() ? p.get<std::string>() : std::string());
    // Adding the pages has already selected page 0, which stays when the index is missing or
    // outside the pages.
    if (auto s = d.find("selected"); s != d.end() && s->is_number_integer()) SetSelectedIndexSilently(s->get<int>());
    // The silent selection recorded page 0 as previous, though no page was really left.
    _previous = -1;
    auto pageIds = [this](const json& a, const char* key) {
        std::vector<std::string> ids;
        if (auto it = a.find(key); it != a.end() && it->is_array())
            for (const json& i : *it)
                if (i.is_number_integer()) ids.push_back(GetPageId(i.get<int>()));
        return ids;
    };
    auto actions = d.find("actions");
    if (actions == d.end() || !actions->is_array()) return;
    for (const json& a : *actions) {
        if (!a.is_object()) continue;
        const std::string type = json_fields::Text(a, "type", "");
        std::shared_ptr<ControllerAction> action;
        if (type == "playTransition") {
            auto p = std::make_shared<PlayTransitionAction>();
            p->TransitionName = json_fields::Text(a, "transition", "");
            p->PlayTimes = static_cast<int>(json_fields::Number(a, "playTimes", 1));
            p->Delay = json_fields::Number(a, "delay", 0);
            p->StopOnExit = json_fields::Flag(a, "stopOnExit", false);
            action = std::move(p);
        } else if (type == "stopTransition") {
            auto p = std::make_shared<StopTransitionAction>();
            p->TransitionName = json_fields::Text(a, "transition", "");
            action = std::move(p);
        } else if (type == "changePage") {
            auto p = std::make_shared<ChangePageAction>();
            p->ObjectName = json_fields::Text(a, "object", "");
            p->ControllerName = json_fields::Text(a, "controller", "");
            p->TargetPage = json_fields::Text(a, "page", "");
            action = std::move(p);
        } else {
            // An unknown type drops this action alone; the ones after it are still read.
            continue;
        }
        action->FromPages = pageIds(a, "fromPage");
        action->ToPages = pageIds(a, "toPage");
        AddAction(std::move(action));
    }
}

}  // namespace ui

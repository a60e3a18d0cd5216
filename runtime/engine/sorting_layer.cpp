/*
 * Holds the ordered list of sorting layers and the ids bound to their names. All changes go
 * through assign, which checks the whole list before it touches the state; lookups then scan the
 * current list. The state builds itself with the default layers on first use.
 */
#include "runtime/engine/sorting_layer.h"

#include <algorithm>
#include <map>

#include "runtime/engine/exception.h"

namespace engine {

namespace {

struct State {
    std::vector<SortingLayer::Entry> list;
    // Every name seen, with its id, so that ids stay with their names across changes of the list.
    std::map<std::string, int, std::less<>> ids{{"Default", 0}};
    int nextId = 1;
};

State& state();

// Works on a local list, so a throw halfway leaves both the list and the remembered ids untouched.
void assign(State& s, const std::vector<std::string>& names) {
    std::vector<SortingLayer::Entry> list;
    for (const auto& name : names) {
        if (name.empty()) throw Exception("a sorting layer needs a name");
        if (std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.Name == name; }))
            throw Exception("the sorting layer \"" + name + "\" is listed twice");
        auto it = s.ids.find(name);
        // -1 marks a name without an id yet; the loop after the last check replaces it.
        list.push_back({it != s.ids.end() ? it->second : -1, name});
    }
    if (std::none_of(list.begin(), list.end(), [](const auto& e) { return e.Name == "Default"; }))
        throw Exception("the sorting layers need the layer \"Default\"");
    // With the default layers holding ids 0, 1 and 2, the names "Grid", "Default", "New" come out
    // as 2, 0 and 3.
    for (auto& e : list)
        if (e.Id < 0) s.ids[e.Name] = e.Id = s.nextId++;
    s.list = std::move(list);
}

State& state() {
    static State s = [] {
        State initial;
        assign(initial, {"Default", "GridIcon", "Grid"});
        return initial;
    }();
    return s;
}

const SortingLayer::Entry* byId(int id) {
    for (const auto& e : state().list)
        if (e.Id == id) return &e;
    return nullptr;
}

}  // namespace

int SortingLayer::NameToID(std::string_view name) {
    for (const auto& e : state().list)
        if (e.Name == name) return e.Id;
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    const Entry* e = byId(id);
    return e ? e->Name : std::string();
}

bool SortingLayer::IsValid(int id) { return byId(id) != nullptr; }

int SortingLayer::GetLayerValueFromID(int id) {
    const auto& list = state().list;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Id == id) return static_cast<int>(i);
    // This recursion ends after one step, since assign refuses a list without "Default", whose id
    // is 0.
    return GetLayerValueFromID(0);
}

std::vector<SortingLayer::Entry> SortingLayer::Layers() { return state().list; }

void SortingLayer::SetLayers(const std::vector<std::string>& names) { assign(state(), names); }

void SortingLayer::Reset() { SetLayers({"Default", "GridIcon", "Grid"}); }

}  // namespace engine

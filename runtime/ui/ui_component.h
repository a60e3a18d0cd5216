#pragma once

#include <cstdint>
#include <string>

namespace ui {

// One element of a retained UI tree. Components of one root are drawn by sorting order, lowest
// first; an invisible one is not drawn at all.
class UIComponent {
public:
    explicit UIComponent(std::string name = {}) : _name(std::move(name)) {}
    UIComponent(const UIComponent&) = delete;
    UIComponent& operator=(const UIComponent&) = delete;

    const std::string& Name() const { return _name; }

    std::int32_t SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(std::int32_t order) { _sortingOrder = order; }

    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }

private:
    std::string _name;
    std::int32_t _sortingOrder = 0;
    bool _visible = true;
};

}  // namespace ui

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/ui/component.h"
#include "runtime/ui/root.h"

namespace ui {

class Controller;
class List;

// A box showing one of its items; a touch on it opens its dropdown, a list of the items shown as a
// popup on the root, and picking one selects it and raises the changed event. Each item has a
// text, and may have a value and an icon. Its "title" and "icon" children show the selected item;
// its "button" controller shows "down" while the dropdown is open and "disabled" while grayed.
// The dropdown is the component its package item names (its "list" child holds the items) or,
// without one, a plain white list as wide as the box.
class ComboBox : public Component {
public:
    static constexpr char ChangedEvent[] = "onChanged";
    // A guard against a script asking for millions.
    static constexpr int MaxItems = 10000;

    ComboBox();

    const std::vector<std::string>& Items() const { return _items; }
    // The selection stays on its index while there is such an item, else moves to the last.
    void SetItems(std::vector<std::string> items);
    const std::vector<std::string>& Values() const { return _values; }
    void SetValues(std::vector<std::string> values);
    const std::vector<std::string>& Icons() const { return _icons; }
    void SetIcons(std::vector<std::string> icons);

    // -1: none. Indexes outside the items select none. Setting it raises no event.
    int SelectedIndex() const { return _selectedIndex; }
    void SetSelectedIndex(int index);
    // The selected item's value; empty when it has none.
    std::string Value() const;
    // Selects the first item of that value; none when no item has it.
    void SetValue(const std::string& value);

    // What the title shows: the selected item's text, or whatever was set since.
    const std::string& Title() const { return _title; }
    void SetTitle(std::string title);
    const std::string& Icon() const { return _icon; }
    void SetIcon(std::string icon);

    // Items the open dropdown shows without scrolling; at least 1.
    int VisibleItemCount() const { return _visibleItemCount; }
    void SetVisibleItemCount(int count);
    PopupDirection Direction() const { return _direction; }
    void SetDirection(PopupDirection direction);

    // The package address of the dropdown component; empty: the plain list.
    const std::string& DropdownUrl() const { return _dropdownUrl; }
    void SetDropdownUrl(std::string url);
    // Made on first use.
    std::shared_ptr<Component> Dropdown();
    List* GetList();

    bool IsDropdownShowing() const;
    void ShowDropdown();
    void HideDropdown();

    EventListener& OnChanged() { return Listener(ChangedEvent); }

    void ConstructFromResource() override;
    void SetupAfterAdd(const nlohmann::json& desc) override;
    // Finds the "title" and "icon" children and the "button" controller.
    void Attach();
    void Dispose() override;

protected:
    void handleGrayedChanged() override;

private:
    void onTouchBegin(EventContext& context);
    void onClickItem(EventContext& context);
    void buildDropdown();
    void prepareDropdown();
    void fillList();
    void applySelection();
    void refreshState();

    std::vector<std::string> _items, _values, _icons;
    int _selectedIndex = -1;
    std::string _title, _icon;
    int _visibleItemCount = 10;
    PopupDirection _direction = PopupDirection::Auto;
    std::string _dropdownUrl;
    std::shared_ptr<Component> _dropdown;
    std::weak_ptr<List> _list;
    bool _listDirty = true;
    std::weak_ptr<Object> _titleObject, _iconObject;
    std::weak_ptr<Controller> _buttonController;
};

}  // namespace ui

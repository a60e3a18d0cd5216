#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "runtime/ui/events.h"
#include "runtime/ui/root.h"

namespace ui {

class Button;
class Component;
class List;
class Object;

// A menu of items shown as a popup on the root: each item has a caption (also its name) and a
// callback run when it is clicked; items can be grayed (not clickable), hidden, checkable with a
// checked state, and separated by lines. Clicking an item closes the menu first; a touch outside
// closes it too. The menu's content is the component its package url names (its "list" child holds
// the items) or, without one, a plain white list. An item's "checked" controller (pages none,
// unchecked, checked) or "checked" child shows its checked state.
class PopupMenu {
public:
    explicit PopupMenu(const std::string& resourceUrl = {});
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;
    ~PopupMenu();

    // A guard against a script adding millions.
    static constexpr int MaxItems = 10000;

    // Null when the menu is full or its item cannot be made.
    std::shared_ptr<Button> AddItem(const std::string& caption, EventCallback callback);
    // The index is clamped to 0..ItemCount.
    std::shared_ptr<Button> AddItemAt(const std::string& caption, int index, EventCallback callback);
    // -1: at the end.
    void AddSeparator(int index = -1);
    // Empty outside the items.
    std::string GetItemName(int index) const;
    // Each does nothing for a name no item has.
    void SetItemText(const std::string& name, const std::string& caption);
    void SetItemVisible(const std::string& name, bool visible);
    void SetItemGrayed(const std::string& name, bool grayed);
    void SetItemCheckable(const std::string& name, bool checkable);
    void SetItemChecked(const std::string& name, bool checked);
    bool IsItemChecked(const std::string& name) const;
    bool RemoveItem(const std::string& name);
    void ClearItems();
    // Items and separators.
    int ItemCount() const;

    const std::shared_ptr<Component>& ContentPane() const { return _contentPane; }
    List* GetList() const;

    // Whether a click on an item closes the menu.
    bool HideOnClickItem = true;

    // Below (or above) the target, or where the content pane stands without one.
    void Show(const Object* target = nullptr, PopupDirection direction = PopupDirection::Auto);
    // At a point of the root.
    void ShowAt(float x, float y);
    void Hide();
    bool IsShowing() const;

private:
    struct Entry {
        EventCallback callback;
        bool checkable = false;
        bool checked = false;
    };
    std::shared_ptr<Object> findItem(const std::string& name) const;
    void showChecked(Object& item, const Entry& entry) const;
    void onClickItem(EventContext& context);
    void fitSize();

    std::shared_ptr<Component> _contentPane;
    std::weak_ptr<List> _list;
    std::unordered_map<const Object*, Entry> _entries;
    float _below = 0;
    bool _plain = false;
};

}  // namespace ui

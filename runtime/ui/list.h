#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ui/component.h"

namespace ui {

enum class ListLayoutType : std::int32_t { SingleColumn = 0, SingleRow = 1, FlowHorizontal = 2, FlowVertical = 3 };
enum class ListSelectionMode : std::int32_t { Single = 0, Multiple = 1, MultipleSingleClick = 2, None = 3 };

// A component whose children are its items, laid out one after another: a single column or row,
// or flowing into rows (horizontal flow) or columns (vertical flow) that wrap at the list's width or
// height, or at a fixed number of columns (rows) when one is set. Items come from the default item
// resource (or another one) through a pool, or are added as objects. Clicking a button item selects
// it as the selection mode says (button items leave their selection to the list) and raises the
// click-item event; the item renderer fills each item whenever `SetNumItems` gives the list its items.
class List : public Component {
public:
    List();

    // The package address of the items made when none is named ("ui://package/item").
    const std::string& DefaultItem() const { return _defaultItem; }
    void SetDefaultItem(std::string url) { _defaultItem = std::move(url); }

    ListLayoutType Layout() const { return _layout; }
    void SetLayout(ListLayoutType layout);
    float LineGap() const { return _lineGap; }
    void SetLineGap(float gap);
    float ColumnGap() const { return _columnGap; }
    void SetColumnGap(float gap);
    // Items per row of a horizontal flow (columns per column of a vertical one); 0: as many as fit.
    int LineItemCount() const { return _lineItemCount; }
    void SetLineItemCount(int count);

    ListSelectionMode SelectionMode() const { return _selectionMode; }
    // Values outside the modes are ignored, as by SetLayout.
    void SetSelectionMode(ListSelectionMode mode) {
        const auto m = static_cast<std::int32_t>(mode);
        if (m >= 0 && m <= 3) _selectionMode = mode;
    }
    // Scroll a selected item into view when selecting by index.
    bool ScrollItemToViewOnClick = true;

    // Called for each item as `SetNumItems` lays them out: (index, item).
    using ItemRenderer = std::function<void(int, Object*)>;
    ItemRenderer ItemRendererCallback;
    // Names the resource of item `index` instead of the default item; empty: the default.
    using ItemProvider = std::function<std::string(int)>;
    ItemProvider ItemProviderCallback;

    // Raised when a touch clicks an item: the item is the event's initiator and its data (a
    // std::shared_ptr<Object>).
    static constexpr char ClickItemEvent[] = "onClickItem";
    EventListener& OnClickItem() { return Listener(ClickItemEvent); }

    // Items from the pool (made from `url`, or the default item); the null pointer when the
    // resource makes nothing.
    std::shared_ptr<Object> GetFromPool(const std::string& url = {});
    void ReturnToPool(const std::shared_ptr<Object>& item);
    std::shared_ptr<Object> AddItemFromPool(const std::string& url = {});
    // Removes items into the pool (they can come back by `GetFromPool`) instead of disposing them.
    void RemoveChildToPoolAt(int index);
    void RemoveChildToPool(const std::shared_ptr<Object>& item);
    void RemoveChildrenToPool(int begin = 0, int end = -1);

    // The number of items; setting it adds or removes items at the end (through the pool) and
    // renders every item from the first with the item renderer.
    int NumItems() const { return NumChildren(); }
    void SetNumItems(int count);

    int SelectedIndex() const;
    // -1 clears the selection.
    void SetSelectedIndex(int index);
    std::vector<int> GetSelection() const;
    void AddSelection(int index, bool scrollItToView = false);
    void RemoveSelection(int index);
    void ClearSelection();
    void SelectAll();
    void SelectReverse();

    // Resizes the list to show `itemCount` items (all with -1) along its layout; never below minSize.
    void ResizeToFit(int itemCount = -1, int minSize = 0);
    void ScrollToView(int index, bool animated = false, bool setFirst = false);
    // The index of the first item the scroll view shows (0 without one).
    int GetFirstChildInView() const;

    // Makes the items of a resource; by default the packages' object factory. For tests and tools.
    using ItemCreator = std::function<std::shared_ptr<Object>(const std::string& url)>;
    void SetItemCreator(ItemCreator creator) { _itemCreator = std::move(creator); }

    // Lays the items out now (it is done after every change; scripts rarely need it).
    void RefreshLayout();

    void SetupBeforeAdd(const nlohmann::json& desc) override;
    void Dispose() override;

protected:
    void handleSizeChanged() override;
    void handleChildBoundsChanged(Object& child) override;
    void handleChildrenChanged() override;

private:
    void onClick(EventContext& context);
    void setItemSelected(Object& item, bool selected);
    bool itemSelected(const Object& item) const;
    void layoutItems();
    std::shared_ptr<Object> createItem(const std::string& url);

    std::string _defaultItem;
    ListLayoutType _layout = ListLayoutType::SingleColumn;
    float _lineGap = 0, _columnGap = 0;
    int _lineItemCount = 0;
    ListSelectionMode _selectionMode = ListSelectionMode::Single;
    int _lastSelectedIndex = -1;
    int _layoutLock = 0;
    std::map<std::string, std::vector<std::shared_ptr<Object>>> _pool;
    // The resource each pooled item was made from.
    std::map<std::weak_ptr<Object>, std::string, std::owner_less<>> _itemUrls;
    ItemCreator _itemCreator;
};

}  // namespace ui

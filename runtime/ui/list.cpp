/*
 * Arranges child items in a column, a row or wrapping lines, recycles them through a pool keyed by
 * resource url, and leaves the selected state in the button items themselves. Changes to layout
 * options, size or children lead to layoutItems, which does nothing while _layoutLock is above
 * zero; bulk operations raise the lock, make their changes, lower it and lay out at the end.
 * GetFromPool records in _itemUrls what each new item was made from, so that ReturnToPool can file
 * it under the same url. Clicks bubble up to onClick, which changes the selection by the mode and
 * then raises the click-item event.
 */
#include "runtime/ui/list.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "runtime/engine/log.h"
#include "runtime/ui/button.h"
#include "runtime/ui/json_fields.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/scroll_pane.h"

namespace ui {

namespace {
// Items a list holds at most: a guard against a script asking for millions.
constexpr int MaxItems = 100000;

// Null for an item that is not a button; such items are never selected.
Button* asButton(Object& item) { return dynamic_cast<Button*>(&item); }
const Button* asButton(const Object& item) { return dynamic_cast<const Button*>(&item); }
}  // namespace

List::List() {
    // Item clicks bubble here after the item's own handlers (a radio item has selected itself).
    OnClick().Add([this](EventContext& c) { onClick(c); });
}

// ---- options ----

void List::SetLayout(ListLayoutType layout) {
    const auto l = static_cast<std::int32_t>(layout);
    // A number cast to the enum from outside its range, such as 4 or -1, is ignored, as
    // layoutItems has no case for it.
    if (IsDisposed() || layout == _layout || l < 0 || l > 3) return;
    _layout = layout;
    layoutItems();
}

void List::SetLineGap(float gap) {
    // NaN or infinity would spread to the position of the items that follow, so the old gap stays.
    // Negative gaps are accepted and pull items together.
    if (IsDisposed() || !std::isfinite(gap)) return;
    _lineGap = gap;
    layoutItems();
}

void List::SetColumnGap(float gap) {
    if (IsDisposed() || !std::isfinite(gap)) return;
    _columnGap = gap;
    layoutItems();
}

void List::SetLineItemCount(int count) {
    if (IsDisposed()) return;
    _lineItemCount = std::max(0, count);
    layoutItems();
}

// ---- pool ----

std::shared_ptr<Object> List::createItem(const std::string& url) {
    // A creator set on the list replaces the factory completely: when it returns null, the factory
    // is not tried.
    auto item = _itemCreator ? _itemCreator(url) : ObjectFactory::CreateObjectFromURL(url);
    if (!item) engine::Log::Warning("list '" + Name() + "': cannot make an item from '" + url + "'");
    return item;
}

// Hands out the item returned last, or makes a new one when the pool has none. The item is not yet
// a child; the caller adds it.
std::shared_ptr<Object> List::GetFromPool(const std::string& url) {
    if (IsDisposed()) return nullptr;
    const std::string& key = url.empty() ? _defaultItem : url;
    if (key.empty()) {
        engine::Log::Warning("list '" + Name() + "' has no default item");
        return nullptr;
    }
    auto& pooled = _pool[key];
    // Items disposed while they waited in the pool are dropped here until a live one turns up.
    while (!pooled.empty()) {
        auto item = pooled.back();
        pooled.pop_back();
        if (item && !item->IsDisposed()) {
            // The item may have been hidden during its last use, and the layout skips hidden
            // items.
            item->SetVisible(true);
            return item;
        }
    }
    auto item = createItem(key);
    if (!item) return nullptr;
    // Entries of items that no longer exist are cleared out whenever a new one is made, so the map
    // does not keep growing. Its keys are ordered by owner, which stays valid after the item has
    // expired.
    std::erase_if(_itemUrls, [](const auto& e) { return e.first.expired(); });
    _itemUrls[item] = key;
    return item;
}

// Only files the item; it does not take it out of its parent. RemoveChildToPoolAt does that first.
void List::ReturnToPool(const std::shared_ptr<Object>& item) {
    if (!item || item->IsDisposed()) return;
    if (IsDisposed()) {
        item->Dispose();
        return;
    }
    // Otherwise the item could come back selected in a different row.
    if (auto* button = asButton(*item)) button->SetSelected(false);
    // An item that did not come from GetFromPool has no entry and is filed under the default item.
    auto url = _itemUrls.find(item);
    _pool[url != _itemUrls.end() ? url->second : _defaultItem].push_back(item);
}

std::shared_ptr<Object> List::AddItemFromPool(const std::string& url) {
    auto item = GetFromPool(url);
    if (item) AddChild(item);
    return item;
}

void List::RemoveChildToPoolAt(int index) {
    if (IsDisposed() || index < 0 || index >= NumChildren()) return;
    // This pointer keeps the item alive between its removal from the list and its filing in the
    // pool.
    auto item = GetChildAt(index);
    RemoveChildAt(index);
    ReturnToPool(item);
}

void List::RemoveChildToPool(const std::shared_ptr<Object>& item) {
    if (!item) return;
    const int index = GetChildIndex(item.get());
    if (index >= 0) RemoveChildToPoolAt(index);
}

void List::RemoveChildrenToPool(int begin, int end) {
    if (IsDisposed()) return;
    const int count = NumChildren();
    // A negative or too large end means the last item: with 5 items, (2, -1) removes 2, 3 and 4.
    if (end < 0 || end >= count) end = count - 1;
    if (begin < 0 || begin > end) return;
    // The lock is a count, so this nests: when SetNumItems calls here, the layout below returns at
    // once and the outer call does it.
    ++_layoutLock;
    // Each removal moves the later items down by one, so the next to go is again at `begin`; `i`
    // only counts the rounds.
    for (int i = end; i >= begin; --i) RemoveChildToPoolAt(begin);
    --_layoutLock;
    layoutItems();
}

void List::SetNumItems(int count) {
    if (IsDisposed()) return;
    if (count < 0) count = 0;
    if (count > MaxItems) {
        engine::Log::Warning("list '" + Name() + "': " + std::to_string(count) + " items asked for, at most " +
                             std::to_string(MaxItems) + " made");
        count = MaxItems;
    }
    // Held while items are added, removed and rendered, so that these changes share the layout at
    // the end.
    ++_layoutLock;
    const int had = NumChildren();
    if (count < had) {
        RemoveChildrenToPool(count, had - 1);
    } else {
        for (int i = had; i < count; ++i) {
            const std::string url = ItemProviderCallback ? ItemProviderCallback(i) : std::string();
            // The provider is outside code and may have disposed the list.
            if (IsDisposed()) break;
            // The first item that cannot be made ends the loop, so the list may hold fewer items
            // than asked for.
            if (!AddItemFromPool(url)) break;
        }
    }
    if (ItemRendererCallback) {
        // The renderer may change the list: read the count again each time.
        for (int i = 0; i < NumChildren() && !IsDisposed(); ++i) ItemRendererCallback(i, GetChildAt(i).get());
    }
    --_layoutLock;
    layoutItems();
}

// ---- children ----

void List::handleChildrenChanged() {
    Component::handleChildrenChanged();
    // The list decides the selection of its button items.
    for (auto& child : Children())
        if (auto* b = asButton(*child)) b->ChangeStateOnClick = false;
    layoutItems();
}

void List::handleChildBoundsChanged(Object& child) {
    Component::handleChildBoundsChanged(child);
    // A changed item shifts those after it. Moves made by layoutItems itself also arrive here and
    // are stopped by the lock.
    layoutItems();
}

void List::Dispose() {
    if (IsDisposed()) return;
    // Pooled items are no longer children, so they are disposed here and not left to the base
    // class.
    for (auto& [key, items] : _pool)
        for (auto& item : items)
            if (item) item->Dispose();
    _pool.clear();
    _itemUrls.clear();
    // Dropping the callbacks also releases whatever they captured.
    ItemRendererCallback = nullptr;
    ItemProviderCallback = nullptr;
    Component::Dispose();
}

// ---- selection ----

bool List::itemSelected(const Object& item) const {
    const Button* b = asButton(item);
    return b && b->Selected();
}

void List::setItemSelected(Object& item, bool selected) {
    if (Button* b = asButton(item)) b->SetSelected(selected);
}

void List::onClick(EventContext& context) {
    // An earlier handler that prevents the default stops both the selection change and the
    // click-item event.
    if (IsDisposed() || context.IsDefaultPrevented()) return;
    // The item is the child of this list that the click started in.
    auto* from = dynamic_cast<Object*>(context.Initiator());
    while (from && from->Parent().get() != this) from = from->Parent().get();
    // The walk up ran out of parents: the click started on the list itself and not in an item.
    if (!from) return;
    Object& item = *from;
    const int index = GetChildIndex(&item);
    if (index < 0) return;
    // The selection changes before the event is raised, so click-item handlers see the new state.
    // Mode None still raises the event.
    switch (_selectionMode) {
    case ListSelectionMode::None: break;
    case ListSelectionMode::Single:
        // The clicked item is left out here, so clicking a selected item again keeps it selected.
        for (int i = 0; i < NumChildren(); ++i)
            if (i != index) setItemSelected(*GetChildAt(i), false);
        setItemSelected(item, true);
        _lastSelectedIndex = index;
        break;
    case ListSelectionMode::Multiple:
    case ListSelectionMode::MultipleSingleClick:
        // Touches have no modifier keys: each click toggles its item.
        setItemSelected(item, !itemSelected(item));
        _lastSelectedIndex = index;
        break;
    }
    EventContext clickItem(ClickItemEvent, &item, context.GetInputEvent());
    // Stored as a void pointer made from a shared_ptr<Object>, so a handler must cast it back to
    // exactly that type.
    clickItem.Data = std::static_pointer_cast<void>(item.shared_from_this());
    DispatchEvent(clickItem);
}

// Asks the items each time. With items 2 and 4 selected the result is 2; GetSelection gives both.
int List::SelectedIndex() const {
    for (int i = 0; i < NumChildren(); ++i)
        if (itemSelected(*GetChildAt(i))) return i;
    return -1;
}

void List::SetSelectedIndex(int index) {
    if (IsDisposed()) return;
    if (index < 0 || index >= NumChildren()) {
        ClearSelection();
        return;
    }
    // In Single mode AddSelection clears the others itself, without switching the target off and
    // on again. In mode None this clears the selection and AddSelection then adds nothing.
    if (_selectionMode != ListSelectionMode::Single) ClearSelection();
    AddSelection(index, false);
}

std::vector<int> List::GetSelection() const {
    std::vector<int> out;
    for (int i = 0; i < NumChildren(); ++i)
        if (itemSelected(*GetChildAt(i))) out.push_back(i);
    return out;
}

void List::AddSelection(int index, bool scrollItToView) {
    if (IsDisposed() || _selectionMode == ListSelectionMode::None || index < 0 || index >= NumChildren()) return;
    // In the multiple modes the index joins what is already selected.
    if (_selectionMode == ListSelectionMode::Single)
        for (int i = 0; i < NumChildren(); ++i)
            if (i != index) setItemSelected(*GetChildAt(i), false);
    setItemSelected(*GetChildAt(index), true);
    _lastSelectedIndex = index;
    if (scrollItToView) ScrollToView(index);
}

void List::RemoveSelection(int index) {
    if (IsDisposed() || index < 0 || index >= NumChildren()) return;
    setItemSelected(*GetChildAt(index), false);
}

void List::ClearSelection() {
    for (int i = 0; i < NumChildren(); ++i) setItemSelected(*GetChildAt(i), false);
}

void List::SelectAll() {
    // Selecting all would break the rule of these modes: one item at most, or none.
    if (_selectionMode == ListSelectionMode::Single || _selectionMode == ListSelectionMode::None) return;
    for (int i = 0; i < NumChildren(); ++i) setItemSelected(*GetChildAt(i), true);
}

void List::SelectReverse() {
    if (_selectionMode == ListSelectionMode::Single || _selectionMode == ListSelectionMode::None) return;
    for (int i = 0; i < NumChildren(); ++i) {
        Object& item = *GetChildAt(i);
        setItemSelected(item, !itemSelected(item));
    }
}

// ---- layout ----

void List::RefreshLayout() {
    // Lays out even within a locked section, for callers that need positions at once. The old
    // count is put back so that the enclosing decrement still balances.
    const int lock = _layoutLock;
    _layoutLock = 0;
    layoutItems();
    _layoutLock = lock;
}

void List::handleSizeChanged() {
    Component::handleSizeChanged();
    // Flows wrap at the width or height, so a new size can move items to other lines.
    layoutItems();
}

// The scroll pane measures the content from where the items end up.
void List::layoutItems() {
    if (_layoutLock > 0 || IsDisposed()) return;
    ++_layoutLock;  // placing the items reports their moves here again
    const int count = NumChildren();
    // With a scroll pane, flows wrap at the size of its view, which may differ from that of the
    // list.
    const ui::ScrollPane* pane = ScrollPane().get();
    const float viewW = pane ? pane->ViewWidth() : Width();
    const float viewH = pane ? pane->ViewHeight() : Height();
    // `cx` and `cy` are where the next item goes, `lineSize` is the largest height (width in a
    // vertical flow) in the current line, and `inLine` counts the items in it.
    float cx = 0, cy = 0, lineSize = 0;
    int inLine = 0;
    for (int i = 0; i < count; ++i) {
        Object& item = *GetChildAt(i);
        // Hidden items take up no space or gap and do not count towards a line.
        if (!item.VisibleWithGroups()) continue;
        const float w = item.Width(), h = item.Height();
        switch (_layout) {
        case ListLayoutType::SingleColumn:
            // Just y is set here and just x in a single row; the item keeps its own position
            // across the layout.
            item.SetXY(item.X(), cy);
            cy += h + _lineGap;
            break;
        case ListLayoutType::SingleRow:
            item.SetXY(cx, item.Y());
            cx += w + _columnGap;
            break;
        case ListLayoutType::FlowHorizontal:
            // The first item of a line never wraps, so one wider than the view still gets a place.
            // With a view 100 wide, a gap of 10 and items 40 wide, the first goes to 0 and the
            // second to 50; the third would run from 100 to 140, so it starts a new line.
            if (inLine > 0 && (_lineItemCount > 0 ? inLine >= _lineItemCount : cx + w > viewW)) {
                cx = 0;
                // The next line clears the tallest item: heights 20 and 30 with a line gap of 5
                // move it down by 35.
                cy += lineSize + _lineGap;
                lineSize = 0;
                inLine = 0;
            }
            item.SetXY(cx, cy);
            cx += w + _columnGap;
            lineSize = std::max(lineSize, h);
            ++inLine;
            break;
        case ListLayoutType::FlowVertical:
            // The same as the horizontal flow with the axes swapped: columns fill downwards, and
            // the next one clears the widest item.
            if (inLine > 0 && (_lineItemCount > 0 ? inLine >= _lineItemCount : cy + h > viewH)) {
                cy = 0;
                cx += lineSize + _columnGap;
                lineSize = 0;
                inLine = 0;
            }
            item.SetXY(cx, cy);
            cy += h + _lineGap;
            lineSize = std::max(lineSize, w);
            ++inLine;
            break;
        }
    }
    --_layoutLock;
}

void List::ResizeToFit(int itemCount, int minSize) {
    if (IsDisposed()) return;
    // The sizes below are taken from item positions, which must be current even if the layout is
    // locked.
    RefreshLayout();
    const int count = NumChildren();
    if (itemCount < 0 || itemCount > count) itemCount = count;
    ui::ScrollPane* pane = ScrollPane().get();
    // The part of the list that is not view; it is added back at the end, as the items only have
    // to fit the view.
    const float extraW = pane ? Width() - pane->ViewWidth() : 0;
    const float extraH = pane ? Height() - pane->ViewHeight() : 0;
    // These two layouts grow downwards, so the height is fitted and the width kept; the other two
    // are the reverse.
    const bool vertical = _layout == ListLayoutType::SingleColumn || _layout == ListLayoutType::FlowHorizontal;
    if (itemCount == 0) {
        if (vertical) SetSize(Width(), static_cast<float>(minSize));
        else SetSize(static_cast<float>(minSize), Height());
        return;
    }
    // The far edge of the last item that should show.
    Object* last = nullptr;
    // Stays null when the items counted are all hidden; the extent is then 0 and minSize decides.
    for (int i = itemCount - 1; i >= 0 && !last; --i)
        if (GetChildAt(i)->VisibleWithGroups()) last = GetChildAt(i).get();
    float extent = 0;
    if (last) {
        if (vertical) {
            // In a flow the last item need not reach furthest: if two items of one row end at 30
            // and 50, the extent is 50 whichever comes last.
            for (int i = 0; i < itemCount; ++i) {
                Object& item = *GetChildAt(i);
                if (item.VisibleWithGroups()) extent = std::max(extent, item.Y() + item.Height());
            }
        } else {
            for (int i = 0; i < itemCount; ++i) {
                Object& item = *GetChildAt(i);
                if (item.VisibleWithGroups()) extent = std::max(extent, item.X() + item.Width());
            }
        }
    }
    extent = std::max(extent, static_cast<float>(minSize));
    // For example, an extent of 200 in a list 120 high with a view of 100 gives 200 + 20 = 220.
    if (vertical) SetSize(Width(), extent + extraH);
    else SetSize(extent + extraW, Height());
}

void List::ScrollToView(int index, bool animated, bool setFirst) {
    if (IsDisposed() || index < 0 || index >= NumChildren()) return;
    ui::ScrollPane* pane = ScrollPane().get();
    if (!pane) return;
    pane->ScrollToView(*GetChildAt(index), animated, setFirst);
}

// Without a scroll pane this gives the first item that is not hidden. A result of 0 can also mean
// that no item matched.
int List::GetFirstChildInView() const {
    ui::ScrollPane* pane = ScrollPane().get();
    for (int i = 0; i < NumChildren(); ++i) {
        Object& item = *GetChildAt(i);
        if (!item.VisibleWithGroups()) continue;
        if (!pane || pane->IsChildInView(item)) return i;
    }
    return 0;
}

namespace {
// Turns a word into the enum value equal to its position in `names`, so the array must follow the
// enum's numbering. A missing, non-string or unknown word leaves `out` as it was.
template <class E, std::size_t N>
bool choice(const nlohmann::json& d, const char* key, const std::array<const char*, N>& names, E& out) {
    auto it = d.find(key);
    if (it == d.end() || !it->is_string()) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (*it == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}
}  // namespace

void List::SetupBeforeAdd(const nlohmann::json& d) {
    Component::SetupBeforeAdd(d);
    if (!d.is_object() || IsDisposed()) return;
    // The options are written straight to the fields below and items are added in a loop; one
    // layout at the end covers them all.
    ++_layoutLock;
    _defaultItem = json_fields::Text(d, "defaultItem", _defaultItem);
    choice(d, "layout", std::array{"column", "row", "flowHorizontal", "flowVertical"}, _layout);
    choice(d, "selectionMode", std::array{"single", "multiple", "multipleSingleClick", "none"}, _selectionMode);
    _lineGap = json_fields::Number(d, "lineGap", _lineGap);
    _columnGap = json_fields::Number(d, "columnGap", _columnGap);
    // Items per row of a horizontal flow are its columns; per column of a vertical flow, its lines.
    const char* perLine = _layout == ListLayoutType::FlowVertical ? "lineCount" : "columnCount";
    // Needs the layout read above to pick its key. The value is read as a float and cut to an
    // integer, so 2.9 gives 2; negative numbers become 0, which means wrapping by size.
    _lineItemCount = std::max(0, static_cast<int>(json_fields::Number(d, perLine, static_cast<float>(_lineItemCount))));
    if (json_fields::Text(d, "overflow", "visible") == "scroll") {
        // Stays vertical when "scroll" is missing or unknown.
        ScrollType type = ScrollType::Vertical;
        choice(d, "scroll", std::array{"horizontal", "vertical", "both"}, type);
        ui::ScrollPane::SetupFrom(*this, type, d);
    }
    if (auto items = d.find("items"); items != d.end() && items->is_array()) {
        for (const auto& e : *items) {
            if (!e.is_object()) continue;
            // An entry without a url uses the default item, which is why that is read before the
            // loop.
            auto item = GetFromPool(json_fields::Text(e, "url", ""));
            // A skipped entry leaves no gap, so later items get lower indices than in the
            // description.
            if (!item) continue;
            if (e.contains("name")) item->SetName(json_fields::Text(e, "name", ""));
            AddChild(item);
            if (auto* b = asButton(*item)) {
                if (e.contains("title")) b->SetTitle(json_fields::Text(e, "title", ""));
                if (e.contains("icon")) b->SetIcon(json_fields::Text(e, "icon", ""));
                b->SetSelected(json_fields::Flag(e, "selected", false));
            }
        }
    }
    --_layoutLock;
    layoutItems();
}

}  // namespace ui

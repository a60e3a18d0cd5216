/*
 * Keeps parallel lists of texts, values and icons with one selected index, and shows them in a
 * popup built on demand. A change of the texts, icons or visible count marks the list dirty, and
 * the next opening refills it through prepareDropdown() and fillList(). A selection made by code
 * or by a click goes through SetSelectedIndex() and applySelection(), which copies the item's text
 * and icon to the box's children. Only a click on another item raises the changed event. The box
 * owns the dropdown but holds the list and its own parts weakly.
 */
#include "runtime/ui/combo_box.h"

#include <algorithm>

#include "runtime/engine/log.h"
#include "runtime/ui/button.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/json_fields.h"
#include "runtime/ui/list.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package_item.h"
#include "runtime/ui/settings.h"
#include "runtime/ui/plain_item.h"
#include "runtime/ui/scroll_pane.h"

namespace ui {

namespace {
constexpr float PlainBorder = 1;

PopupDirection directionNamed(const std::string& name, PopupDirection fallback) {
    if (name == "up") return PopupDirection::Up;
    if (name == "down") return PopupDirection::Down;
    if (name == "auto") return PopupDirection::Auto;
    return fallback;
}

// Cuts a list to its first MaxItems entries, which bounds the work of filling the dropdown: 10001
// entries become 10000.
void capped(std::vector<std::string>& v) {
    if (v.size() > static_cast<std::size_t>(ComboBox::MaxItems)) {
        engine::Log::Warning("combo box: " + std::to_string(v.size()) + " entries given, the first " +
                             std::to_string(ComboBox::MaxItems) + " kept");
        v.resize(ComboBox::MaxItems);
    }
}
}  // namespace

ComboBox::ComboBox() {
    SetVisibleItemCount(Settings::ComboBoxVisibleItemCount);
    OnTouchBegin().Add([this](EventContext& c) { onTouchBegin(c); });
    // A box that leaves the stage takes its open list with it.
    OnRemovedFromStage().Add([this](EventContext&) { HideDropdown(); });
}

// May run more than once. A part that is not there leaves an empty weak pointer, and the show
// calls get null.
void ComboBox::Attach() {
    _titleObject = GetChild("title");
    _iconObject = GetChild("icon");
    _buttonController = GetController("button");
    ShowTitleOn(_titleObject.lock().get(), _title);
    ShowIconOn(_iconObject.lock().get(), _icon);
    refreshState();
}

void ComboBox::ConstructFromResource() {
    Component::ConstructFromResource();
    if (const auto& item = GetPackageItem()) {
        const auto& d = item->Desc;
        _dropdownUrl = json_fields::Text(d, "dropdown", _dropdownUrl);
        if (auto it = d.find("visibleItemCount"); it != d.end() && it->is_number_integer())
            SetVisibleItemCount(static_cast<int>(std::clamp<std::int64_t>(it->get<std::int64_t>(), 1, MaxItems)));
        _direction = directionNamed(json_fields::Text(d, "direction", ""), _direction);
    }
    Attach();
}

void ComboBox::SetupAfterAdd(const nlohmann::json& d) {
    Component::SetupAfterAdd(d);
    if (!d.is_object() || IsDisposed()) return;
    Attach();
    if (auto it = d.find("items"); it != d.end() && it->is_array()) {
        std::vector<std::string> items, values, icons;
        for (const auto& e : *it) {
            // A skipped entry is missing from all three lists, and an absent field adds an empty
            // string, so an index means the same item in each.
            if (!e.is_object()) continue;
            items.push_back(json_fields::Text(e, "title", ""));
            values.push_back(json_fields::Text(e, "value", ""));
            icons.push_back(json_fields::Text(e, "icon", ""));
        }
        const bool anyIcon = std::any_of(icons.begin(), icons.end(), [](auto& s) { return !s.empty(); });
        // Items go last: SetItems() applies the selection, which has to find the new icons in
        // place.
        SetValues(std::move(values));
        SetIcons(anyIcon ? std::move(icons) : std::vector<std::string>{});
        SetItems(std::move(items));
    }
    // Read after the items, because an index is checked against them. A number too large is
    // clamped to 10000, which is past the last possible index 9999 and so selects none.
    if (auto it = d.find("selectedIndex"); it != d.end() && it->is_number_integer())
        SetSelectedIndex(static_cast<int>(std::clamp<std::int64_t>(it->get<std::int64_t>(), -1, MaxItems)));
    // Comes after the selection, which overwrites both title and icon: a text given here stays
    // until the selection is next applied.
    if (d.contains("title")) SetTitle(json_fields::Text(d, "title", _title));
    if (d.contains("icon")) SetIcon(json_fields::Text(d, "icon", _icon));
    if (auto it = d.find("visibleItemCount"); it != d.end() && it->is_number_integer())
        SetVisibleItemCount(static_cast<int>(std::clamp<std::int64_t>(it->get<std::int64_t>(), 1, MaxItems)));
    _direction = directionNamed(json_fields::Text(d, "direction", ""), _direction);
}

// ---- items and selection ----

void ComboBox::SetItems(std::vector<std::string> items) {
    if (IsDisposed()) return;
    capped(items);
    _items = std::move(items);
    const int count = static_cast<int>(_items.size());
    // With item 4 selected and 3 items left the selection moves to 2; a selection of none stays
    // -1, as it is below the count.
    if (count == 0) _selectedIndex = -1;
    else if (_selectedIndex >= count) _selectedIndex = count - 1;
    _listDirty = true;
    applySelection();
}

void ComboBox::SetValues(std::vector<std::string> values) {
    if (IsDisposed()) return;
    capped(values);
    _values = std::move(values);
}

void ComboBox::SetIcons(std::vector<std::string> icons) {
    if (IsDisposed()) return;
    capped(icons);
    _icons = std::move(icons);
    _listDirty = true;
    applySelection();
}

void ComboBox::SetSelectedIndex(int index) {
    if (IsDisposed()) return;
    if (index < 0 || index >= static_cast<int>(_items.size())) index = -1;
    _selectedIndex = index;
    applySelection();
}

void ComboBox::applySelection() {
    const bool any = _selectedIndex >= 0 && _selectedIndex < static_cast<int>(_items.size());
    _title = any ? _items[static_cast<std::size_t>(_selectedIndex)] : std::string();
    _icon = any && _selectedIndex < static_cast<int>(_icons.size()) ? _icons[static_cast<std::size_t>(_selectedIndex)]
                                                                      : std::string();
    ShowTitleOn(_titleObject.lock().get(), _title);
    ShowIconOn(_iconObject.lock().get(), _icon);
    // A dirty list still holds the old rows, so an index into the new items could pick the wrong
    // one; fillList() selects after refilling.
    if (auto list = _list.lock(); list && !_listDirty) list->SetSelectedIndex(_selectedIndex);
}

std::string ComboBox::Value() const {
    if (_selectedIndex < 0 || _selectedIndex >= static_cast<int>(_values.size())) return {};
    return _values[static_cast<std::size_t>(_selectedIndex)];
}

void ComboBox::SetValue(const std::string& value) {
    auto it = std::find(_values.begin(), _values.end(), value);
    SetSelectedIndex(it == _values.end() ? -1 : static_cast<int>(it - _values.begin()));
}

void ComboBox::SetTitle(std::string title) {
    if (IsDisposed()) return;
    _title = std::move(title);
    ShowTitleOn(_titleObject.lock().get(), _title);
}

void ComboBox::SetIcon(std::string icon) {
    if (IsDisposed()) return;
    _icon = std::move(icon);
    ShowIconOn(_iconObject.lock().get(), _icon);
}

void ComboBox::SetVisibleItemCount(int count) {
    if (IsDisposed()) return;
    _visibleItemCount = std::clamp(count, 1, MaxItems);
    _listDirty = true;
}

void ComboBox::SetDirection(PopupDirection direction) {
    const auto d = static_cast<std::int32_t>(direction);
    if (!IsDisposed() && d >= 0 && d <= 2) _direction = direction;
}

void ComboBox::SetDropdownUrl(std::string url) {
    if (IsDisposed() || url == _dropdownUrl) return;
    // The old dropdown has to leave the root before it is disposed.
    HideDropdown();
    _dropdownUrl = std::move(url);
    if (_dropdown) _dropdown->Dispose();
    _dropdown.reset();
    _list.reset();
}

// ---- dropdown ----

void ComboBox::buildDropdown() {
    _listDirty = true;
    if (!_dropdownUrl.empty()) {
        auto made = std::dynamic_pointer_cast<Component>(ObjectFactory::CreateObjectFromURL(_dropdownUrl));
        auto list = made ? std::dynamic_pointer_cast<List>(made->GetChild("list")) : nullptr;
        if (list) {
            _dropdown = made;
            _list = list;
        } else {
            engine::Log::Warning("combo box '" + Name() + "': dropdown '" + _dropdownUrl +
                                 "' is no component with a \"list\" list; the plain list is shown");
            if (made) made->Dispose();
        }
    }
    if (!_dropdown) {
        // Rows are as tall as the box within 24..80: a box 10 high gets rows of 24, one 100 high
        // rows of 80.
        const float itemHeight = std::clamp(Height(), 24.0f, 80.0f);
        // At least 3 wide, so that 1 is left for the list between the two borders.
        const float width = std::max(Width(), 2 * PlainBorder + 1);
        _dropdown = std::make_shared<Component>();
        _dropdown->SetName("dropdown");
        _dropdown->SetSize(width, itemHeight + 2 * PlainBorder);
        auto back = std::make_shared<Graph>();
        back->SetName("back");
        back->SetSize(width, itemHeight + 2 * PlainBorder);
        back->DrawRect(width, itemHeight + 2 * PlainBorder, PlainBorder, {0.5f, 0.5f, 0.5f, 1}, engine::Color::White());
        _dropdown->AddChild(back);
        auto list = std::make_shared<List>();
        list->SetName("list");
        list->SetXY(PlainBorder, PlainBorder);
        list->SetSize(width - 2 * PlainBorder, itemHeight);
        list->SetItemCreator(PlainItemCreator(width - 2 * PlainBorder, itemHeight));
        list->SetDefaultItem(PlainItemUrl);
        _dropdown->AddChild(list);
        ScrollPane::Setup(*list, ScrollType::Vertical);
        _list = list;
    }
    if (auto list = _list.lock()) {
        list->SetSelectionMode(ListSelectionMode::Single);
        // The handlers hold the box weakly: the box owns the dropdown, so a strong pointer would
        // make a cycle, and a caller of Dropdown() may keep it longer than the box lives.
        std::weak_ptr<Object> self = weak_from_this();
        list->OnClickItem().Add([self](EventContext& c) {
            if (auto me = std::static_pointer_cast<ComboBox>(self.lock())) me->onClickItem(c);
        });
    }
    std::weak_ptr<Object> self = weak_from_this();
    auto state = [self](EventContext&) {
        if (auto me = std::static_pointer_cast<ComboBox>(self.lock())) me->refreshState();
    };
    // Opening and closing move the dropdown on and off the stage, whoever causes it, which keeps
    // the box's button page in step.
    _dropdown->OnAddedToStage().Add(state);
    _dropdown->OnRemovedFromStage().Add(state);
}

std::shared_ptr<Component> ComboBox::Dropdown() {
    if (IsDisposed()) return nullptr;
    if (!_dropdown) buildDropdown();
    return _dropdown;
}

// Builds the dropdown if needed. The pointer owns nothing and goes stale when the dropdown is
// replaced, by a new address or a changed width.
List* ComboBox::GetList() {
    Dropdown();
    return _list.lock().get();
}

void ComboBox::fillList() {
    auto list = _list.lock();
    if (!list || !_dropdown) return;
    _listDirty = false;
    // The space under the list is measured before the list changes height. In a plain dropdown 42
    // high, with the list at 1 and 40 high, it is 42 - 41 = 1; should the list become 120 high,
    // the dropdown becomes 1 + 120 + 1 = 122.
    const float listBottom = list->Y() + list->Height();
    const float below = std::max(0.0f, _dropdown->Height() - listBottom);
    // The old rows go back to the pool to be used again below. Rows and items share their indexes,
    // on which onClickItem() relies.
    list->RemoveChildrenToPool();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        auto item = list->AddItemFromPool();
        if (!item) break;
        if (auto* button = dynamic_cast<Button*>(item.get())) {
            button->SetTitle(_items[i]);
            button->SetIcon(i < _icons.size() ? _icons[i] : std::string());
        } else {
            ShowTitleOn(item.get(), _items[i]);
        }
    }
    list->SetSelectedIndex(_selectedIndex);
    list->ResizeToFit(std::min(_visibleItemCount, static_cast<int>(_items.size())));
    // Widens to the box but does not narrow: a custom dropdown wider than the box keeps its width.
    _dropdown->SetSize(std::max(_dropdown->Width(), Width()), list->Y() + list->Height() + below);
    if (auto back = _dropdown->GetChild("back")) {
        if (auto* g = dynamic_cast<Graph*>(back.get()))
            g->DrawRect(_dropdown->Width(), _dropdown->Height(), g->LineSize(), g->LineColor(), g->FillColor());
    }
    if (list->ScrollPane()) list->ScrollToView(std::max(0, _selectedIndex));
}

bool ComboBox::IsDropdownShowing() const {
    return _dropdown && Root::HasInstance() && Root::Instance()->IsPopupShowing(_dropdown.get());
}

void ComboBox::prepareDropdown() {
    // A plain list is as wide as the box: a box that changed width gets a new one.
    if (_dropdown && _dropdownUrl.empty() && _dropdown->Width() != std::max(Width(), 2 * PlainBorder + 1)) {
        HideDropdown();
        _dropdown->Dispose();
        _dropdown.reset();
    }
    Dropdown();
    if (_listDirty) fillList();
    else if (auto list = _list.lock()) list->SetSelectedIndex(_selectedIndex);
}

void ComboBox::ShowDropdown() {
    if (IsDisposed() || _items.empty()) return;
    prepareDropdown();
    Root::Instance()->ShowPopup(_dropdown, this, _direction);
}

void ComboBox::HideDropdown() {
    if (_dropdown && Root::HasInstance()) Root::Instance()->HidePopup(_dropdown);
}

void ComboBox::onTouchBegin(EventContext& context) {
    if (IsDisposed() || Grayed() || _items.empty()) return;
    context.CaptureTouch();
    auto root = Root::Instance();
    if (IsDropdownShowing()) {
        HideDropdown();
        return;
    }
    // The same touch may just have closed the dropdown (it began outside it): the toggle keeps it closed.
    prepareDropdown();
    root->TogglePopup(_dropdown, this, _direction);
}

void ComboBox::onClickItem(EventContext& context) {
    auto list = _list.lock();
    auto* item = dynamic_cast<Object*>(context.Initiator());
    if (IsDisposed() || !list || !item) return;
    // A click whose initiator is not a row itself gives -1 and just closes the dropdown, as does
    // the row already selected.
    const int index = list->GetChildIndex(item);
    HideDropdown();
    if (index < 0 || index == _selectedIndex) return;
    // The selection changes before the event, so that listeners read the new index, title and
    // value; the setter itself raises none.
    SetSelectedIndex(index);
    DispatchEvent(ChangedEvent);
}

// ---- look ----

void ComboBox::refreshState() {
    if (IsDisposed()) return;
    auto c = _buttonController.lock();
    if (!c) return;
    // Grayed wins over open, and open over up. A controller lacking the page chosen stays where it
    // is, and a grayed box without a disabled page shows up or down.
    const char* page = Button::Up;
    if (Grayed() && c->HasPage(Button::Disabled)) page = Button::Disabled;
    else if (IsDropdownShowing()) page = Button::Down;
    if (c->HasPage(page)) c->SetSelectedPage(page);
}

void ComboBox::handleGrayedChanged() {
    if (Grayed()) HideDropdown();
    auto c = _buttonController.lock();
    // With a disabled page the controller gives the grayed look and the children are not grayed;
    // without one the base grays them.
    if (c && c->HasPage(Button::Disabled)) refreshState();
    else Component::handleGrayedChanged();
}

void ComboBox::Dispose() {
    if (IsDisposed()) return;
    // Done while the box is not yet disposed and the dropdown still exists. With the pointer
    // reset, leaving the stage in the base's Dispose() finds nothing to hide.
    HideDropdown();
    if (_dropdown) _dropdown->Dispose();
    _dropdown.reset();
    Component::Dispose();
}

}  // namespace ui

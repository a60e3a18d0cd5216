/*
 * Builds and runs a popup menu around a content pane that holds a list of buttons. The pane owns
 * the list, and the menu keeps a weak reference to it. Callback and check state live in a map
 * keyed by the item's address, so a child without an entry, such as a separator, is no menu item.
 * Changes that can alter the height go through fitSize, which sizes the list first and then the
 * pane around it. A click travels from the list's event to onClickItem, which toggles the check,
 * hides the menu and then runs the callback.
 */
#include "runtime/ui/popup_menu.h"

#include <algorithm>

#include "runtime/engine/log.h"
#include "runtime/ui/button.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/list.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/plain_item.h"
#include "runtime/ui/settings.h"

namespace ui {

namespace {
constexpr float PlainWidth = 200;
constexpr float PlainItemHeight = 40;
constexpr float PlainMargin = 4;
constexpr float SeparatorHeight = 10;
constexpr char SeparatorName[] = "#separator";
}  // namespace

PopupMenu::PopupMenu(const std::string& resourceUrl) {
    // Without a url of its own the menu is the toolkit's default one.
    const std::string& url = resourceUrl.empty() ? Settings::PopupMenu : resourceUrl;
    if (!url.empty()) {
        auto made = std::dynamic_pointer_cast<Component>(ObjectFactory::CreateObjectFromURL(url));
        auto list = made ? std::dynamic_pointer_cast<List>(made->GetChild("list")) : nullptr;
        if (list) {
            _contentPane = made;
            _list = list;
            // The space under the list is kept for fitSize to add back: a pane 100 tall with its
            // list at y 10 and 70 tall leaves 20. A list reaching past the pane's bottom counts as
            // 0.
            _below = std::max(0.0f, made->Height() - (list->Y() + list->Height()));
        } else {
            engine::Log::Warning("popup menu: '" + url + "' is no component with a \"list\" list; the plain menu is shown");
            // The pane was not adopted, so the destructor will not dispose it; it has to go here.
            if (made) made->Dispose();
        }
    }
    if (!_contentPane) {
        _plain = true;
        _below = PlainMargin;
        _contentPane = std::make_shared<Component>();
        _contentPane->SetName("popupMenu");
        _contentPane->SetSize(PlainWidth, 2 * PlainMargin);
        // Added before the list so that it is the pane's first child; fitSize finds it again by
        // its name.
        auto back = std::make_shared<Graph>();
        back->SetName("back");
        back->SetSize(PlainWidth, 2 * PlainMargin);
        back->DrawRect(PlainWidth, 2 * PlainMargin, 1, {0.5f, 0.5f, 0.5f, 1}, engine::Color::White());
        _contentPane->AddChild(back);
        auto list = std::make_shared<List>();
        list->SetName("list");
        list->SetXY(PlainMargin, PlainMargin);
        // The list starts with no height and grows in fitSize as items come in.
        list->SetSize(PlainWidth - 2 * PlainMargin, 0);
        list->SetItemCreator(PlainItemCreator(PlainWidth - 2 * PlainMargin, PlainItemHeight));
        list->SetDefaultItem(PlainItemUrl);
        _contentPane->AddChild(list);
        _list = list;
    }
    if (auto list = _list.lock()) {
        list->SetSelectionMode(ListSelectionMode::None);
        // The content pane goes with the menu (the destructor disposes it), so this handler never
        // outlives it.
        list->OnClickItem().Add([this](EventContext& c) { onClickItem(c); });
    }
}

PopupMenu::~PopupMenu() {
    // The popup is taken off the root before its pane is disposed.
    Hide();
    if (_contentPane) _contentPane->Dispose();
}

List* PopupMenu::GetList() const { return _list.lock().get(); }

std::shared_ptr<Button> PopupMenu::AddItem(const std::string& caption, EventCallback callback) {
    return AddItemAt(caption, ItemCount(), std::move(callback));
}

// Takes a button from the list's pool, resets it and gives it a fresh entry. Returns null when the
// list is gone, the menu is full or the pooled object is not a button.
std::shared_ptr<Button> PopupMenu::AddItemAt(const std::string& caption, int index, EventCallback callback) {
    auto list = _list.lock();
    if (!list || list->IsDisposed()) return nullptr;
    // Separators count towards the limit too, as ItemCount is the number of list children.
    if (ItemCount() >= MaxItems) {
        engine::Log::Warning("popup menu: at most " + std::to_string(MaxItems) + " items; '" + caption + "' refused");
        return nullptr;
    }
    auto object = list->GetFromPool();
    auto item = std::dynamic_pointer_cast<Button>(object);
    if (!item) {
        if (object) list->ReturnToPool(object);
        engine::Log::Warning("popup menu: its items are not buttons; '" + caption + "' refused");
        return nullptr;
    }
    item->SetName(caption);
    item->SetTitle(caption);
    // A pooled item may still carry the state of its earlier use, such as grayed or hidden, so
    // each of these is set again.
    item->SetGrayed(false);
    item->SetTouchable(true);
    item->SetVisible(true);
    list->AddChildAt(item, std::clamp(index, 0, list->NumChildren()));
    Entry& entry = _entries[item.get()];
    // Assigning a whole new entry makes the item uncheckable and unchecked; showChecked then
    // brings a reused button's mark in line with that.
    entry = Entry{std::move(callback)};
    showChecked(*item, entry);
    fitSize();
    return item;
}

// The line gets no entry, so findItem passes over it and a click on it does nothing. It does take
// up an index, which matters to AddItemAt and GetItemName.
void PopupMenu::AddSeparator(int index) {
    auto list = _list.lock();
    if (!list || list->IsDisposed() || ItemCount() >= MaxItems) return;
    auto line = MakePlainSeparator(list->Width(), SeparatorHeight);
    line->SetName(SeparatorName);
    list->AddChildAt(line, index < 0 ? list->NumChildren() : std::min(index, list->NumChildren()));
    fitSize();
}

std::string PopupMenu::GetItemName(int index) const {
    auto list = _list.lock();
    auto item = list ? list->GetChildAt(index) : nullptr;
    return item ? item->Name() : std::string();
}

// Gives the first item with this name in list order, so of two items added with the same caption
// the later one is not reached by name. A child without an entry is skipped even if its name
// matches.
std::shared_ptr<Object> PopupMenu::findItem(const std::string& name) const {
    auto list = _list.lock();
    if (!list) return nullptr;
    for (auto& child : list->Children())
        if (child->Name() == name && _entries.contains(child.get())) return child;
    return nullptr;
}

// Changes the title and not the name: an item added as "Open" and retitled "Close" is still found
// as "Open".
void PopupMenu::SetItemText(const std::string& name, const std::string& caption) {
    if (auto item = std::dynamic_pointer_cast<Button>(findItem(name))) item->SetTitle(caption);
}

void PopupMenu::SetItemVisible(const std::string& name, bool visible) {
    if (auto item = findItem(name)) {
        item->SetVisible(visible);
        fitSize();
    }
}

void PopupMenu::SetItemGrayed(const std::string& name, bool grayed) {
    if (auto item = findItem(name)) {
        item->SetGrayed(grayed);
        // A grayed item takes no touches: a click on it reaches no callback and keeps the menu open.
        item->SetTouchable(!grayed);
    }
}

void PopupMenu::SetItemCheckable(const std::string& name, bool checkable) {
    auto item = findItem(name);
    if (!item) return;
    Entry& entry = _entries[item.get()];
    entry.checkable = checkable;
    // An uncheckable item is never left checked, so making it checkable again starts it unchecked.
    if (!checkable) entry.checked = false;
    showChecked(*item, entry);
}

void PopupMenu::SetItemChecked(const std::string& name, bool checked) {
    auto item = findItem(name);
    if (!item) return;
    Entry& entry = _entries[item.get()];
    if (!entry.checkable) return;
    entry.checked = checked;
    showChecked(*item, entry);
}

bool PopupMenu::IsItemChecked(const std::string& name) const {
    auto item = findItem(name);
    if (!item) return false;
    auto it = _entries.find(item.get());
    return it != _entries.end() && it->second.checked;
}

// Shows the entry's state on the controller and on the mark, whichever the item has. The page is 0
// for not checkable, 1 for unchecked and 2 for checked; a controller with fewer than three pages
// is left alone.
void PopupMenu::showChecked(Object& item, const Entry& entry) const {
    auto* c = dynamic_cast<Component*>(&item);
    if (!c) return;
    if (auto controller = c->GetController("checked"); controller && controller->PageCount() >= 3)
        controller->SetSelectedIndex(!entry.checkable ? 0 : entry.checked ? 2 : 1);
    if (auto mark = c->GetChild("checked")) mark->SetVisible(entry.checkable && entry.checked);
}

bool PopupMenu::RemoveItem(const std::string& name) {
    auto list = _list.lock();
    auto item = findItem(name);
    if (!list || !item) return false;
    // The entry goes first: the key is the button's address, and the pool may hand the same button
    // out again for another item.
    _entries.erase(item.get());
    list->RemoveChildToPool(item);
    fitSize();
    return true;
}

void PopupMenu::ClearItems() {
    auto list = _list.lock();
    if (!list) return;
    // A copy, because the loop removes children from the list it walks.
    auto children = list->Children();
    for (auto& child : children) {
        // Buttons with an entry go back to the pool. Separators do not, since AddItemAt expects
        // buttons from it.
        if (_entries.erase(child.get())) list->RemoveChildToPool(child);
        else list->RemoveChild(child, true);
    }
    fitSize();
}

int PopupMenu::ItemCount() const {
    auto list = _list.lock();
    return list ? list->NumChildren() : 0;
}

void PopupMenu::fitSize() {
    auto list = _list.lock();
    if (!list || list->IsDisposed() || !_contentPane) return;
    list->ResizeToFit();
    // The width stays as it is. In the plain menu a list fitted to 80 gives a pane of 4 + 80 + 4 =
    // 88.
    _contentPane->SetSize(_contentPane->Width(), list->Y() + list->Height() + _below);
    if (_plain)
        if (auto* back = dynamic_cast<Graph*>(_contentPane->GetChild("back").get()))
            back->DrawRect(_contentPane->Width(), _contentPane->Height(), back->LineSize(), back->LineColor(), back->FillColor());
}

void PopupMenu::Show(const Object* target, PopupDirection direction) {
    if (!_contentPane || _contentPane->IsDisposed()) return;
    // Fitted first, so the root receives the pane at its current size.
    fitSize();
    Root::Instance()->ShowPopup(_contentPane, target, direction);
}

void PopupMenu::ShowAt(float x, float y) {
    if (!_contentPane || _contentPane->IsDisposed()) return;
    _contentPane->SetXY(x, y);
    Show();
}

// Does nothing without a root, which the destructor relies on when the menu outlives it.
void PopupMenu::Hide() {
    if (_contentPane && Root::HasInstance()) Root::Instance()->HidePopup(_contentPane);
}

bool PopupMenu::IsShowing() const {
    return _contentPane && Root::HasInstance() && Root::Instance()->IsPopupShowing(_contentPane.get());
}

void PopupMenu::onClickItem(EventContext& context) {
    auto* item = dynamic_cast<Object*>(context.Initiator());
    auto it = item ? _entries.find(item) : _entries.end();
    // Separators and children put into the list by other means have no entry and end here.
    if (it == _entries.end() || item->Grayed()) return;
    if (it->second.checkable) {
        // Toggled before the callback runs, so IsItemChecked gives the new state inside it.
        it->second.checked = !it->second.checked;
        showChecked(*item, it->second);
    }
    // Removing the item or clearing the menu in the callback would destroy the entry, so a copy is
    // run.
    auto callback = it->second.callback;  // the callback may change the menu
    if (HideOnClickItem) Hide();
    if (callback) callback(context);
}

}  // namespace ui

/*
 * Describes the toolkit's widget classes to the script layer, one wrap struct per class. An alias
 * binds a script name straight to a native member where the signature suits, and otherwise to a
 * static function in UiWidgetKindOps. Those functions turn raw pointers from scripts into shared
 * pointers, string vectors into the host's arrays and back, and script functions into event
 * callbacks. GetRegisterInfo then gathers a wrap's constructor and aliases into one record, and
 * Base names the native parent class, or void where none is given. Tree and ObjectPool also
 * declare the parameter lists of their callbacks through UsingActionFunc.
 */
#pragma once

// Bindings of the UI toolkit's label, combo box, tree and tree node, object pool, popup menu,
// window and drag-and-drop manager. Setters on a disposed object do nothing.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bindings/assets/asset_binding_ops.h"
#include "bindings/runtime/ui/ui_event_wraps.h"
#include "bindings/runtime/ui/ui_object_wraps.h"
#include "runtime/script/binding.h"
#include "runtime/ui/button.h"
#include "runtime/ui/combo_box.h"
#include "runtime/ui/drag_drop_manager.h"
#include "runtime/ui/label.h"
#include "runtime/ui/list.h"
#include "runtime/ui/loader.h"
#include "runtime/ui/object_pool.h"
#include "runtime/ui/popup_menu.h"
#include "runtime/ui/text_field.h"
#include "runtime/ui/tree.h"
#include "runtime/ui/window.h"
#include "services/array_helper.h"

namespace ScriptBindings {

// What the classes do not offer in a script's terms.
struct UiWidgetKindOps {
    // Combo box entries as the host's string arrays; a null element reads as "".
    static std::shared_ptr<Tovik::StringArray> ToArray(const std::vector<std::string>& v) {
        // Builds a fresh array in which each string becomes a filled optional. A script that edits
        // the returned array changes this copy, so the combo box keeps its entries until the array
        // is assigned back through the setter.
        return std::make_shared<Tovik::StringArray>(std::vector<std::optional<std::string>>(v.begin(), v.end()));
    }
    // Keeps the length and the positions: an array of "a", null, "b" becomes "a", "", "b", so
    // index 2 still means the same entry after the conversion. Dropping the nulls instead would
    // shift the later entries.
    static std::vector<std::string> FromArray(const Tovik::StringArray* a) {
        std::vector<std::string> out;
        // A null array counts as an empty one, so a script that assigns null to items, values or
        // icons sets an empty list.
        if (!a) return out;
        for (const auto& s : a->Items()) out.push_back(s.value_or(""));
        return out;
    }
    // Items, values and icons share the two converters above. The getters and setters take the
    // combo box as their first parameter, which is why the wrap binds them with InstanceGetter and
    // InstanceSetter rather than as class members.
    static std::shared_ptr<Tovik::StringArray> Items(ui::ComboBox& c) { return ToArray(c.Items()); }
    static void SetItems(ui::ComboBox& c, const Tovik::StringArray* a) { c.SetItems(FromArray(a)); }
    static std::shared_ptr<Tovik::StringArray> Values(ui::ComboBox& c) { return ToArray(c.Values()); }
    static void SetValues(ui::ComboBox& c, const Tovik::StringArray* a) { c.SetValues(FromArray(a)); }
    static std::shared_ptr<Tovik::StringArray> Icons(ui::ComboBox& c) { return ToArray(c.Icons()); }
    static void SetIcons(ui::ComboBox& c, const Tovik::StringArray* a) { c.SetIcons(FromArray(a)); }
    // GetList gives a raw pointer, so shared ownership is recovered from the list itself, and a
    // script's reference then shares in keeping it alive. The list must already be owned by a
    // shared_ptr for this to work. The cast is needed because shared_from_this yields a pointer to
    // a base type; it is valid since GetList already returns a list. With no list the script gets
    // null.
    static std::shared_ptr<ui::List> ComboList(ui::ComboBox& c) {
        auto* list = c.GetList();
        return list ? std::static_pointer_cast<ui::List>(list->shared_from_this()) : nullptr;
    }

    // Serves as the script constructor. The binding supplies false for isFolder and a default url,
    // so new UI.TreeNode() makes a node that is not a folder, and new UI.TreeNode(true) makes a
    // folder.
    static std::shared_ptr<ui::TreeNode> NewNode(bool isFolder, std::string url) {
        return std::make_shared<ui::TreeNode>(isFolder, std::move(url));
    }
    static std::shared_ptr<ui::TreeNode> NodeOfCell(ui::Tree& t, const ui::Object* cell) { return t.NodeOfCell(cell); }

    // NewMenu and NewMenuOf are the two constructors of UI.PopupMenu; whether the script passes a
    // url tells them apart.
    static std::shared_ptr<ui::PopupMenu> NewMenu() { return std::make_shared<ui::PopupMenu>(); }
    static std::shared_ptr<ui::PopupMenu> NewMenuOf(std::string url) { return std::make_shared<ui::PopupMenu>(url); }
    // Turns a script function into the callback type the menu expects. Both AddItem and AddItemAt
    // go through here, so a missing function is treated alike in both.
    static ui::EventCallback Handler(UiEventHandler fn) {
        // An empty function must stay an empty callback. Wrapped in UiScriptHandler it would look
        // like a set callback with nothing behind it to run.
        if (!fn) return nullptr;
        return UiScriptHandler{std::move(fn)};
    }
    // The button made for the item goes back to the script, which can then adjust it directly. A
    // null function adds an item without a handler.
    static std::shared_ptr<ui::Button> AddItem(ui::PopupMenu& m, const std::string& caption, UiEventHandler fn) {
        return m.AddItem(caption, Handler(std::move(fn)));
    }
    // Differs from AddItem in the index alone, which is passed on unchanged; the meaning of its
    // range belongs to PopupMenu::AddItemAt.
    static std::shared_ptr<ui::Button> AddItemAt(ui::PopupMenu& m, const std::string& caption, int index,
                                                 UiEventHandler fn) {
        return m.AddItemAt(caption, index, Handler(std::move(fn)));
    }
    // Works as ComboList does, for the menu's list: null when there is none, otherwise a shared
    // pointer recovered from the list.
    static std::shared_ptr<ui::List> MenuList(ui::PopupMenu& m) {
        auto* list = m.GetList();
        return list ? std::static_pointer_cast<ui::List>(list->shared_from_this()) : nullptr;
    }

    // The script layer supplies a raw pointer while the pool takes a shared one, so ownership is
    // recovered from the object. The pool can then hold the object after the script drops its own
    // reference. Null is ignored, so a script may return the result of a failed lookup without
    // testing it.
    static void ReturnObject(ui::ObjectPool& p, ui::Object* o) {
        if (o) p.ReturnObject(o->shared_from_this());
    }

    // Null is passed on to the window as an empty pointer instead of being skipped, so a script
    // can assign null to contentPane. Otherwise the shared pointer has to be cast down, since
    // shared_from_this is inherited from a base; the cast is valid because the parameter is
    // already a ui::Component.
    static void SetContentPane(ui::Window& w, ui::Component* pane) {
        w.SetContentPane(pane ? std::static_pointer_cast<ui::Component>(pane->shared_from_this()) : nullptr);
    }
    // This setter and the two below need no cast, since they take a plain ui::Object. They follow
    // the same rule for null as SetContentPane: it reaches the window as an empty pointer.
    static void SetCloseButton(ui::Window& w, ui::Object* o) { w.SetCloseButton(o ? o->shared_from_this() : nullptr); }
    static void SetDragArea(ui::Window& w, ui::Object* o) { w.SetDragArea(o ? o->shared_from_this() : nullptr); }
    static void SetContentArea(ui::Window& w, ui::Object* o) { w.SetContentArea(o ? o->shared_from_this() : nullptr); }
    // Unlike the setters above, a null root ends the call here: the window is not asked to show at
    // all, and its state stays as it was.
    static void ShowOn(ui::Window& w, ui::Root* root) {
        if (root) w.ShowOn(std::static_pointer_cast<ui::Root>(root->shared_from_this()));
    }

    // The manager is a single object reached by reference, so its address is handed out and no
    // shared pointer is made. Scripts read it as UI.DragDropManager.inst.
    static ui::DragDropManager* DragDropInstance() { return &ui::DragDropManager::Instance(); }
    static std::shared_ptr<ui::Loader> DragAgent(ui::DragDropManager& m) { return m.DragAgent(); }
    // The source may be null and is then passed on as an empty pointer. The data can be of any
    // copyable type, since it travels as std::any, and is moved along so that its content is not
    // copied again. A script that leaves out touchId sends -1, the default given in M_StartDrag.
    static bool StartDrag(ui::DragDropManager& m, ui::Object* source, const std::string& icon, std::any data,
                          int touchId) {
        return m.StartDrag(source ? source->shared_from_this() : nullptr, icon, std::move(data), touchId);
    }
};

// Carries the members a label has of its own; Base ties it to ui::Component for the rest. The
// properties go straight to the class, since their getters and setters already have a form that
// scripts can use.
struct UI_Label_Wrap {
    using Class = ui::Label;
    using Base = ui::Component;
    static constexpr script::FixedString FullName = "UI.Label";
    using Ops = UiWidgetKindOps;
    using Constructor = script::Constructor<UI_Label_Wrap, script::Fn<&UiObjectBindingOps::New<ui::Label>>>;
    using P_title = script::Property<"title", &Class::Title, &Class::SetTitle>;
    using P_icon = script::Property<"icon", &Class::Icon, &Class::SetIcon>;
    using P_titleColor = script::Property<"titleColor", &Class::TitleColor, &Class::SetTitleColor>;
    using P_titleFontSize = script::Property<"titleFontSize", &Class::TitleFontSize, &Class::SetTitleFontSize>;
    using M_GetTextField = script::Method<"GetTextField", script::Fn<&Class::GetTextField>>;
    using M_Attach = script::Method<"Attach", script::Fn<&Class::Attach>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_Label_Wrap, Constructor, P_title, P_icon, P_titleColor, P_titleFontSize,
                                        M_GetTextField, M_Attach>();
    }
};

// Plain values such as selectedIndex and title are bound directly as properties. The three string
// lists need conversion, so each is split into a getter and a setter that go through
// UiWidgetKindOps. The dropdown, the list and onChanged have getters without setters: a script
// works with the object it gets and cannot put another in its place.
struct UI_ComboBox_Wrap {
    using Class = ui::ComboBox;
    using Base = ui::Component;
    static constexpr script::FixedString FullName = "UI.ComboBox";
    using Ops = UiWidgetKindOps;
    using Constructor = script::Constructor<UI_ComboBox_Wrap, script::Fn<&UiObjectBindingOps::New<ui::ComboBox>>>;
    using G_items = InstanceGetter<"items", &Ops::Items>;
    using S_items = InstanceSetter<"items", &Ops::SetItems>;
    using G_values = InstanceGetter<"values", &Ops::Values>;
    using S_values = InstanceSetter<"values", &Ops::SetValues>;
    using G_icons = InstanceGetter<"icons", &Ops::Icons>;
    using S_icons = InstanceSetter<"icons", &Ops::SetIcons>;
    using P_selectedIndex = script::Property<"selectedIndex", &Class::SelectedIndex, &Class::SetSelectedIndex>;
    using P_value = script::Property<"value", &Class::Value, &Class::SetValue>;
    using P_title = script::Property<"title", &Class::Title, &Class::SetTitle>;
    using P_icon = script::Property<"icon", &Class::Icon, &Class::SetIcon>;
    using P_visibleItemCount = script::Property<"visibleItemCount", &Class::VisibleItemCount, &Class::SetVisibleItemCount>;
    using P_popupDirection = script::Property<"popupDirection", &Class::Direction, &Class::SetDirection>;
    using P_dropdownUrl = script::Property<"dropdownUrl", &Class::DropdownUrl, &Class::SetDropdownUrl>;
    using G_dropdown = script::Getter<"dropdown", &Class::Dropdown>;
    using G_list = InstanceGetter<"list", &Ops::ComboList>;
    using G_isDropdownShowing = script::Getter<"isDropdownShowing", &Class::IsDropdownShowing>;
    using G_onChanged = script::Getter<"onChanged", &Class::SharedListener<ui::ComboBox::ChangedEvent>>;
    using M_ShowDropdown = script::Method<"ShowDropdown", script::Fn<&Class::ShowDropdown>>;
    using M_HideDropdown = script::Method<"HideDropdown", script::Fn<&Class::HideDropdown>>;
    using M_Attach = script::Method<"Attach", script::Fn<&Class::Attach>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // A G_ and S_ pair such as G_items and S_items shares one script name but takes two
        // entries. Leaving out S_items would still compile, yet scripts could then read items and
        // no longer assign it.
        return script::MakeRegisterInfo<UI_ComboBox_Wrap, Constructor, G_items, S_items, G_values, S_values, G_icons,
                                        S_icons, P_selectedIndex,
                                        P_value, P_title, P_icon, P_visibleItemCount, P_popupDirection, P_dropdownUrl,
                                        G_dropdown, G_list, G_isDropdownShowing, G_onChanged, M_ShowDropdown,
                                        M_HideDropdown, M_Attach>();
    }
};

// Derives from ui::List, not directly from ui::Component. The two callbacks treeNodeRender and
// treeNodeWillExpand have setters without getters, so a script can assign them but not read them
// back. Omitted arguments are filled in from Fn: SelectNode(node) passes false as the second
// argument, and ExpandAll() and CollapseAll() pass a null node.
struct UI_Tree_Wrap {
    using Class = ui::Tree;
    using Base = ui::List;
    static constexpr script::FixedString FullName = "UI.Tree";
    using Ops = UiWidgetKindOps;
    using Constructor = script::Constructor<UI_Tree_Wrap, script::Fn<&UiObjectBindingOps::New<ui::Tree>>>;
    using G_rootNode = script::Getter<"rootNode", &Class::RootNode>;
    using P_indent = script::Property<"indent", &Class::Indent, &Class::SetIndent>;
    using P_clickToExpand = script::Property<"clickToExpand", &Class::ClickToExpand, &Class::SetClickToExpand>;
    using S_treeNodeRender = script::Setter<"treeNodeRender", &Class::TreeNodeRenderCallback>;
    using S_treeNodeWillExpand = script::Setter<"treeNodeWillExpand", &Class::TreeNodeWillExpandCallback>;
    using M_GetSelectedNode = script::Method<"GetSelectedNode", script::Fn<&Class::GetSelectedNode>>;
    using M_SelectNode = script::Method<"SelectNode", script::Fn<&Class::SelectNode, false>>;
    using M_UnselectNode = script::Method<"UnselectNode", script::Fn<&Class::UnselectNode>>;
    using M_ExpandAll = script::Method<"ExpandAll", script::Fn<&Class::ExpandAll, nullptr>>;
    using M_CollapseAll = script::Method<"CollapseAll", script::Fn<&Class::CollapseAll, nullptr>>;
    using M_NodeOfCell = script::Method<"NodeOfCell", script::Fn<&Ops::NodeOfCell>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_Tree_Wrap, Constructor, G_rootNode, P_indent, P_clickToExpand,
                                        S_treeNodeRender, S_treeNodeWillExpand, M_GetSelectedNode, M_SelectNode,
                                        M_UnselectNode, M_ExpandAll, M_CollapseAll, M_NodeOfCell>();
    }
    // The kinds of its callbacks.
    static void UsingActionFunc(script::ScriptEnv& env) {
        // Each line declares one callback parameter list, here a node with an object and below a
        // node with a flag. If a tree callback changes its parameters, its line must change with
        // it.
        env.UsingAction<ui::TreeNode*, ui::Object*>();
        env.UsingAction<ui::TreeNode*, bool>();
    }
};

// A node is a data object with no bound base class, and it leads to its place in the tree through
// parent, tree and cell. These and level have no setters; scripts change the structure with the
// child methods, for example AddChild or SetChildIndex. RemoveChildren() without arguments runs as
// RemoveChildren(0, -1), while data, expanded, text and icon can be assigned.
struct UI_TreeNode_Wrap {
    using Class = ui::TreeNode;
    using Base = void;
    static constexpr script::FixedString FullName = "UI.TreeNode";
    using Ops = UiWidgetKindOps;
    using Constructor = script::Constructor<UI_TreeNode_Wrap, script::Fn<&Ops::NewNode, false, script::FixedString("")>>;
    using G_isFolder = script::Getter<"isFolder", &Class::IsFolder>;
    using G_resourceUrl = script::Getter<"resourceUrl", &Class::ResourceUrl>;
    using G_parent = script::Getter<"parent", &Class::Parent>;
    using G_tree = script::Getter<"tree", &Class::GetTree>;
    using G_cell = script::Getter<"cell", &Class::Cell>;
    using G_level = script::Getter<"level", &Class::Level>;
    using P_data = script::Property<"data", &Class::GetData, &Class::SetData>;
    using P_expanded = script::Property<"expanded", &Class::Expanded, &Class::SetExpanded>;
    using P_text = script::Property<"text", &Class::Text, &Class::SetText>;
    using P_icon = script::Property<"icon", &Class::Icon, &Class::SetIcon>;
    using G_numChildren = script::Getter<"numChildren", &Class::NumChildren>;
    using M_ExpandToRoot = script::Method<"ExpandToRoot", script::Fn<&Class::ExpandToRoot>>;
    using M_AddChild = script::Method<"AddChild", script::Fn<&Class::AddChild>>;
    using M_AddChildAt = script::Method<"AddChildAt", script::Fn<&Class::AddChildAt>>;
    using M_RemoveChild = script::Method<"RemoveChild", script::Fn<&Class::RemoveChild>>;
    using M_RemoveChildAt = script::Method<"RemoveChildAt", script::Fn<&Class::RemoveChildAt>>;
    using M_RemoveChildren = script::Method<"RemoveChildren", script::Fn<&Class::RemoveChildren, 0, -1>>;
    using M_GetChildAt = script::Method<"GetChildAt", script::Fn<&Class::GetChildAt>>;
    using M_GetChildIndex = script::Method<"GetChildIndex", script::Fn<&Class::GetChildIndex>>;
    using M_SetChildIndex = script::Method<"SetChildIndex", script::Fn<&Class::SetChildIndex>>;
    using M_SwapChildren = script::Method<"SwapChildren", script::Fn<&Class::SwapChildren>>;
    using M_GetPrevSibling = script::Method<"GetPrevSibling", script::Fn<&Class::GetPrevSibling>>;
    using M_GetNextSibling = script::Method<"GetNextSibling", script::Fn<&Class::GetNextSibling>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // The constructor comes right after the wrap type, then the members. The names scripts see
        // come from the string in each alias, so renaming an alias here and above leaves scripts
        // unaffected, whereas changing its string does not.
        return script::MakeRegisterInfo<UI_TreeNode_Wrap, Constructor, G_isFolder, G_resourceUrl, G_parent, G_tree,
                                        G_cell, G_level, P_data, P_expanded, P_text, P_icon, G_numChildren,
                                        M_ExpandToRoot, M_AddChild, M_AddChildAt, M_RemoveChild, M_RemoveChildAt,
                                        M_RemoveChildren, M_GetChildAt, M_GetChildIndex, M_SetChildIndex,
                                        M_SwapChildren, M_GetPrevSibling, M_GetNextSibling>();
    }
};

// Objects come out through GetObject and go back through ReturnObject, which passes through
// UiWidgetKindOps to regain shared ownership. The initCallback is bound as a field, so assigning
// it writes the native member directly and runs no setter; its parameter list, one ui::Object, is
// declared in UsingActionFunc.
struct UI_ObjectPool_Wrap {
    using Class = ui::ObjectPool;
    using Base = void;
    static constexpr script::FixedString FullName = "UI.ObjectPool";
    using Ops = UiWidgetKindOps;
    using Constructor = script::Constructor<UI_ObjectPool_Wrap, script::Fn<&UiObjectBindingOps::New<ui::ObjectPool>>>;
    using P_initCallback = script::Field<"initCallback", &Class::InitCallback>;
    using G_count = script::Getter<"count", &Class::Count>;
    using M_GetObject = script::Method<"GetObject", script::Fn<&Class::GetObject>>;
    using M_ReturnObject = script::Method<"ReturnObject", script::Fn<&Ops::ReturnObject>>;
    using M_Clear = script::Method<"Clear", script::Fn<&Class::Clear>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_ObjectPool_Wrap, Constructor, P_initCallback, G_count, M_GetObject,
                                        M_ReturnObject, M_Clear>();
    }
    // The kind of its init callback.
    static void UsingActionFunc(script::ScriptEnv& env) { env.UsingAction<ui::Object*>(); }
};

// Adding items passes through UiWidgetKindOps because the script function has to be wrapped, while
// the other item methods go straight to the class. Defaults let a script be brief: Show() runs as
// Show(null, PopupDirection::Auto), and AddSeparator() passes -1. ShowAt has no defaults, so its
// arguments must all be given.
struct UI_PopupMenu_Wrap {
    using Class = ui::PopupMenu;
    using Base = void;
    static constexpr script::FixedString FullName = "UI.PopupMenu";
    using Ops = UiWidgetKindOps;
    using Constructor = script::Constructor<UI_PopupMenu_Wrap, script::Fn<&Ops::NewMenu>, script::Fn<&Ops::NewMenuOf>>;
    using M_AddItem = script::Method<"AddItem", script::Fn<&Ops::AddItem>>;
    using M_AddItemAt = script::Method<"AddItemAt", script::Fn<&Ops::AddItemAt>>;
    using M_AddSeparator = script::Method<"AddSeparator", script::Fn<&Class::AddSeparator, -1>>;
    using M_GetItemName = script::Method<"GetItemName", script::Fn<&Class::GetItemName>>;
    using M_SetItemText = script::Method<"SetItemText", script::Fn<&Class::SetItemText>>;
    using M_SetItemVisible = script::Method<"SetItemVisible", script::Fn<&Class::SetItemVisible>>;
    using M_SetItemGrayed = script::Method<"SetItemGrayed", script::Fn<&Class::SetItemGrayed>>;
    using M_SetItemCheckable = script::Method<"SetItemCheckable", script::Fn<&Class::SetItemCheckable>>;
    using M_SetItemChecked = script::Method<"SetItemChecked", script::Fn<&Class::SetItemChecked>>;
    using M_IsItemChecked = script::Method<"IsItemChecked", script::Fn<&Class::IsItemChecked>>;
    using M_RemoveItem = script::Method<"RemoveItem", script::Fn<&Class::RemoveItem>>;
    using M_ClearItems = script::Method<"ClearItems", script::Fn<&Class::ClearItems>>;
    using G_itemCount = script::Getter<"itemCount", &Class::ItemCount>;
    using G_contentPane = script::Getter<"contentPane", &Class::ContentPane>;
    using G_list = InstanceGetter<"list", &Ops::MenuList>;
    using P_hideOnClickItem = script::Field<"hideOnClickItem", &Class::HideOnClickItem>;
    using M_Show = script::Method<"Show", script::Fn<&Class::Show, nullptr, ui::PopupDirection::Auto>>;
    using M_ShowAt = script::Method<"ShowAt", script::Fn<&Class::ShowAt>>;
    using M_Hide = script::Method<"Hide", script::Fn<&Class::Hide>>;
    using G_isShowing = script::Getter<"isShowing", &Class::IsShowing>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_PopupMenu_Wrap, Constructor, M_AddItem, M_AddItemAt, M_AddSeparator,
                                        M_GetItemName, M_SetItemText, M_SetItemVisible, M_SetItemGrayed,
                                        M_SetItemCheckable, M_SetItemChecked, M_IsItemChecked, M_RemoveItem,
                                        M_ClearItems, G_itemCount, G_contentPane, G_list, P_hideOnClickItem, M_Show,
                                        M_ShowAt, M_Hide, G_isShowing>();
    }
};

// The content pane, close button, drag area and content area are read directly from the class but
// assigned through UiWidgetKindOps, because a script supplies a raw pointer and the window wants a
// shared one. The hooks onInit, onShown and onHide are fields, so a script assigns its function to
// the native member itself. Show takes the class's own method, and ShowOn goes through the version
// that ignores a null root.
struct UI_Window_Wrap {
    using Class = ui::Window;
    using Base = ui::Component;
    static constexpr script::FixedString FullName = "UI.Window";
    using Ops = UiWidgetKindOps;
    using Constructor = script::Constructor<UI_Window_Wrap, script::Fn<&UiObjectBindingOps::New<ui::Window>>>;
    using G_contentPane = script::Getter<"contentPane", &Class::ContentPane>;
    using S_contentPane = InstanceSetter<"contentPane", &Ops::SetContentPane>;
    using G_frame = script::Getter<"frame", &Class::Frame>;
    using G_closeButton = script::Getter<"closeButton", &Class::CloseButton>;
    using S_closeButton = InstanceSetter<"closeButton", &Ops::SetCloseButton>;
    using G_dragArea = script::Getter<"dragArea", &Class::DragArea>;
    using S_dragArea = InstanceSetter<"dragArea", &Ops::SetDragArea>;
    using G_contentArea = script::Getter<"contentArea", &Class::ContentArea>;
    using S_contentArea = InstanceSetter<"contentArea", &Ops::SetContentArea>;
    using P_modal = script::Property<"modal", &Class::Modal, &Class::SetModal>;
    using P_bringToFrontOnClick = script::Field<"bringToFrontOnClick", &Class::BringToFrontOnClick>;
    using G_isShowing = script::Getter<"isShowing", &Class::IsShowing>;
    using G_isTop = script::Getter<"isTop", &Class::IsTop>;
    using G_inited = script::Getter<"inited", &Class::Inited>;
    using P_onInit = script::Field<"onInit", &Class::OnInitHook>;
    using P_onShown = script::Field<"onShown", &Class::OnShownHook>;
    using P_onHide = script::Field<"onHide", &Class::OnHideHook>;
    using M_Show = script::Method<"Show", script::Fn<&Class::Show>>;
    using M_ShowOn = script::Method<"ShowOn", script::Fn<&Ops::ShowOn>>;
    using M_Hide = script::Method<"Hide", script::Fn<&Class::Hide>>;
    using M_HideImmediately = script::Method<"HideImmediately", script::Fn<&Class::HideImmediately>>;
    using M_ToggleStatus = script::Method<"ToggleStatus", script::Fn<&Class::ToggleStatus>>;
    using M_BringToFront = script::Method<"BringToFront", script::Fn<&Class::BringToFront>>;
    using M_Center = script::Method<"Center", script::Fn<&Class::Center>>;
    using M_Init = script::Method<"Init", script::Fn<&Class::Init>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // The four assignable parts need both of their entries in this list, the getter and the
        // setter. The frame has a getter alone, so scripts can reach it but not replace it.
        return script::MakeRegisterInfo<UI_Window_Wrap, Constructor, G_contentPane, S_contentPane, G_frame,
                                        G_closeButton, S_closeButton, G_dragArea, S_dragArea, G_contentArea,
                                        S_contentArea, P_modal, P_bringToFrontOnClick, G_isShowing, G_isTop, G_inited,
                                        P_onInit, P_onShown, P_onHide, M_Show, M_ShowOn, M_Hide, M_HideImmediately,
                                        M_ToggleStatus, M_BringToFront, M_Center, M_Init>();
    }
};

// Scripts cannot construct a manager and start from inst, which is bound to a function that takes
// no object. The remaining members work on the manager that inst returns: dragAgent and StartDrag
// through UiWidgetKindOps, the others directly on the class.
struct UI_DragDropManager_Wrap {
    using Class = ui::DragDropManager;
    using Base = void;
    static constexpr script::FixedString FullName = "UI.DragDropManager";
    using Ops = UiWidgetKindOps;
    using Constructor = script::NoConstructor;  // the one manager
    using G_inst = script::Getter<"inst", &Ops::DragDropInstance>;
    using G_dragAgent = InstanceGetter<"dragAgent", &Ops::DragAgent>;
    using G_dragging = script::Getter<"dragging", &Class::IsDragging>;
    using G_source = script::Getter<"source", &Class::Source>;
    using M_StartDrag = script::Method<"StartDrag", script::Fn<&Ops::StartDrag, -1>>;
    using M_Cancel = script::Method<"Cancel", script::Fn<&Class::Cancel>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_DragDropManager_Wrap, Constructor, G_inst, G_dragAgent, G_dragging,
                                        G_source, M_StartDrag, M_Cancel>();
    }
};

}  // namespace ScriptBindings

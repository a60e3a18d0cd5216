/*
 * Describes four toolkit widgets to the script runtime: each wrap struct names a C++ class, its
 * base and its script name, then declares one type alias per script member. GetRegisterInfo, the
 * one function each wrap defines, gathers those aliases into a script::TypeBindingInfo. Script
 * calls go to the class's own member functions or, where a signature does not suit a script, to
 * the adapters in UiWidgetOps. Values listed after a function inside script::Fn fill in trailing
 * arguments that the script leaves out. The wraps hold no instance data, so whatever a script sets
 * is kept by the bound widget.
 */
#pragma once

// Bindings of the UI toolkit's widgets: button, list, progress bar and scroll pane. Setters on a
// disposed object do nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bindings/runtime/ui/ui_event_wraps.h"
#include "bindings/runtime/ui/ui_object_wraps.h"
#include "bindings/runtime/ui/ui_tween_conv.h"
#include "runtime/script/binding.h"
#include "services/list_helper.h"
#include "runtime/ui/button.h"
#include "runtime/ui/list.h"
#include "runtime/ui/progress_bar.h"
#include "runtime/ui/scroll_bar.h"
#include "runtime/ui/scroll_pane.h"

namespace ScriptBindings {

// What the classes do not offer in a script's terms.
struct UiWidgetOps {
    // The list comes first as a plain reference, which lets script::Fn bind this static function
    // as a method of the list. UI_List_Wrap adds a default for url, so a script may call it with
    // no argument. The result is a shared pointer, so the receiver holds a share of the item for
    // as long as it keeps it.
    static std::shared_ptr<ui::Object> AddItemFromPool(ui::List& l, std::string url) { return l.AddItemFromPool(url); }
    // Does no adding of its own: whatever the list hands back, null included, is returned
    // unchanged. The url default is declared at the binding, as for AddItemFromPool.
    static std::shared_ptr<ui::Object> GetFromPool(ui::List& l, std::string url) { return l.GetFromPool(url); }
    // Takes a raw pointer so that a null item can arrive and be skipped; the list is then not
    // called at all.
    static void ReturnToPool(ui::List& l, ui::Object* item) {
        // The null test must come first, because calling shared_from_this through a null pointer
        // is undefined. The item must also already be owned by a shared_ptr. The temporary made
        // here keeps the item alive until the list's call returns.
        if (item) l.ReturnToPool(item->shared_from_this());
    }
    // Treats null as ReturnToPool does, but calls the list's removing form. RemoveChildToPoolAt
    // needs no pointer conversion, so it is bound straight from the class.
    static void RemoveChildToPool(ui::List& l, ui::Object* item) {
        // The temporary shared_ptr matters while the child is being removed: it holds a share
        // through the whole call, so the item cannot be destroyed midway even if the list lets go
        // of its own.
        if (item) l.RemoveChildToPool(item->shared_from_this());
    }
    // The selected indexes as a host int list.
    static std::shared_ptr<Tovik::IntList> GetSelection(ui::List& l) {
        // Held in a local so that begin and end below come from one container; two separate calls
        // could give iterators into two different results.
        auto v = l.GetSelection();
        // Copies each index as a 32-bit integer in the order the list gave them: a selection of 0,
        // 2 and 5 becomes an IntList of those three. With nothing selected the result is an empty
        // list, not null. Each call makes a new object, so editing it leaves the widget's
        // selection alone.
        return std::make_shared<Tovik::IntList>(std::vector<std::int32_t>(v.begin(), v.end()));
    }
    // ui::ScrollPane overloads ScrollToView, so its bare address would be ambiguous as a template
    // argument. This function and ScrollToViewRect give each form a name of its own, and
    // UI_ScrollPane_Wrap joins them again as two overloads of one script method.
    static void ScrollToViewObject(ui::ScrollPane& p, ui::Object& o, bool animated, bool setFirst) {
        // The type of o selects the object form. A script that passes just the object gets false
        // for both flags from the binding's defaults.
        p.ScrollToView(o, animated, setFirst);
    }
    // The rectangle is a copy made for this call. The flags keep the same order as in the object
    // form, so M_ScrollToView can give both forms the same two defaults.
    static void ScrollToViewRect(ui::ScrollPane& p, engine::Rect r, bool animated, bool setFirst) {
        p.ScrollToView(r, animated, setFirst);
    }
};

// Members with accessor functions are bound as properties, so a script's assignment runs the C++
// setter. The click-state flag and the two sound members are bound as fields and have no setter
// named here. The onChanged entry is a getter: a script fetches the listener object and works
// through it, and cannot assign a new one by this entry.
struct UI_Button_Wrap {
    using Class = ui::Button;
    using Base = ui::Component;
    static constexpr script::FixedString FullName = "UI.Button";
    using Ops = UiWidgetOps;
    using Constructor = script::Constructor<UI_Button_Wrap, script::Fn<&UiObjectBindingOps::New<ui::Button>>>;
    using P_title = script::Property<"title", &Class::Title, &Class::SetTitle>;
    using P_selectedTitle = script::Property<"selectedTitle", &Class::SelectedTitle, &Class::SetSelectedTitle>;
    using P_icon = script::Property<"icon", &Class::Icon, &Class::SetIcon>;
    using P_selectedIcon = script::Property<"selectedIcon", &Class::SelectedIcon, &Class::SetSelectedIcon>;
    using P_selected = script::Property<"selected", &Class::Selected, &Class::SetSelected>;
    using P_mode = script::Property<"mode", &Class::Mode, &Class::SetMode>;
    using P_changeStateOnClick = script::Field<"changeStateOnClick", &Class::ChangeStateOnClick>;
    using P_sound = script::Field<"sound", &Class::Sound>;
    using P_soundVolumeScale = script::Field<"soundVolumeScale", &Class::SoundVolumeScale>;
    using G_onChanged = script::Getter<"onChanged", &Class::SharedListener<ui::Button::ChangedEvent>>;
    using M_FireClick = script::Method<"FireClick", script::Fn<&Class::FireClick>>;
    using M_Attach = script::Method<"Attach", script::Fn<&Class::Attach>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // An alias declared above but left out of this list still compiles and is simply not
        // registered here, so a new member needs both its alias and a place in this call.
        return script::MakeRegisterInfo<UI_Button_Wrap, Constructor, P_title, P_selectedTitle, P_icon, P_selectedIcon,
                                        P_selected, P_mode, P_changeStateOnClick, P_sound, P_soundVolumeScale,
                                        G_onChanged, M_FireClick, M_Attach>();
    }
};

// The range, value, title type and direction are separate properties, each with its own setter, so
// the binding imposes no order between setting min, max and value; any such rule belongs to
// ui::ProgressBar. TweenValue and Update have no defaults declared, so a script should pass their
// full argument lists.
struct UI_ProgressBar_Wrap {
    using Class = ui::ProgressBar;
    using Base = ui::Component;
    static constexpr script::FixedString FullName = "UI.ProgressBar";
    using Ops = UiWidgetOps;
    using Constructor = script::Constructor<UI_ProgressBar_Wrap, script::Fn<&UiObjectBindingOps::New<ui::ProgressBar>>>;
    using P_value = script::Property<"value", &Class::Value, &Class::SetValue>;
    using P_min = script::Property<"min", &Class::Min, &Class::SetMin>;
    using P_max = script::Property<"max", &Class::Max, &Class::SetMax>;
    using P_titleType = script::Property<"titleType", &Class::TitleType, &Class::SetTitleType>;
    using P_reverse = script::Property<"reverse", &Class::Reverse, &Class::SetReverse>;
    using M_TweenValue = script::Method<"TweenValue", script::Fn<&Class::TweenValue>>;
    using M_Update = script::Method<"Update", script::Fn<&Class::Update>>;
    using M_Attach = script::Method<"Attach", script::Fn<&Class::Attach>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_ProgressBar_Wrap, Constructor, P_value, P_min, P_max, P_titleType, P_reverse,
                                        M_TweenValue, M_Update, M_Attach>();
    }
};

// The itemRenderer and itemProvider callbacks are bound as setters alone, so a script can assign
// them but not read them back through these entries. Defaults fill arguments from the end:
// RemoveChildrenToPool() passes 0 and -1, RemoveChildrenToPool(3) passes 3 and -1, and
// ResizeToFit() passes -1 and 0. The pool methods that take or return items, and GetSelection, go
// through UiWidgetOps; the other methods bind the class directly.
struct UI_List_Wrap {
    using Class = ui::List;
    using Base = ui::Component;
    // The script name is a string of its own, not derived from ui::List, so renaming the C++ class
    // leaves scripts working while changing this text alters the name they use.
    static constexpr script::FixedString FullName = "UI.List";
    using Ops = UiWidgetOps;
    using Constructor = script::Constructor<UI_List_Wrap, script::Fn<&UiObjectBindingOps::New<ui::List>>>;
    using P_defaultItem = script::Property<"defaultItem", &Class::DefaultItem, &Class::SetDefaultItem>;
    using P_layout = script::Property<"layout", &Class::Layout, &Class::SetLayout>;
    using P_lineGap = script::Property<"lineGap", &Class::LineGap, &Class::SetLineGap>;
    using P_columnGap = script::Property<"columnGap", &Class::ColumnGap, &Class::SetColumnGap>;
    using P_lineItemCount = script::Property<"lineItemCount", &Class::LineItemCount, &Class::SetLineItemCount>;
    using P_selectionMode = script::Property<"selectionMode", &Class::SelectionMode, &Class::SetSelectionMode>;
    using P_scrollItemToViewOnClick = script::Field<"scrollItemToViewOnClick", &Class::ScrollItemToViewOnClick>;
    using S_itemRenderer = script::Setter<"itemRenderer", &Class::ItemRendererCallback>;
    using S_itemProvider = script::Setter<"itemProvider", &Class::ItemProviderCallback>;
    using G_onClickItem = script::Getter<"onClickItem", &Class::SharedListener<ui::List::ClickItemEvent>>;
    using P_numItems = script::Property<"numItems", &Class::NumItems, &Class::SetNumItems>;
    using P_selectedIndex = script::Property<"selectedIndex", &Class::SelectedIndex, &Class::SetSelectedIndex>;
    using M_AddItemFromPool = script::Method<"AddItemFromPool", script::Fn<&Ops::AddItemFromPool, script::FixedString("")>>;
    using M_GetFromPool = script::Method<"GetFromPool", script::Fn<&Ops::GetFromPool, script::FixedString("")>>;
    using M_ReturnToPool = script::Method<"ReturnToPool", script::Fn<&Ops::ReturnToPool>>;
    using M_RemoveChildToPoolAt = script::Method<"RemoveChildToPoolAt", script::Fn<&Class::RemoveChildToPoolAt>>;
    using M_RemoveChildToPool = script::Method<"RemoveChildToPool", script::Fn<&Ops::RemoveChildToPool>>;
    using M_RemoveChildrenToPool = script::Method<"RemoveChildrenToPool", script::Fn<&Class::RemoveChildrenToPool, 0, -1>>;
    using M_GetSelection = script::Method<"GetSelection", script::Fn<&Ops::GetSelection>>;
    using M_AddSelection = script::Method<"AddSelection", script::Fn<&Class::AddSelection, false>>;
    using M_RemoveSelection = script::Method<"RemoveSelection", script::Fn<&Class::RemoveSelection>>;
    using M_ClearSelection = script::Method<"ClearSelection", script::Fn<&Class::ClearSelection>>;
    using M_SelectAll = script::Method<"SelectAll", script::Fn<&Class::SelectAll>>;
    using M_SelectReverse = script::Method<"SelectReverse", script::Fn<&Class::SelectReverse>>;
    using M_ResizeToFit = script::Method<"ResizeToFit", script::Fn<&Class::ResizeToFit, -1, 0>>;
    using M_ScrollToView = script::Method<"ScrollToView", script::Fn<&Class::ScrollToView, false, false>>;
    using M_GetFirstChildInView = script::Method<"GetFirstChildInView", script::Fn<&Class::GetFirstChildInView>>;
    using M_RefreshLayout = script::Method<"RefreshLayout", script::Fn<&Class::RefreshLayout>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<
            UI_List_Wrap, Constructor, P_defaultItem, P_layout, P_lineGap, P_columnGap, P_lineItemCount, P_selectionMode,
            P_scrollItemToViewOnClick, S_itemRenderer, S_itemProvider, G_onClickItem, P_numItems, P_selectedIndex,
            M_AddItemFromPool, M_GetFromPool, M_ReturnToPool, M_RemoveChildToPoolAt, M_RemoveChildToPool,
            M_RemoveChildrenToPool, M_GetSelection, M_AddSelection, M_RemoveSelection, M_ClearSelection, M_SelectAll,
            M_SelectReverse, M_ResizeToFit, M_ScrollToView, M_GetFirstChildInView, M_RefreshLayout>();
    }
};

// Each position is offered twice: assigning posX moves without animation, while SetPosX(x, true)
// asks for it. ScrollUp() passes 1.0 and false, and ScrollUp(3) passes 3 and false. TweenPosYEx is
// taken from Game_UiTweenEx_Entries, so a change to that entry also changes this class. The
// script's isDragged reads the C++ IsDragging.
struct UI_ScrollPane_Wrap {
    using Class = ui::ScrollPane;
    using Base = ui::EventDispatcher;
    static constexpr script::FixedString FullName = "UI.ScrollPane";
    using Ops = UiWidgetOps;
    using Constructor = script::NoConstructor;  // made by its owner
    using G_owner = script::Getter<"owner", &Class::Owner>;
    // Setting moves at once (the second, animated, parameter reads as false).
    using P_posX = script::Property<"posX", &Class::PosX, &Class::SetPosX>;
    using P_posY = script::Property<"posY", &Class::PosY, &Class::SetPosY>;
    using P_percX = script::Property<"percX", &Class::PercX, &Class::SetPercX>;
    using P_percY = script::Property<"percY", &Class::PercY, &Class::SetPercY>;
    using M_SetPosX = script::Method<"SetPosX", script::Fn<&Class::SetPosX, false>>;
    using M_SetPosY = script::Method<"SetPosY", script::Fn<&Class::SetPosY, false>>;
    using M_SetPercX = script::Method<"SetPercX", script::Fn<&Class::SetPercX, false>>;
    using M_SetPercY = script::Method<"SetPercY", script::Fn<&Class::SetPercY, false>>;
    using G_isBottomMost = script::Getter<"isBottomMost", &Class::IsBottomMost>;
    using G_isRightMost = script::Getter<"isRightMost", &Class::IsRightMost>;
    using M_ScrollTop = script::Method<"ScrollTop", script::Fn<&Class::ScrollTop, false>>;
    using M_ScrollBottom = script::Method<"ScrollBottom", script::Fn<&Class::ScrollBottom, false>>;
    using M_ScrollLeft = script::Method<"ScrollLeft", script::Fn<&Class::ScrollLeft, false>>;
    using M_ScrollRight = script::Method<"ScrollRight", script::Fn<&Class::ScrollRight, false>>;
    using M_ScrollUp = script::Method<"ScrollUp", script::Fn<&Class::ScrollUp, 1.0f, false>>;
    using M_ScrollDown = script::Method<"ScrollDown", script::Fn<&Class::ScrollDown, 1.0f, false>>;
    using M_ScrollToView = script::Method<"ScrollToView", script::Fn<&Ops::ScrollToViewObject, false, false>,
                                          script::Fn<&Ops::ScrollToViewRect, false, false>>;
    using M_IsChildInView = script::Method<"IsChildInView", script::Fn<&Class::IsChildInView>>;
    using P_viewWidth = script::Property<"viewWidth", &Class::ViewWidth, &Class::SetViewWidth>;
    using P_viewHeight = script::Property<"viewHeight", &Class::ViewHeight, &Class::SetViewHeight>;
    using G_contentWidth = script::Getter<"contentWidth", &Class::ContentWidth>;
    using G_contentHeight = script::Getter<"contentHeight", &Class::ContentHeight>;
    using P_bouncebackEffect = script::Field<"bouncebackEffect", &Class::BouncebackEffect>;
    using P_touchEffect = script::Field<"touchEffect", &Class::TouchEffect>;
    using P_inertia = script::Field<"inertia", &Class::Inertia>;
    using P_decelerationRate = script::Field<"decelerationRate", &Class::DecelerationRate>;
    using P_scrollStep = script::Field<"scrollStep", &Class::ScrollStep>;
    using G_isDragged = script::Getter<"isDragged", &Class::IsDragging>;
    using M_CancelDragging = script::Method<"CancelDragging", script::Fn<&Class::CancelDragging>>;
    using G_onScroll = script::Getter<"onScroll", &Class::SharedListener<Class::ScrollEvent>>;
    using G_onScrollEnd = script::Getter<"onScrollEnd", &Class::SharedListener<Class::ScrollEndEvent>>;
    using G_onPullDownRelease = script::Getter<"onPullDownRelease", &Class::SharedListener<Class::PullDownReleaseEvent>>;
    using M_TweenPosYEx = Game_UiTweenEx_Entries::M_TweenPosYEx;
    using G_onPullUpRelease = script::Getter<"onPullUpRelease", &Class::SharedListener<Class::PullUpReleaseEvent>>;
    using G_margin = script::Getter<"margin", &Class::GetMargin>;
    using P_vtScrollBar = script::Property<"vtScrollBar", &Class::VerticalScrollBar, &Class::SetVerticalScrollBar>;
    using P_hzScrollBar = script::Property<"hzScrollBar", &Class::HorizontalScrollBar, &Class::SetHorizontalScrollBar>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // The order passed here is independent of the order of the aliases: onPullUpRelease comes
        // before TweenPosYEx although it is declared after it.
        return script::MakeRegisterInfo<
            UI_ScrollPane_Wrap, Constructor, G_owner, P_posX, P_posY, P_percX, P_percY, M_SetPosX, M_SetPosY, M_SetPercX,
            M_SetPercY, G_isBottomMost, G_isRightMost, M_ScrollTop, M_ScrollBottom, M_ScrollLeft, M_ScrollRight,
            M_ScrollUp, M_ScrollDown, M_ScrollToView, M_IsChildInView, P_viewWidth, P_viewHeight, G_contentWidth,
            G_contentHeight, P_bouncebackEffect, P_touchEffect, P_inertia, P_decelerationRate, P_scrollStep, G_isDragged,
            M_CancelDragging, G_onScroll, G_onScrollEnd, G_onPullDownRelease, G_onPullUpRelease, M_TweenPosYEx,
            G_margin, P_vtScrollBar, P_hzScrollBar>();
    }
};

}  // namespace ScriptBindings

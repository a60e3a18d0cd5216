/*
 * Makes the slider and the scroll bar available to scripts as UI components. Both are created
 * through UiObjectBindingOps::New and name ui::Component as their base, so the wraps list just
 * what each control adds. Values that need native work on change are bound as properties, a few
 * switches as plain fields, and state the control works out itself as getters.
 */
#pragma once

// Bindings of the UI toolkit's slider and scroll bar. Setters on a disposed object do nothing.

#include <memory>

#include "bindings/runtime/ui/ui_object_wraps.h"
#include "runtime/script/binding.h"
#include "runtime/ui/scroll_bar.h"
#include "runtime/ui/scroll_pane.h"
#include "runtime/ui/slider.h"

namespace ScriptBindings {

// Holds functions that take the control as their first parameter, which script::Method binds as
// the receiver.
struct UiBarOps {
    // The pane arrives as a shared_ptr by reference and is passed on unchanged with the direction
    // flag.
    static void SetScrollPane(ui::ScrollBar& b, const std::shared_ptr<ui::ScrollPane>& pane, bool vertical) {
        b.SetScrollPane(pane, vertical);
    }
};

// Neither vertical nor scrollPane has a setter of its own. A script supplies both in one
// SetScrollPane(pane, vertical) call, so the direction is given along with the pane it applies to.
struct UI_ScrollBar_Wrap {
    using Class = ui::ScrollBar;
    using Base = ui::Component;
    static constexpr script::FixedString FullName = "UI.ScrollBar";
    using Ops = UiBarOps;
    using Constructor = script::Constructor<UI_ScrollBar_Wrap, script::Fn<&UiObjectBindingOps::New<ui::ScrollBar>>>;
    using P_displayPerc = script::Property<"displayPerc", &Class::DisplayPerc, &Class::SetDisplayPerc>;
    using P_scrollPerc = script::Property<"scrollPerc", &Class::ScrollPerc, &Class::SetScrollPerc>;
    using P_fixedGripSize = script::Property<"fixedGripSize", &Class::FixedGripSize, &Class::SetFixedGripSize>;
    using G_minGripSize = script::Getter<"minGripSize", &Class::MinGripSize>;
    using G_vertical = script::Getter<"vertical", &Class::Vertical>;
    using G_scrollPane = script::Getter<"scrollPane", &Class::GetScrollPane>;
    using G_isDragging = script::Getter<"isDragging", &Class::IsDragging>;
    using M_SetScrollPane = script::Method<"SetScrollPane", script::Fn<&Ops::SetScrollPane>>;
    using M_Attach = script::Method<"Attach", script::Fn<&Class::Attach>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_ScrollBar_Wrap, Constructor, P_displayPerc, P_scrollPerc, P_fixedGripSize,
                                        G_minGripSize, G_vertical, G_scrollPane, G_isDragging, M_SetScrollPane, M_Attach>();
    }
};

// Setting value, min, max, wholeNumbers, titleType or reverse runs the native setter, whereas
// changeOnClick and canDrag are written directly to the object. The percent member is read-only,
// so a script moves the slider through value.
struct UI_Slider_Wrap {
    using Class = ui::Slider;
    using Base = ui::Component;
    static constexpr script::FixedString FullName = "UI.Slider";
    using Ops = UiBarOps;
    using Constructor = script::Constructor<UI_Slider_Wrap, script::Fn<&UiObjectBindingOps::New<ui::Slider>>>;
    using P_value = script::Property<"value", &Class::Value, &Class::SetValue>;
    using P_min = script::Property<"min", &Class::Min, &Class::SetMin>;
    using P_max = script::Property<"max", &Class::Max, &Class::SetMax>;
    using P_wholeNumbers = script::Property<"wholeNumbers", &Class::WholeNumbers, &Class::SetWholeNumbers>;
    using P_titleType = script::Property<"titleType", &Class::TitleType, &Class::SetTitleType>;
    using P_reverse = script::Property<"reverse", &Class::Reverse, &Class::SetReverse>;
    using G_percent = script::Getter<"percent", &Class::Percent>;
    using P_changeOnClick = script::Field<"changeOnClick", &Class::ChangeOnClick>;
    using P_canDrag = script::Field<"canDrag", &Class::CanDrag>;
    using G_isDragging = script::Getter<"isDragging", &Class::IsDragging>;
    using G_onChanged = script::Getter<"onChanged", &Class::SharedListener<ui::Slider::ChangedEvent>>;
    using G_onGripTouchEnd = script::Getter<"onGripTouchEnd", &Class::SharedListener<ui::Slider::GripTouchEndEvent>>;
    using M_Update = script::Method<"Update", script::Fn<&Class::Update>>;
    using M_Attach = script::Method<"Attach", script::Fn<&Class::Attach>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // Both event members come from the same SharedListener template, told apart by the event
        // type. They are getters, so a script uses the listener it reads and cannot replace it by
        // assignment.
        return script::MakeRegisterInfo<UI_Slider_Wrap, Constructor, P_value, P_min, P_max, P_wholeNumbers, P_titleType,
                                        P_reverse, G_percent, P_changeOnClick, P_canDrag, G_isDragging, G_onChanged,
                                        G_onGripTouchEnd, M_Update, M_Attach>();
    }
};

}  // namespace ScriptBindings

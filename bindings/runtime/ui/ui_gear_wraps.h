/*
 * Gives scripts access to the gears of a UI object. GetGear finds or makes a gear by index, and
 * the wraps then read and change what it keeps by page id: display gears a list of pages, the
 * others a value for a page. Gears whose value converts as a whole share UiValueGearWrap, while
 * look and animation write their fields together and read them one by one through
 * UiGearBindingOps. Scripts never construct a gear, so control starts at GetGear, and shared
 * members such as controller and Apply come from UI.Gear by way of Base.
 */
#pragma once

// Bindings of the UI toolkit's gears: the base, its tween settings and the ten kinds. Scripts reach
// an object's gears through UI.Object's GetGear(index); a gear keeps its object alive while a script
// holds it. Pages are named by id (UI.Controller's GetPageId).

#include <memory>
#include <stdexcept>
#include <string>

#include "runtime/script/binding.h"
#include "runtime/ui/gear.h"
#include "runtime/ui/object.h"

namespace ScriptBindings {

struct UiGearBindingOps {
    // The object's gear of that kind (0 display ... 9 font size), made when missing; null for a
    // disposed object.
    static std::shared_ptr<ui::Gear> GetGear(ui::Object& o, int index) {
        // Runs before the cast to GearIndex, which does no range check of its own, and before the
        // disposed check, so a wrong index throws even on a disposed object. With the ten kinds,
        // index 10 throws "gear index 10 is not 0 to 9".
        if (index < 0 || index >= ui::GearCount)
            throw std::out_of_range("gear index " + std::to_string(index) + " is not 0 to " + std::to_string(ui::GearCount - 1));
        // Must precede Make, so that no gear is made for an object that is already disposed.
        if (o.IsDisposed()) return nullptr;
        // Shares ownership with the object but points at the gear: the gear has no count of its
        // own, so releasing the handle never deletes the gear alone. shared_from_this requires the
        // object to be held by a shared_ptr already and throws std::bad_weak_ptr otherwise.
        return {o.shared_from_this(), &o.Gears().Make(static_cast<ui::GearIndex>(index))};
    }

    // Repeated ids are kept, and only the list changes: none of these three functions applies the
    // gear.
    static void AddPage(ui::DisplayGear& g, const std::string& id) { g.Pages.push_back(id); }
    // Takes out each equal id, not just the first: a, b, a becomes b after removing a. An id that
    // isn't in the list changes nothing.
    static void RemovePage(ui::DisplayGear& g, const std::string& id) { std::erase(g.Pages, id); }
    static void ClearPages(ui::DisplayGear& g) { g.Pages.clear(); }

    template <class G>
    static typename G::Value GetValue(G& g, const std::string& pageId) { return g.GetValue(pageId); }
    template <class G>
    static void SetValue(G& g, const std::string& pageId, typename G::Value v) { g.SetValue(pageId, std::move(v)); }
    template <class G>
    static typename G::Value GetDefault(G& g) { return g.Default(); }
    template <class G>
    static void SetDefault(G& g, typename G::Value v) { g.SetDefault(std::move(v)); }

    // Replaces the whole look of the page. To change one part, a script passes back the others, as
    // in SetValue(id, 0.5, GetRotation(id), GetGrayed(id), GetTouchable(id)) for the alpha alone.
    static void SetLook(ui::LookGear& g, const std::string& pageId, float alpha, float rotation, bool grayed, bool touchable) {
        // The braces fill the value by position, so this order has to match the declared fields;
        // alpha and rotation are both floats, and the compiler would not notice them swapped.
        g.SetValue(pageId, {alpha, rotation, grayed, touchable});
    }
    // Each of the four reads fetches the page's value and picks one field from it, so scripts need
    // no binding for the value type itself.
    static float LookAlpha(ui::LookGear& g, const std::string& pageId) { return g.GetValue(pageId).Alpha; }
    static float LookRotation(ui::LookGear& g, const std::string& pageId) { return g.GetValue(pageId).Rotation; }
    static bool LookGrayed(ui::LookGear& g, const std::string& pageId) { return g.GetValue(pageId).Grayed; }
    static bool LookTouchable(ui::LookGear& g, const std::string& pageId) { return g.GetValue(pageId).Touchable; }

    static void SetAnimation(ui::AnimationGear& g, const std::string& pageId, bool playing, int frame, std::string animation) {
        // A frame below 0 is stored as 0, so -3 becomes 0 and 7 stays 7; no upper limit is applied
        // here.
        g.SetValue(pageId, {playing, frame < 0 ? 0 : frame, std::move(animation)});
    }
    static bool AnimationPlaying(ui::AnimationGear& g, const std::string& pageId) { return g.GetValue(pageId).Playing; }
    static int AnimationFrame(ui::AnimationGear& g, const std::string& pageId) { return g.GetValue(pageId).Frame; }
    static std::string AnimationName(ui::AnimationGear& g, const std::string& pageId) { return g.GetValue(pageId).Animation; }
};

// controller is the one writable property. tweenConfig has no setter, but the fields of the
// settings object it returns can be written, so a script changes the tweening in place.
struct UI_Gear_Wrap {
    using Class = ui::Gear;
    static constexpr script::FixedString FullName = "UI.Gear";
    using Constructor = script::NoConstructor;  // made by its object (GetGear)
    using Ops = UiGearBindingOps;
    using P_controller = script::Property<"controller", &Class::GetController, &Class::SetController>;
    using G_owner = script::Getter<"owner", &Class::OwnerHandle>;
    using G_index = script::Getter<"index", &Class::Index>;
    using G_tweenConfig = script::Getter<"tweenConfig", &Class::TweenSettingsHandle>;
    using G_canTween = script::Getter<"canTween", &Class::CanTween>;
    using G_locked = script::Getter<"locked", &Class::Locked>;
    using M_Apply = script::Method<"Apply", script::Fn<&Class::Apply>>;
    using M_UpdateState = script::Method<"UpdateState", script::Fn<&Class::UpdateState>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_Gear_Wrap, Constructor, P_controller, G_owner, G_index, G_tweenConfig,
                                        G_canTween, G_locked, M_Apply, M_UpdateState>();
    }
};

struct UI_GearTweenSettings_Wrap {
    using Class = ui::GearTweenSettings;
    static constexpr script::FixedString FullName = "UI.GearTweenSettings";
    using Constructor = script::NoConstructor;  // each gear has its own
    using P_tween = script::Field<"tween", &Class::Tween>;
    using P_easeType = script::Field<"easeType", &Class::Ease>;
    using P_duration = script::Field<"duration", &Class::Duration>;
    using P_delay = script::Field<"delay", &Class::Delay>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_GearTweenSettings_Wrap, Constructor, P_tween, P_easeType, P_duration, P_delay>();
    }
};

struct UI_DisplayGear_Wrap {
    using Class = ui::DisplayGear;
    using Base = ui::Gear;
    static constexpr script::FixedString FullName = "UI.DisplayGear";
    using Constructor = script::NoConstructor;
    using Ops = UiGearBindingOps;
    using G_connected = script::Getter<"connected", &Class::Connected>;
    using G_pageCount = script::Getter<"pageCount", &Class::PageCount>;
    using M_AddPage = script::Method<"AddPage", script::Fn<&Ops::AddPage>>;
    using M_RemovePage = script::Method<"RemovePage", script::Fn<&Ops::RemovePage>>;
    using M_ClearPages = script::Method<"ClearPages", script::Fn<&Ops::ClearPages>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_DisplayGear_Wrap, Constructor, G_connected, G_pageCount, M_AddPage,
                                        M_RemovePage, M_ClearPages>();
    }
};

// Takes the page methods from UI.DisplayGear, so it registers only its own condition, which a
// script writes straight into the field.
struct UI_SecondDisplayGear_Wrap {
    using Class = ui::SecondDisplayGear;
    using Base = ui::DisplayGear;
    static constexpr script::FixedString FullName = "UI.SecondDisplayGear";
    using Constructor = script::NoConstructor;
    using Ops = UiGearBindingOps;
    // 0: both display conditions must hold, 1: either.
    using P_condition = script::Field<"condition", &Class::Condition>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_SecondDisplayGear_Wrap, Constructor, P_condition>();
    }
};

// A gear of one value per page: GetValue/SetValue by page id, and the default.
template <class G, script::FixedString Name>
struct UiValueGearWrap {
    using Class = G;
    using Base = ui::Gear;
    // The name is a template argument, so each kind gets its own. GetRegisterInfo isn't defined
    // here because MakeRegisterInfo is given the final wrap type, which only the derived structs
    // supply.
    static constexpr script::FixedString FullName = Name;
    using Constructor = script::NoConstructor;
    using Ops = UiGearBindingOps;
    using M_GetValue = script::Method<"GetValue", script::Fn<&Ops::template GetValue<G>>>;
    using M_SetValue = script::Method<"SetValue", script::Fn<&Ops::template SetValue<G>>>;
    using M_GetDefault = script::Method<"GetDefault", script::Fn<&Ops::template GetDefault<G>>>;
    using M_SetDefault = script::Method<"SetDefault", script::Fn<&Ops::template SetDefault<G>>>;
};

// The pattern for the six one-value gears: the base template supplies class, name and entries, and
// GetRegisterInfo passes on the derived struct with the inherited aliases. The type a script reads
// and writes follows the gear through G::Value.
struct UI_PositionGear_Wrap : UiValueGearWrap<ui::PositionGear, "UI.PositionGear"> {
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_PositionGear_Wrap, Constructor, M_GetValue, M_SetValue, M_GetDefault, M_SetDefault>();
    }
};
struct UI_SizeGear_Wrap : UiValueGearWrap<ui::SizeGear, "UI.SizeGear"> {
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_SizeGear_Wrap, Constructor, M_GetValue, M_SetValue, M_GetDefault, M_SetDefault>();
    }
};
struct UI_ColorGear_Wrap : UiValueGearWrap<ui::ColorGear, "UI.ColorGear"> {
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_ColorGear_Wrap, Constructor, M_GetValue, M_SetValue, M_GetDefault, M_SetDefault>();
    }
};
struct UI_TextGear_Wrap : UiValueGearWrap<ui::TextGear, "UI.TextGear"> {
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_TextGear_Wrap, Constructor, M_GetValue, M_SetValue, M_GetDefault, M_SetDefault>();
    }
};
struct UI_IconGear_Wrap : UiValueGearWrap<ui::IconGear, "UI.IconGear"> {
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_IconGear_Wrap, Constructor, M_GetValue, M_SetValue, M_GetDefault, M_SetDefault>();
    }
};
struct UI_FontSizeGear_Wrap : UiValueGearWrap<ui::FontSizeGear, "UI.FontSizeGear"> {
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_FontSizeGear_Wrap, Constructor, M_GetValue, M_SetValue, M_GetDefault, M_SetDefault>();
    }
};

// Alpha, rotation, grayed and touchable of a page, each read on its own.
struct UI_LookGear_Wrap {
    using Class = ui::LookGear;
    using Base = ui::Gear;
    // Has neither GetValue nor the default entries of the one-value gears; a page's look is
    // reached through the four getters.
    static constexpr script::FixedString FullName = "UI.LookGear";
    using Constructor = script::NoConstructor;
    using Ops = UiGearBindingOps;
    using M_SetValue = script::Method<"SetValue", script::Fn<&Ops::SetLook>>;
    using M_GetAlpha = script::Method<"GetAlpha", script::Fn<&Ops::LookAlpha>>;
    using M_GetRotation = script::Method<"GetRotation", script::Fn<&Ops::LookRotation>>;
    using M_GetGrayed = script::Method<"GetGrayed", script::Fn<&Ops::LookGrayed>>;
    using M_GetTouchable = script::Method<"GetTouchable", script::Fn<&Ops::LookTouchable>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_LookGear_Wrap, Constructor, M_SetValue, M_GetAlpha, M_GetRotation,
                                        M_GetGrayed, M_GetTouchable>();
    }
};

// SetValue stores a whole new value, so leaving out the animation name puts the entry's default in
// its place and doesn't keep the name stored before. To keep it, a script passes GetAnimation(id)
// as the last argument.
struct UI_AnimationGear_Wrap {
    using Class = ui::AnimationGear;
    using Base = ui::Gear;
    static constexpr script::FixedString FullName = "UI.AnimationGear";
    using Constructor = script::NoConstructor;
    using Ops = UiGearBindingOps;
    using M_SetValue = script::Method<"SetValue", script::Fn<&Ops::SetAnimation, script::FixedString("")>>;
    using M_GetPlaying = script::Method<"GetPlaying", script::Fn<&Ops::AnimationPlaying>>;
    using M_GetFrame = script::Method<"GetFrame", script::Fn<&Ops::AnimationFrame>>;
    using M_GetAnimation = script::Method<"GetAnimation", script::Fn<&Ops::AnimationName>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_AnimationGear_Wrap, Constructor, M_SetValue, M_GetPlaying, M_GetFrame,
                                        M_GetAnimation>();
    }
};

// The UI object's entry (on UI.Object).
struct UI_ObjectGear_Entries {
    using M_GetGear = script::Method<"GetGear", script::Fn<&UiGearBindingOps::GetGear>>;
};

}  // namespace ScriptBindings

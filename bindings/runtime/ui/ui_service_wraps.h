/*
 * Exposes the UI toolkit's services to scripts by tying script names to C++ functions and members.
 * The Ops structs hold static adapters for calls whose C++ shape does not suit a script, such as
 * look-ups by index or timers found by callback; the Wrap structs name those adapters and the
 * classes' own members in aliases, and GetRegisterInfo gathers the aliases into one
 * TypeBindingInfo per type. Nothing here keeps state of its own: packages, creators and timers are
 * held behind the ui classes, so two script types that reach the same service see the same data.
 */
#pragma once

// Bindings of the UI toolkit's services: packages and their items, the settings, the content
// scaler, the object factory, the translation helper and the timers.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/script/binding.h"
#include "runtime/ui/component.h"
#include "runtime/ui/content_scaler.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "runtime/ui/settings.h"
#include "runtime/ui/timers.h"
#include "runtime/ui/translation_helper.h"

namespace ScriptBindings {

// Static adapters shared by two script types: UI.Package uses nearly the whole set, and
// UI.ObjectFactory borrows CreateObject and CreateObjectFromURL. Functions that take a
// ui::Package& first are bound as methods, with that argument as the script object; the others are
// bound as statics.
struct UiPackageBindingOps {
    using PackagePtr = std::shared_ptr<ui::Package>;
    using ItemPtr = std::shared_ptr<ui::PackageItem>;

    // A description from bytes: its resources are found by no look-up (images and sounds show
    // nothing); Tovik.UIPackageLoader loads a package folder with its resources.
    static PackagePtr AddPackage(std::vector<std::uint8_t> bytes, std::string prefix) {
        // The null last argument stands in the place of the resource look-up, which is why images
        // and sounds of such a package stay empty. The binding gives prefix an empty default, so a
        // script may pass the bytes alone.
        return ui::Package::AddPackage(bytes, std::move(prefix), nullptr);
    }
    // Narrowed to int to match the index type of GetPackageAt; valid indexes run from 0 to this
    // count less one.
    static int PackageCount() { return static_cast<int>(ui::Package::GetPackages().size()); }
    // Lets a script walk the packages by position. An index outside the list gives null instead of
    // an error, so a loop that runs while packages are being removed has to check its result.
    static PackagePtr GetPackageAt(int index) {
        // Held in a local so that the bounds check and the element read use the same list.
        auto all = ui::Package::GetPackages();
        // The sign is tested before the cast to size_t, because -1 would become a huge unsigned
        // index. With three packages, index 2 gives the last one, while 3 and -1 give null.
        return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : nullptr;
    }
    // Both arguments are names, the package first. UI.Package and UI.ObjectFactory bind this same
    // function, so a change here shows in both.
    static std::shared_ptr<ui::Object> CreateObject(const std::string& package, const std::string& item) {
        return ui::ObjectFactory::CreateObject(package, item);
    }
    // Takes one URL in place of the two names of CreateObject; the string is handed on unparsed,
    // so its format is the factory's concern.
    static std::shared_ptr<ui::Object> CreateObjectFromURL(const std::string& url) {
        return ui::ObjectFactory::CreateObjectFromURL(url);
    }
    // Returns the item's description, not a built object; CreateObjectFromURL is the call that
    // builds one from a URL.
    static ItemPtr GetItemByURL(const std::string& url) { return ui::Package::GetItemByURL(url); }

    // Method form of CreateObject: the script names just the item, and the package's own name is
    // filled in.
    static std::shared_ptr<ui::Object> CreateOwn(ui::Package& p, const std::string& item) {
        // A script can still hold a package after its removal. The factory is asked by name and
        // not by this object, so without the check the call could resolve to a different package
        // registered under the same name.
        return p.Removed() ? nullptr : ui::ObjectFactory::CreateObject(p.Name(), item);
    }
    // Also serves as the upper bound in GetItemAt, which keeps the count a script sees and the
    // range it may index in step.
    static int ItemCount(ui::Package& p) { return static_cast<int>(p.Items().size()); }
    static ItemPtr GetItemAt(ui::Package& p, int index) {
        // Same range rule as GetPackageAt: with two items, indexes 0 and 1 give an item and 2
        // gives null. The cast is reached after the test for a negative index.
        return index >= 0 && index < ItemCount(p) ? p.Items()[static_cast<std::size_t>(index)] : nullptr;
    }
};

// Aliases starting with F_ are statics, G_ read-only values and M_ methods on an instance. The
// quoted string in an alias is the name scripts use, so changing it breaks scripts, whereas the
// alias itself can be renamed freely within this struct.
struct UI_Package_Wrap {
    using Class = ui::Package;
    // The dotted name under which scripts see the type; scripts depend on it, unlike the struct's
    // own name.
    static constexpr script::FixedString FullName = "UI.Package";
    using Constructor = script::NoConstructor;  // registered from descriptions
    using Ops = UiPackageBindingOps;
    using F_AddPackage = script::Static<"AddPackage", script::Fn<&Ops::AddPackage, script::FixedString("")>>;
    using F_GetByName = script::Static<"GetByName", script::Fn<&Class::GetByName>>;
    using F_GetById = script::Static<"GetById", script::Fn<&Class::GetById>>;
    using F_RemovePackage = script::Static<"RemovePackage", script::Fn<&Class::RemovePackage>>;
    using F_RemoveAllPackages = script::Static<"RemoveAllPackages", script::Fn<&Class::RemoveAllPackages>>;
    using F_GetPackageCount = script::Static<"GetPackageCount", script::Fn<&Ops::PackageCount>>;
    using F_GetPackageAt = script::Static<"GetPackageAt", script::Fn<&Ops::GetPackageAt>>;
    using F_GetItemByURL = script::Static<"GetItemByURL", script::Fn<&Ops::GetItemByURL>>;
    using F_GetItemURL = script::Static<"GetItemURL", script::Fn<&Class::GetItemURL>>;
    using F_CreateObject = script::Static<"CreateObject", script::Fn<&Ops::CreateObject>>;
    using F_CreateObjectFromURL = script::Static<"CreateObjectFromURL", script::Fn<&Ops::CreateObjectFromURL>>;
    using G_name = script::Getter<"name", &Class::Name>;
    using G_id = script::Getter<"id", &Class::Id>;
    using G_assetNamePrefix = script::Getter<"assetNamePrefix", &Class::AssetNamePrefix>;
    using G_removed = script::Getter<"removed", &Class::Removed>;
    using M_GetItemCount = script::Method<"GetItemCount", script::Fn<&Ops::ItemCount>>;
    using M_GetItem = script::Method<"GetItem", script::Fn<&Class::GetItem>>;
    using M_GetItemByName = script::Method<"GetItemByName", script::Fn<&Class::GetItemByName>>;
    using M_GetItemAt = script::Method<"GetItemAt", script::Fn<&Ops::GetItemAt>>;
    using M_CreateObject = script::Method<"CreateObject", script::Fn<&Ops::CreateOwn>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // The wrapper comes first, then its constructor entry, then the members. An alias that is
        // declared above but not listed here is not passed to registration, so a new member needs
        // both edits.
        return script::MakeRegisterInfo<UI_Package_Wrap, Constructor, F_AddPackage, F_GetByName, F_GetById,
                                        F_RemovePackage, F_RemoveAllPackages, F_GetPackageCount, F_GetPackageAt,
                                        F_GetItemByURL, F_GetItemURL, F_CreateObject, F_CreateObjectFromURL, G_name,
                                        G_id, G_assetNamePrefix, G_removed, M_GetItemCount, M_GetItem, M_GetItemByName,
                                        M_GetItemAt, M_CreateObject>();
    }
};

// Read-only view of one item: the entries are getters throughout, so a script can inspect an item
// but not alter it through this type. The owner entry leads back from an item to its package.
struct UI_PackageItem_Wrap {
    using Class = ui::PackageItem;
    static constexpr script::FixedString FullName = "UI.PackageItem";
    using Constructor = script::NoConstructor;  // items come with their package
    using Ops = UiPackageBindingOps;
    using G_owner = script::Getter<"owner", &Class::GetPackage>;
    using G_type = script::Getter<"type", &Class::Type>;
    using G_id = script::Getter<"id", &Class::Id>;
    using G_name = script::Getter<"name", &Class::Name>;
    using G_file = script::Getter<"file", &Class::File>;
    using G_width = script::Getter<"width", &Class::Width>;
    using G_height = script::Getter<"height", &Class::Height>;
    using G_extension = script::Getter<"extension", &Class::Extension>;
    using G_url = script::Getter<"url", &Class::URL>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_PackageItem_Wrap, Constructor, G_owner, G_type, G_id, G_name, G_file,
                                        G_width, G_height, G_extension, G_url>();
    }
};

// Two kinds of entry are mixed here. A Field takes a single member pointer for reading and
// writing, so a write runs no setter; defaultFont and loaderErrorSign are Properties because they
// have to go through their setter functions. Turning one of these into a Field would bypass that
// code.
struct UI_Settings_Wrap {
    using Class = ui::Settings;
    static constexpr script::FixedString FullName = "UI.Settings";
    using Constructor = script::NoConstructor;  // static
    using P_defaultFont = script::Property<"defaultFont", &Class::DefaultFont, &Class::SetDefaultFont>;
    using P_buttonSound = script::Field<"buttonSound", &Class::ButtonSound>;
    using P_buttonSoundVolume = script::Field<"buttonSoundVolume", &Class::ButtonSoundVolume>;
    using P_horizontalScrollBar = script::Field<"horizontalScrollBar", &Class::HorizontalScrollBar>;
    using P_verticalScrollBar = script::Field<"verticalScrollBar", &Class::VerticalScrollBar>;
    using P_scrollStep = script::Field<"scrollStep", &Class::ScrollStep>;
    using P_scrollDecelerationRate = script::Field<"scrollDecelerationRate", &Class::ScrollDecelerationRate>;
    using P_scrollBounceBack = script::Field<"scrollBounceBack", &Class::ScrollBounceBack>;
    using P_scrollTouchEffect = script::Field<"scrollTouchEffect", &Class::ScrollTouchEffect>;
    using P_touchScrollSensitivity = script::Field<"touchScrollSensitivity", &Class::TouchScrollSensitivity>;
    using P_touchDragSensitivity = script::Field<"touchDragSensitivity", &Class::TouchDragSensitivity>;
    using P_clickDragSensitivity = script::Field<"clickDragSensitivity", &Class::ClickDragSensitivity>;
    using P_popupMenu = script::Field<"popupMenu", &Class::PopupMenu>;
    using P_popupMenuSeparator = script::Field<"popupMenuSeparator", &Class::PopupMenuSeparator>;
    using P_comboBoxVisibleItemCount = script::Field<"comboBoxVisibleItemCount", &Class::ComboBoxVisibleItemCount>;
    using P_loaderErrorSign = script::Property<"loaderErrorSign", &Class::LoaderErrorSign, &Class::SetLoaderErrorSign>;
    using P_tooltipsWindow = script::Field<"tooltipsWindow", &Class::TooltipsWindow>;
    using P_modalLayerColor = script::Field<"modalLayerColor", &Class::ModalLayerColor>;
    using P_bringWindowToFrontOnClick = script::Field<"bringWindowToFrontOnClick", &Class::BringWindowToFrontOnClick>;
    using P_windowModalWaiting = script::Field<"windowModalWaiting", &Class::WindowModalWaiting>;
    using P_globalModalWaiting = script::Field<"globalModalWaiting", &Class::GlobalModalWaiting>;
    using P_inputCaretSize = script::Field<"inputCaretSize", &Class::InputCaretSize>;
    using P_inputHighlightColor = script::Field<"inputHighlightColor", &Class::InputHighlightColor>;
    using P_asyncBuildTimePerFrame = script::Field<"asyncBuildTimePerFrame", &Class::AsyncBuildTimePerFrame>;
    // Called without an instance, as the type has no constructor; the settings it lists are static
    // members shared by the whole toolkit.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<
            UI_Settings_Wrap, Constructor, P_defaultFont, P_buttonSound, P_buttonSoundVolume, P_horizontalScrollBar,
            P_verticalScrollBar, P_scrollStep, P_scrollDecelerationRate, P_scrollBounceBack, P_scrollTouchEffect,
            P_touchScrollSensitivity, P_touchDragSensitivity, P_clickDragSensitivity, P_popupMenu, P_popupMenuSeparator,
            P_comboBoxVisibleItemCount, P_loaderErrorSign, P_tooltipsWindow, P_modalLayerColor,
            P_bringWindowToFrontOnClick, P_windowModalWaiting, P_globalModalWaiting, P_inputCaretSize,
            P_inputHighlightColor, P_asyncBuildTimePerFrame>();
    }
};

// The inputs of the scaling are writable Fields, while scaleFactor, the outcome, can only be read.
// As writing a Field calls no setter, ApplyChange is offered as a separate call, and a script can
// set several values before making it once.
struct UI_ContentScaler_Wrap {
    using Class = ui::ContentScaler;
    static constexpr script::FixedString FullName = "UI.ContentScaler";
    using Constructor = script::NoConstructor;  // static
    // 0: a constant number of screen pixels per design pixel, 1: the design resolution scaled to the screen.
    using P_scaleMode = script::Field<"scaleMode", &Class::Mode>;
    using P_designResolutionX = script::Field<"designResolutionX", &Class::DesignResolutionX>;
    using P_designResolutionY = script::Field<"designResolutionY", &Class::DesignResolutionY>;
    // 0: width or height (all of the design on screen), 1: width, 2: height.
    using P_screenMatchMode = script::Field<"screenMatchMode", &Class::MatchMode>;
    using P_constantScaleFactor = script::Field<"constantScaleFactor", &Class::ConstantScaleFactor>;
    using G_scaleFactor = script::Getter<"scaleFactor", &Class::ScaleFactor>;
    using F_ApplyChange = script::Static<"ApplyChange", script::Fn<&Class::ApplyChange>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_ContentScaler_Wrap, Constructor, P_scaleMode, P_designResolutionX,
                                        P_designResolutionY, P_screenMatchMode, P_constantScaleFactor, G_scaleFactor,
                                        F_ApplyChange>();
    }
};

// Adapts the factory to scripts. Creators arrive as std::function objects that take nothing and
// return a shared object, so a script function can stand in for a C++ one.
struct UiObjectFactoryBindingOps {
    using Creator = std::function<std::shared_ptr<ui::Object>()>;
    // Ties a creator to one item URL, unlike the two loader setters, which take no URL. The
    // creator is taken by value and moved on, so the factory gets its own copy of the delegate.
    static void SetPackageItemExtension(const std::string& url, Creator creator) {
        ui::ObjectFactory::SetPackageItemExtension(url, std::move(creator));
    }
    static void SetLoaderExtension(Creator creator) { ui::ObjectFactory::SetLoaderExtension(std::move(creator)); }
    static void SetLoader3DExtension(Creator creator) { ui::ObjectFactory::SetLoader3DExtension(std::move(creator)); }
    // By kind name ("image", "graph", "text", "group", "loader", "loader3d", "component", "list",
    // "button", "progressBar", ...); null for a name the factory does not know or a kind this host lacks.
    static std::shared_ptr<ui::Object> NewObject(const std::string& kind) {
        // KindOf reports failure through this flag and returns a kind either way, so the returned
        // kind has a meaning only when the flag is true.
        bool known = false;
        const ui::ObjectKind k = ui::ObjectFactory::KindOf(kind, known);
        // A misspelt name such as "buttn" leaves known false and gives null without calling the
        // factory. Null can also come from the factory itself, so callers have to check for it
        // even with a correct name.
        return known ? ui::ObjectFactory::NewObject(k) : nullptr;
    }
    // Second candidate behind the script's NewObject: a string selects the version by kind name, a
    // package item selects this one.
    static std::shared_ptr<ui::Object> NewObjectOfItem(ui::PackageItem& item) { return ui::ObjectFactory::NewObject(item); }
    // Declares the delegate shape to the script environment. It has to stay in step with Creator,
    // which has the same return type and no parameters; a changed Creator needs a changed type
    // here.
    static void UsingFunc(script::ScriptEnv& env) { env.UsingFunc<std::shared_ptr<ui::Object>>(); }
};

// NewObject lists two functions under one script name, told apart by their argument type. Clear is
// bound to the class's Reset, so the script name and the C++ name differ there.
struct UI_ObjectFactory_Wrap {
    using Class = ui::ObjectFactory;
    static constexpr script::FixedString FullName = "UI.ObjectFactory";
    using Constructor = script::NoConstructor;  // static
    using Ops = UiObjectFactoryBindingOps;
    using F_SetPackageItemExtension = script::Static<"SetPackageItemExtension", script::Fn<&Ops::SetPackageItemExtension>>;
    using F_SetLoaderExtension = script::Static<"SetLoaderExtension", script::Fn<&Ops::SetLoaderExtension>>;
    using F_SetLoader3DExtension = script::Static<"SetLoader3DExtension", script::Fn<&Ops::SetLoader3DExtension>>;
    using F_NewObject = script::Static<"NewObject", script::Fn<&Ops::NewObject>, script::Fn<&Ops::NewObjectOfItem>>;
    using F_CreateObject = script::Static<"CreateObject", script::Fn<&UiPackageBindingOps::CreateObject>>;
    using F_CreateObjectFromURL = script::Static<"CreateObjectFromURL", script::Fn<&UiPackageBindingOps::CreateObjectFromURL>>;
    using F_Clear = script::Static<"Clear", script::Fn<&Class::Reset>>;
    using G_createdObjects = script::Getter<"createdObjects", &Class::CreatedObjects>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_ObjectFactory_Wrap, Constructor, F_SetPackageItemExtension,
                                        F_SetLoaderExtension, F_SetLoader3DExtension, F_NewObject, F_CreateObject,
                                        F_CreateObjectFromURL, F_Clear, G_createdObjects>();
    }
};

// Binds straight to the class's functions with no adapters, since their parameters already suit a
// script. The count getter lets a script see whether a load brought in entries.
struct UI_TranslationHelper_Wrap {
    using Class = ui::TranslationHelper;
    static constexpr script::FixedString FullName = "UI.TranslationHelper";
    using Constructor = script::NoConstructor;  // static
    using F_LoadFromXML = script::Static<"LoadFromXML", script::Fn<&Class::LoadFromXML>>;
    using F_Clear = script::Static<"Clear", script::Fn<&Class::Clear>>;
    using F_Get = script::Static<"Get", script::Fn<&Class::Get>>;
    using G_count = script::Getter<"count", &Class::Count>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_TranslationHelper_Wrap, Constructor, F_LoadFromXML, F_Clear, F_Get, G_count>();
    }
};

// Script timers are found by their callback: adding a callback that runs already restarts it with
// the new interval, repeat and parameter.
struct UiTimersBindingOps {
    using Callback = std::function<void(script::Variant)>;
    // Builds the test that Timers::Find applies to timer keys. The callback is captured by value,
    // so the test stays valid even if it outlives the caller's argument.
    static ui::Timers::KeyMatch matching(const Callback& callback) {
        return [callback](const std::any& key) {
            // The pointer form of any_cast gives null when the key holds another type, so timers
            // added from C++ with other keys are passed over rather than raising an error. The
            // type has to match exactly, which is why Add stores the key as a Callback.
            auto* held = std::any_cast<Callback>(&key);
            // std::function objects cannot be compared with each other, so the comparison is left
            // to SameDelegate.
            return held && script::SameDelegate(*held, callback);
        };
    }
    // The other adding functions end up here, so the restart rule holds for them too: Add(1, 5, f)
    // followed by CallLater(f) leaves one timer for f, with interval 0 and repeat 1. An empty
    // callback is ignored.
    static void Add(float interval, int repeat, Callback callback, script::Variant param) {
        if (!callback) return;
        // Has to come before the new timer is added; afterwards it would match the new key and
        // remove that timer as well. Remove takes its argument by value, so callback is still
        // usable below.
        Remove(callback);
        // The callback is copied twice, once into the lambda that runs and once as the key that
        // matching looks for. Moving it in one place could leave the other empty, as the order in
        // which arguments are evaluated is not fixed. The cast to Variant inside the lambda would
        // throw on another type, and holds because param is a Variant here.
        ui::Timers::Add(
            interval, repeat, [callback](const std::any& p) { callback(std::any_cast<const script::Variant&>(p)); },
            std::move(param), callback);
    }
    // For a script call without a parameter: the callback then receives a default-constructed
    // Variant.
    static void Add3(float interval, int repeat, Callback callback) { Add(interval, repeat, std::move(callback), {}); }
    // Interval 0 with repeat 0; CallLater differs from it just in passing repeat 1.
    static void AddUpdate(Callback callback, script::Variant param) { Add(0, 0, std::move(callback), std::move(param)); }
    static void AddUpdate1(Callback callback) { Add(0, 0, std::move(callback), {}); }
    static void CallLater(Callback callback, script::Variant param) { Add(0, 1, std::move(callback), std::move(param)); }
    static void CallLater1(Callback callback) { Add(0, 1, std::move(callback), {}); }
    // An empty callback is answered with false before any search. Find returns 0 when nothing
    // matches, so 0 can never be the id of a timer.
    static bool Exists(Callback callback) { return callback && ui::Timers::Find(matching(callback)) != 0; }
    // Find yields one id at a time, so the loop repeats until it returns 0 and clears every match,
    // not just the first. It ends because a removed timer is no longer found.
    static void Remove(Callback callback) {
        if (!callback) return;
        while (int id = ui::Timers::Find(matching(callback))) ui::Timers::Remove(id);
    }
    // Declares the delegate shape with one Variant parameter and no result; it has to agree with
    // Callback above.
    static void UsingAction(script::ScriptEnv& env) { env.UsingAction<script::Variant>(); }
};

// Add, AddUpdate and CallLater each list two functions, one without and one with the final
// parameter, so a script may leave it out. The count comes straight from ui::Timers and is not
// narrowed to timers that scripts have added.
struct UI_Timers_Wrap {
    using Class = ui::Timers;
    static constexpr script::FixedString FullName = "UI.Timers";
    using Constructor = script::NoConstructor;  // static
    using Ops = UiTimersBindingOps;
    using F_Add = script::Static<"Add", script::Fn<&Ops::Add3>, script::Fn<&Ops::Add>>;
    using F_AddUpdate = script::Static<"AddUpdate", script::Fn<&Ops::AddUpdate1>, script::Fn<&Ops::AddUpdate>>;
    using F_CallLater = script::Static<"CallLater", script::Fn<&Ops::CallLater1>, script::Fn<&Ops::CallLater>>;
    using F_Exists = script::Static<"Exists", script::Fn<&Ops::Exists>>;
    using F_Remove = script::Static<"Remove", script::Fn<&Ops::Remove>>;
    using G_count = script::Getter<"count", &Class::Count>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_Timers_Wrap, Constructor, F_Add, F_AddUpdate, F_CallLater, F_Exists,
                                        F_Remove, G_count>();
    }
};

}  // namespace ScriptBindings

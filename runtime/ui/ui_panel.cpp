/*
 * Puts one component of a UI package on the stage for an engine behaviour. UI() does the work
 * once: it registers the package if needed, creates the component, sets its order and adds it to
 * the stage; OnCreate merely triggers it. Each frame then compares the root's content scale with
 * the one last applied, and destruction disposes the component. The static functions register
 * packages from built-in resources and can be used without a panel.
 */
#include "runtime/ui/ui_panel.h"

#include <span>

#include "runtime/content/built_in_resources.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/audio_clip.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/log.h"
#include "runtime/engine/texture.h"
#include "runtime/skeleton/skeleton_data_asset.h"
#include "runtime/ui/object_factory.h"
#include "runtime/ui/package.h"
#include "runtime/ui/package_format.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage.h"

namespace ui {

bool UIPanel::AddBuiltInPackage(const std::string& packageName, const std::string& packagePath) {
    // Only the name is compared: a package registered earlier from another path is accepted as it
    // is.
    if (Package::GetByName(packageName)) return true;
    auto description = content::BuiltInResources::Load<content::TextAsset>(packagePath + "_fui");
    if (!description) {
        engine::Log::Warning("UI package \"" + packageName + "\": no built-in description at \"" + packagePath + "_fui.bytes\"");
        return false;
    }
    // A refused description ends as a warning and false here, while direct callers of AddPackage
    // get the exception.
    try {
        AddPackage(std::span<const std::uint8_t>(description->Bytes()), packagePath);
    } catch (const PackageError& e) {
        engine::Log::Warning(e.what());
        return false;
    }
    return true;
}

std::shared_ptr<Package> UIPanel::AddPackage(std::span<const std::uint8_t> description, const std::string& packagePath) {
    skeleton::RegisterSkeletonKinds();  // a package may show skeletons before the asset manager starts
    // Atlases and sounds carry the package's file prefix; skeletons and other files sit in its folder.
    const std::string filePrefix = packagePath + "_";
    const auto slash = packagePath.rfind('/');
    // The slash is kept: "Load/Load" gives the folder "Load/" and the prefix "Load/Load_". A path
    // without a slash gives an empty folder.
    const std::string folder = slash == std::string::npos ? std::string() : packagePath.substr(0, slash + 1);
    return Package::AddPackage(description, "",
                               [filePrefix, folder](const std::string& name, const std::string& extension,
                                                    std::type_index type, DestroyMethod& destroyMethod) {
                                   // Set on every lookup, even one that finds nothing.
                                   destroyMethod = DestroyMethod::None;  // the built-in resources keep them
                                   const bool prefixed = type == typeid(engine::Texture2D) || type == typeid(engine::AudioClip);
                                   // With the path "Load/Load", a texture "a" with extension
                                   // ".png" is looked up as "Load/Load_a.png", and a file of
                                   // another type "b.bin" as "Load/b.bin".
                                   return content::BuiltInResources::Load((prefixed ? filePrefix : folder) + name + extension, type);
                               });
}

const std::shared_ptr<ui::Component>& UIPanel::UI() {
    // An empty package name returns before `_tried` is set, so a panel whose names are filled in
    // later still gets its UI on the next call.
    if (_ui || _tried || PackageName.empty()) return _ui;
    // Set before the work, so a failure is neither retried nor logged again on later calls. It
    // also stays set after destruction, when UI() answers null instead of building a new
    // component.
    _tried = true;
    if (!AddBuiltInPackage(PackageName, PackagePath)) return _ui;
    // Null both when nothing was created and when the created object is not a Component; the two
    // share the warning below.
    _ui = std::dynamic_pointer_cast<ui::Component>(ObjectFactory::CreateObject(PackageName, ComponentName));
    if (!_ui) {
        engine::Log::Warning("UI package \"" + PackageName + "\" has no component \"" + ComponentName + "\"");
        return _ui;
    }
    _ui->SetSortingOrder(SortingOrder);
    Stage::Instance().AddChild(_ui);
    applyScale();
    return _ui;
}

void UIPanel::applyScale() {
    const float scale = Root::ContentScaleFactor();
    // `_appliedScale` starts at 0, so the first non-zero scale is applied; after that an unchanged
    // scale costs only this comparison.
    if (!_ui || scale == _appliedScale) return;
    _appliedScale = scale;
    _ui->SetScale(scale, scale);
}

void UIPanel::OnCreate() { UI(); }

void UIPanel::OnFrame() { applyScale(); }

void UIPanel::OnDestruction() {
    // UI() hands out shared ownership, so dropping the pointer alone could leave the component
    // alive on the stage.
    if (_ui) _ui->Dispose();
    _ui.reset();
}

void UIPanel::RegisterAuthoredType() {
    // The static's initialiser runs once, so repeated calls register the type a single time.
    static const bool registered = [] {
        engine::AuthoredData::Component<UIPanel>("UIPanel")
            .Field("PackageName", &UIPanel::PackageName)
            .Field("PackagePath", &UIPanel::PackagePath)
            .Field("ComponentName", &UIPanel::ComponentName)
            .Field("SortingOrder", &UIPanel::SortingOrder);
        return true;
    }();
    (void)registered;
}

}  // namespace ui

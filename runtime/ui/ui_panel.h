#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "runtime/engine/behaviour.h"
#include "runtime/ui/component.h"

namespace ui {

class Package;

// The engine component that shows one component of a UI package on the stage, beside the UI root
// (not under it): the package is registered from the application's built-in resources at
// `PackagePath` when it is not registered yet, and its component `ComponentName` is created, given
// `SortingOrder` and drawn at the root's content scale. The UI goes with the panel.
class UIPanel : public engine::Behaviour {
public:
    std::string PackageName;
    std::string PackagePath;    // "Load/Load": the description is "Load/Load_fui.bytes"
    std::string ComponentName;  // "Native/Load"
    std::int32_t SortingOrder = 0;

    // The panel's UI, made on creation or on first use after the names are set; null while no
    // package is named, and when the package or the component cannot be had (logged once).
    const std::shared_ptr<ui::Component>& UI();

    // Registers the package `packageName` from the built-in resources at `packagePath` unless one of
    // that name is registered; false (logged) when its description is missing or refused. Atlases
    // and sounds are looked up as "<path>_<file>", other files beside it in the same folder.
    static bool AddBuiltInPackage(const std::string& packageName, const std::string& packagePath);
    // Registers a description whose resources are the built-in ones beside `packagePath`; raises
    // PackageError as Package::AddPackage does.
    static std::shared_ptr<Package> AddPackage(std::span<const std::uint8_t> description, const std::string& packagePath);

    // Makes "UIPanel" an authored component with the fields above.
    static void RegisterAuthoredType();

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestruction() override;

private:
    void applyScale();

    std::shared_ptr<ui::Component> _ui;
    bool _tried = false;
    float _appliedScale = 0;
};

}  // namespace ui

// A UI package description read from arbitrary bytes: it is either refused with PackageError and
// leaves the registry empty, or registered whole; every item of a registered package then loads
// its asset through a look-up that serves small textures, and the package is removed again.
#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/engine/log.h"
#include "runtime/engine/object.h"
#include "runtime/engine/texture.h"
#include "runtime/ui/package.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEcho(false);
    auto loader = [](const std::string&, const std::string&, std::type_index type, ui::DestroyMethod& destroy) {
        destroy = ui::DestroyMethod::Destroy;
        if (type == typeid(engine::Texture2D)) return engine::Ref<engine::Object>(engine::Object::Make<engine::Texture2D>(32, 32));
        return engine::Ref<engine::Object>();
    };
    std::shared_ptr<ui::Package> package;
    try {
        package = ui::Package::AddPackage(std::span<const std::uint8_t>(data, size), "", loader);
    } catch (const ui::PackageError&) {
        if (!ui::Package::GetPackages().empty()) __builtin_trap();
        return 0;
    }
    for (const auto& item : package->Items()) {
        package->GetItemAsset(*item);
        if (ui::Package::GetItemByURL(item->URL()) == nullptr) __builtin_trap();
    }
    ui::Package::RemoveAllPackages();
    engine::Object::DestroyAll();
    return 0;
}

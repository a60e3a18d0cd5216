// A UI package description read from arbitrary bytes: it is either refused with PackageError and
// leaves the registry empty, or registered whole; every item of a registered package then loads
// its asset through a look-up that serves small textures, and the package is removed again.
#include "runtime/engine/log.h"
#include "tests/runtime/ui/fuzz/package_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEcho(false);
    const auto package = uifuzz::AddPackage(data, size);
    if (!package) return 0;
    for (const auto& item : package->Items()) {
        package->GetItemAsset(*item);
        if (ui::Package::GetItemByURL(item->URL()) == nullptr) __builtin_trap();
    }
    ui::Package::RemoveAllPackages();
    engine::Object::DestroyAll();
    return 0;
}

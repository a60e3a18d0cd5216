#pragma once

// The package registration both UI package fuzz targets start from.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <typeindex>

#include "runtime/engine/object.h"
#include "runtime/engine/texture.h"
#include "runtime/ui/package.h"

namespace uifuzz {

// The package the bytes describe, its items' textures served as small blank ones; null when it is
// refused, which must leave the registry empty.
inline std::shared_ptr<ui::Package> AddPackage(const std::uint8_t* data, std::size_t size) {
    auto loader = [](const std::string&, const std::string&, std::type_index type, ui::DestroyMethod& destroy) {
        destroy = ui::DestroyMethod::Destroy;
        if (type == typeid(engine::Texture2D)) return engine::Ref<engine::Object>(engine::Object::Make<engine::Texture2D>(32, 32));
        return engine::Ref<engine::Object>();
    };
    try {
        return ui::Package::AddPackage(std::span<const std::uint8_t>(data, size), "", loader);
    } catch (const ui::PackageError&) {
        if (!ui::Package::GetPackages().empty()) __builtin_trap();
        return nullptr;
    }
}

}  // namespace uifuzz

/*
 * Makes Tovik::JsLoader usable from scripts, with two ways to construct it and three instance
 * methods bound straight to the C++ members.
 */
#pragma once

#include <memory>

#include "runtime/script/binding.h"
#include "runtime/script/js_loader.h"

namespace ScriptBindings {

struct Tovik_JsLoader_Wrap {
    using Class = Tovik::JsLoader;
    using Base = void;
    static constexpr script::FixedString FullName = "Tovik.JsLoader";

    // The second constructor form. The shared pointer to the const list is moved on into the
    // loader, so the handover adds no reference count of its own.
    static std::shared_ptr<Class> Over(std::shared_ptr<const Tovik::ScriptTextAssetList> list) {
        return std::make_shared<Class>(std::move(list));
    }

    using Constructor = script::Constructor<Tovik_JsLoader_Wrap, script::Fn<&script::New<Class>>, script::Fn<&Over>>;
    using M_FileExists = script::Method<"FileExists", script::Fn<&Class::FileExists>>;
    using M_ReadFile = script::Method<"ReadFile", script::Fn<&Class::ReadFile>>;
    using M_ReadBytes = script::Method<"ReadBytes", script::Fn<&Class::ReadBytes>>;

    // Constructor goes in the same pack as the methods; an alias left out of the pack is not
    // registered.
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_JsLoader_Wrap, Constructor, M_FileExists, M_ReadFile, M_ReadBytes>();
    }
};

}  // namespace ScriptBindings

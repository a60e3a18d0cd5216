#pragma once

// The framework's UI object conversions as members of the UI object's binding. UiObjectExtensions has
// no binding class of its own. ToGameGlobal takes no argument or two numbers.

#include "presentation/extensions/ui_object_extensions.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

struct Tovik_UiObjectExtensions_Entries {
    using Ex = Tovik::UiObjectExtensions;
    using M_ToGameGlobal = script::Method<
        "ToGameGlobal", script::Fn<script::Overload<engine::Vector2(const ui::Object&)>(&Ex::ToGameGlobal)>,
        script::Fn<script::Overload<engine::Vector2(const ui::Object&, float, float)>(&Ex::ToGameGlobal)>>;
    using M_ToGameGlobalRect = script::Method<"ToGameGlobalRect", script::Fn<&Ex::ToGameGlobalRect>>;
    using M_ToGameLocal = script::Method<"ToGameLocal", script::Fn<&Ex::ToGameLocal>>;
    using M_ToUILocal = script::Method<"ToUILocal", script::Fn<&Ex::ToUILocal>>;
    using M_ToUIRoot = script::Method<"ToUIRoot", script::Fn<&Ex::ToUIRoot>>;
};

}  // namespace ScriptBindings

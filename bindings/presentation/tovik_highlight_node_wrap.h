#pragma once

// The highlight's binding: only its constructor, taking the node; the rest is the image's.

#include "presentation/ui/highlight_node.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

struct Tovik_HighlightNode_Wrap {
    using Class = Tovik::HighlightNode;
    using Base = ui::Image;
    static constexpr script::FixedString FullName = "Tovik.HighlightNode";
    using Constructor = script::Constructor<Tovik_HighlightNode_Wrap, script::Fn<&Class::Create>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<Tovik_HighlightNode_Wrap, Constructor>();
    }
};

}  // namespace ScriptBindings

#pragma once

#include <memory>

#include "runtime/engine/behaviour.h"
#include "runtime/ui/ui_component.h"

namespace ui {

// The engine component that carries one UI tree in a scene: it owns the tree's root UI component
// from its construction on.
class Panel : public engine::Behaviour {
public:
    Panel() : _root(std::make_shared<UIComponent>("Panel")) {}

    const std::shared_ptr<UIComponent>& RootComponent() const { return _root; }

    // Makes "Panel" an authored component, so scenes and templates can hold and refer to one.
    static void RegisterAuthoredType();

private:
    std::shared_ptr<UIComponent> _root;
};

}  // namespace ui

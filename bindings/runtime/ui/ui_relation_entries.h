/*
 * Supplies the relation entries of UI objects: a getter for the relations, adding and removing by
 * target and type, and the position listener.
 */
#pragma once

// Relations of UI objects for scripts: the object's relations, and its own AddRelation and
// RemoveRelation.

#include <memory>

#include "runtime/script/binding.h"
#include "runtime/ui/object.h"
#include "runtime/ui/relations.h"

namespace ScriptBindings {

struct UiRelationOps {
    static bool AddRelation(ui::Object& o, const std::shared_ptr<ui::Object>& target, ui::RelationType type) {
        return o.Relations().Add(target, type);
    }
    // Asks HasRelations first, so removing from an object that has none does nothing and never
    // reaches Relations().
    static void RemoveRelation(ui::Object& o, const ui::Object* target, ui::RelationType type) {
        if (o.HasRelations()) o.Relations().Remove(target, type);
    }
};

// Has no FullName or GetRegisterInfo of its own; an object's wrap has to list these entries.
struct UI_ObjectRelation_Entries {
    using G_relations = script::Getter<"relations", &ui::Object::RelationsHandle>;
    using M_AddRelation = script::Method<"AddRelation", script::Fn<&UiRelationOps::AddRelation>>;
    using M_RemoveRelation = script::Method<"RemoveRelation", script::Fn<&UiRelationOps::RemoveRelation>>;
    using G_onPositionChanged =
        script::Getter<"onPositionChanged", &ui::Object::SharedListener<ui::EventType::PositionChanged>>;
};

}  // namespace ScriptBindings

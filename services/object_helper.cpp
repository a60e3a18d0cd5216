/*
 * Both answers use run-time type information: dynamic_cast also accepts types derived from
 * SceneObject and turns null into false, while typeid compares exact types after an explicit null
 * check.
 */
#include "services/object_helper.h"

#include <typeinfo>

#include "runtime/engine/exception.h"
#include "runtime/engine/scene_object.h"

namespace Tovik {

bool ObjectHelper::IsSceneObject(const engine::Object* obj) {
    return dynamic_cast<const engine::SceneObject*>(obj) != nullptr;
}

bool ObjectHelper::IsType(const engine::Object* obj, std::type_index type) {
    if (!obj) throw engine::NullReferenceException("IsType needs an object, not null.");
    return std::type_index(typeid(*obj)) == type;
}

}  // namespace Tovik

/*
 * Sends named actions to a native helper class through one static handle, which Init creates.
 */
#include "platform/gdt_action.h"

#include "runtime/engine/log.h"
#include "runtime/native/native_class.h"

namespace Tovik {

void GDTAction::Init(const std::string&, const std::string&) {
    engine::Log::Info("GDTAction Init");
    _classGDTHelper = native::NativeClass::Make(ClassName);
}

void GDTAction::LogAction(const std::optional<std::string>& eventName, const std::optional<std::string>& paramsJsonStr) {
    if (!_classGDTHelper) return;
    // The null test must come first, since reading an empty optional is undefined; here empty text
    // counts as no parameters.
    if (!paramsJsonStr || paramsJsonStr->empty()) _classGDTHelper->CallStatic("logAction", eventName);
    else _classGDTHelper->CallStatic("logAction", eventName, *paramsJsonStr);
}

}  // namespace Tovik

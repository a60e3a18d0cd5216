/*
 * Registers Panel as an authored component on the first call; later calls do nothing.
 */
#include "runtime/ui/panel.h"

#include "runtime/engine/authored_data.h"

namespace ui {

void Panel::RegisterAuthoredType() {
    static const bool registered = [] {
        engine::AuthoredData::Component<Panel>("Panel");
        return true;
    }();
    (void)registered;
}

}  // namespace ui

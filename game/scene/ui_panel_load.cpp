/*
 * Registers the loading panel as an authored component, once however often it is called.
 */
#include "game/scene/ui_panel_load.h"

#include "runtime/engine/authored_data.h"

void UIPanelLoad::RegisterAuthoredType() {
    static const bool registered = [] {
        engine::AuthoredData::Component<UIPanelLoad>("UIPanelLoad");
        return true;
    }();
    (void)registered;
}

#pragma once

#include "runtime/ui/ui_panel.h"

// The panel of the loading UI: the built-in package "Load" at "Load/Load", component "Native/Load".
class UIPanelLoad : public ui::UIPanel {
public:
    UIPanelLoad() {
        PackageName = "Load";
        PackagePath = "Load/Load";
        ComponentName = "Native/Load";
    }

    // Makes "UIPanelLoad" an authored component (it has no fields of its own).
    static void RegisterAuthoredType();
};

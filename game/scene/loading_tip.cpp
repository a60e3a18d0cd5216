/*
 * Registers the type under its authored name, once however often it is called.
 */
#include "game/scene/loading_tip.h"

void LoadingTip::RegisterAuthoredType() {
    static const bool registered = [] {
        engine::AuthoredData::Data<LoadingTip>("LoadingTip").Field("Tips", &LoadingTip::Tips);
        return true;
    }();
    (void)registered;
}

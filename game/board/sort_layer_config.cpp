/*
 * Each id sits in a function-local static, so its name is looked up at the first call, not during
 * static initialisation.
 */
#include "game/board/sort_layer_config.h"

#include "runtime/engine/sorting_layer.h"

int SortLayerConfig::GridIcon() {
    static const int id = engine::SortingLayer::NameToID("GridIcon");
    return id;
}

int SortLayerConfig::Grid() {
    static const int id = engine::SortingLayer::NameToID("Grid");
    return id;
}

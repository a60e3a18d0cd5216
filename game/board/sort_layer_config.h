#pragma once

// The sorting layers of board icons, looked up once by name on first use.
class SortLayerConfig {
public:
    SortLayerConfig() = delete;

    // Icons at rest.
    static int GridIcon();
    // An icon while it is dragged or dropped.
    static int Grid();
};

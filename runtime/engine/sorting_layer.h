#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's sorting layers: named layers in draw order, each with an id that renderers keep.
// Renderers draw layer by layer in list order, then by their sorting order inside a layer.
// "Default" has id 0 and is always in the list.
class SortingLayer {
public:
    struct Entry {
        int Id;
        std::string Name;
    };

    // The id of a layer by name; 0 ("Default") for a name the list does not hold.
    static int NameToID(std::string_view name);
    // "" for an id the list does not hold.
    static std::string IDToName(int id);
    // Whether the list holds a layer of this id.
    static bool IsValid(int id);
    // The layer's place in the draw order; a layer the list does not hold draws as "Default".
    static int GetLayerValueFromID(int id);

    static std::vector<Entry> Layers();
    // Replaces the list, in draw order. A name keeps the id it had before; new names get new ids.
    // Throws for an empty or repeated name or a list without "Default", leaving the list as it was.
    static void SetLayers(const std::vector<std::string>& names);
    // The project's list: "Default", then "GridIcon" (icons at rest), then "Grid" (icons being dragged).
    static void Reset();
};

}  // namespace engine

/*
 * Gives the skeleton tests one small skeleton as JSON text, a lookup that plays the part of an
 * atlas, and a reader that joins the two. ReadTiny turns its text into bytes and passes them to
 * ReadSkeletonFile with the lookup, so a test can edit a copy of the text and send it through the
 * same parser. The path given there is the one error tests look for in messages.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/skeleton/skeleton_reader.h"

namespace skeleton_test {

// Three bones, two slots, a default and a "gold" skin, and two animations: "idle" turns the arm,
// "wave" moves the body, swaps the hand's picture, fades it and raises "drop" at 0.5 s.
inline const char* TinySkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 10},
    {"name": "arm", "parent": "body", "x": 5, "rotation": 90}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "hand", "bone": "arm", "color": [1, 1, 1, 0.5], "attachment": "hand"}
  ],
  "skins": {
    "default": {
      "body": {"body": {"width": 20, "height": 40}},
      "hand": {"hand": {"x": 2}, "fist": {"region": "hand", "scaleX": 2}}
    },
    "gold": {"hand": {"hand": {"region": "body"}}}
  },
  "events": {"drop": {"int": 3, "float": 0.25, "string": "plate"}},
  "animations": {
    "idle": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 30}]}}},
    "wave": {
      "duration": 2,
      "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 10, "y": -4}],
                          "scale": [{"time": 0, "x": 1, "y": 1, "curve": "stepped"}, {"time": 1, "x": 2, "y": 3}]}},
      "slots": {"hand": {"attachment": [{"time": 0, "name": "hand"}, {"time": 1, "name": "fist"}, {"time": 1.5}],
                         "color": [{"time": 0, "color": [1, 0, 0, 1]}, {"time": 1, "color": [0, 0, 1, 0]}]}},
      "events": [{"time": 0.5, "name": "drop"}, {"time": 1.5, "name": "drop", "int": 7, "string": "bowl"}]
    }
  }
})";

// Regions "body" (8 x 16) and "hand" (4 x 4) on one page without a texture.
inline skeleton::RegionLookup TinyRegions() {
    auto page = std::make_shared<skeleton::AtlasPage>();
    auto make = [page](const char* name, int w, int h) {
        auto r = std::make_shared<skeleton::AtlasRegion>();
        r->Name = name;
        r->Page = page;
        r->Width = w;
        r->Height = h;
        return r;
    };
    // The body's 8 x 16 differs from its authored 20 x 40, so a test can tell which size was
    // taken; the hand has no authored size and gets 4 x 4 from here.
    std::vector<std::shared_ptr<skeleton::AtlasRegion>> regions{make("body", 8, 16), make("hand", 4, 4)};
    // The lookup holds its own copy of the list and so outlives this call. An unknown name gives
    // null, which the reader reports as a region missing from the atlas.
    return [regions](const std::string& name) -> std::shared_ptr<skeleton::AtlasRegion> {
        for (const auto& r : regions)
            if (r->Name == name) return r;
        return nullptr;
    };
}

inline std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

inline std::shared_ptr<skeleton::SkeletonData> ReadTiny(const std::string& text = TinySkeleton) {
    return skeleton::ReadSkeletonFile(BytesOf(text), "Hero/hero.skeleton.json", TinyRegions());
}

}  // namespace skeleton_test

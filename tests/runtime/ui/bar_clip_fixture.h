/*
 * Supplies the test data for clips, sliders and scroll bars: a package description as JSON, the
 * texture its frames are cut from, and a loader that hands the texture over. The three fit
 * together through the name "atlas0" and the 64x16 layout that the frame regions index. A test
 * makes the texture first, passes it to the loader and destroys it itself. The tests rely on the
 * exact sizes, names and item order, so a number changed here also changes values they expect.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "runtime/engine/object.h"
#include "runtime/engine/texture.h"
#include "runtime/ui/package.h"

namespace ui::testing {

// A package with a movie clip of four coloured frames (red, green, blue, yellow squares of 16
// pixels on one atlas), a slider, a vertical scroll bar, and a panel holding a slider, the clip, a
// list of rows that scrolls with that bar inside a margin, and a caption that keeps to the panel's
// right edge and a badge that sits under the caption.
inline nlohmann::json BarClipDescription() {
    // The clip has to stay second in "items", because a test edits it by index. The slider's grip,
    // at x 290 and 20 wide, is centred on the bar's right end at 300. Eight rows of 50 give 400 of
    // content, twice the list's view of 220 - 10 - 10 = 200.
    return nlohmann::json::parse(R"({
  "name": "BC", "id": "bc01",
  "items": [
    {"id": "a0", "name": "atlas0", "type": 2, "file": "atlas0.png"},
    {"id": "mc", "name": "coin", "type": 5, "atlas": "a0", "interval": 0.125, "repeatDelay": 0.25, "size": [64, 64],
     "frames": [{"region": {"x": 0, "y": 0, "width": 16, "height": 16}},
                {"region": {"x": 16, "y": 0, "width": 16, "height": 16}, "delay": 0.125},
                {"region": {"x": 32, "y": 0, "width": 16, "height": 16}},
                {"region": {"x": 48, "y": 0, "width": 16, "height": 16}}]},
    {"id": "sl", "name": "Slider", "type": 1, "size": [300, 20], "extension": "slider", "titleType": "value",
     "wholeNumbers": true,
     "children": [{"kind": "graph", "name": "track", "width": 300, "height": 20, "shape": "rect", "fillColor": [0.3, 0.3, 0.3]},
                  {"kind": "graph", "name": "bar", "width": 300, "height": 20, "shape": "rect", "fillColor": [0.9, 0.5, 0.1]},
                  {"kind": "graph", "name": "grip", "x": 290, "y": -10, "width": 20, "height": 40, "shape": "rect",
                   "fillColor": [1, 1, 1]}]},
    {"id": "sb", "name": "VBar", "type": 1, "size": [16, 100], "extension": "scrollBar",
     "children": [{"kind": "graph", "name": "bar", "width": 16, "height": 100, "shape": "rect", "fillColor": [0.1, 0.1, 0.5]},
                  {"kind": "graph", "name": "grip", "width": 16, "height": 10, "shape": "rect", "fillColor": [0.4, 0.9, 1]}]},
    {"id": "row", "name": "Row", "type": 1, "size": [200, 50],
     "children": [{"kind": "graph", "name": "back", "width": 200, "height": 46, "shape": "rect", "fillColor": [0.2, 0.6, 0.3]}]},
    {"id": "p", "name": "Panel", "type": 1, "size": [400, 500],
     "children": [
       {"kind": "graph", "name": "back", "width": 400, "height": 500, "shape": "rect", "fillColor": [0.9, 0.88, 0.8],
        "relations": [{"types": ["size"]}]},
       {"kind": "component", "name": "volume", "item": "sl", "x": 20, "y": 30, "value": 40, "max": 100,
        "relations": [{"types": ["width"]}]},
       {"kind": "movieclip", "name": "coin", "item": "mc", "x": 20, "y": 80, "frame": 2, "playing": false},
       {"kind": "list", "name": "rows", "x": 120, "y": 80, "width": 220, "height": 220, "defaultItem": "ui://BC/Row",
        "overflow": "scroll", "scroll": "vertical", "margin": {"left": 10, "top": 10, "right": 10, "bottom": 10},
        "verticalScrollBar": "ui://BC/VBar",
        "items": [{}, {}, {}, {}, {}, {}, {}, {}]},
       {"kind": "text", "name": "caption", "x": 300, "y": 400, "width": 80, "height": 30, "text": "x",
        "relations": [{"types": ["right-right", "bottom-bottom"]}]},
       {"kind": "graph", "name": "badge", "x": 300, "y": 440, "width": 20, "height": 20, "shape": "ellipse",
        "relations": [{"target": "caption", "types": ["left-left", "top-top"]}]}
     ]}
  ]})");
}

// The atlas: four squares of 16 pixels side by side.
inline engine::Ref<engine::Texture2D> BarClipAtlas() {
    auto atlas = engine::Object::Make<engine::Texture2D>(64, 16);
    const engine::Color8 colours[4] = {{230, 30, 30, 255}, {30, 200, 40, 255}, {40, 60, 230, 255}, {240, 220, 20, 255}};
    // The column picks the colour: x 0 to 15 gives index 0, x 32 to 47 gives 2. All rows are
    // alike, so the picture does not depend on which way y runs.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) atlas->SetPixel(x, y, colours[x / 16]);
    return atlas;
}

inline Package::ResourceLoader BarClipLoader(engine::Ref<engine::Texture2D> atlas) {
    // The lambda holds its own copy of the reference, so it can be called after this function has
    // returned.
    return [atlas](const std::string& name, const std::string&, std::type_index, DestroyMethod& destroy) -> engine::Ref<engine::Object> {
        // The texture stays with the test, which destroys it explicitly, so the package must not
        // do so on unloading.
        destroy = DestroyMethod::None;
        // The name is matched without the ".png" of the description's "file"; any other name gets
        // an empty reference.
        return name == "atlas0" ? engine::Ref<engine::Object>(atlas) : engine::Ref<engine::Object>();
    };
}

}  // namespace ui::testing

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ui::testing {

// A small loading-screen package: an atlas with two regions, a sound, a curtain skeleton, a
// progress bar component with its own children, a button, and the screen component with a
// controller, a gear, a group and two transitions.
inline nlohmann::json LoadDescription() {
    // Tests reach into this text by position and by count as well as by id: items[1] is bar_fill,
    // there are ten items, and the screen c0 has thirteen children, so entries cannot be moved or
    // added freely. c0 holds c1, c2 and c3, and its list names c2 through a url. The second action
    // of the state controller goes through the child txt_age_tip to the age controller inside c3.
    // The literal ends at the first closing parenthesis followed by a quote, so the text must not
    // contain that pair.
    return nlohmann::json::parse(R"({
  "format": 1, "name": "Load", "id": "ld01",
  "items": [
    {"id": "a0", "name": "atlas0", "type": 2, "file": "atlas0.png"},
    {"id": "i0", "name": "bar_fill", "type": 0, "atlas": "a0", "region": {"x": 0, "y": 0, "width": 16, "height": 8}},
    {"id": "i1", "name": "bg", "type": 0, "atlas": "a0", "region": {"x": 16, "y": 0, "width": 16, "height": 16}, "size": [750, 1500]},
    {"id": "s0", "name": "click", "type": 3, "file": "click.wav"},
    {"id": "k0", "name": "curtain", "type": 9, "file": "curtain.skeleton-data.json", "size": [750, 1175], "anchor": [375, 0]},
    {"id": "m0", "name": "notes", "type": 4, "file": "notes.txt"},
    {"id": "c1", "name": "Bar", "type": 1, "size": [600, 40], "extension": "progressBar",
     "children": [
       {"kind": "image", "name": "bar", "item": "i0", "width": 600, "height": 40, "fillMethod": 1},
       {"kind": "text", "name": "txt_load_tip", "y": -40, "width": 600, "height": 30, "text": "", "fontSize": 24,
        "color": [1, 1, 1], "align": "center"}
     ]},
    {"id": "c2", "name": "Button", "type": 1, "size": [120, 60], "extension": "button", "mode": "common",
     "children": [{"kind": "graph", "name": "back", "width": 120, "height": 60, "shape": "rect", "fillColor": [0.2, 0.4, 0.8, 1]},
                  {"kind": "text", "name": "title", "width": 120, "height": 60, "align": "center", "verticalAlign": "middle"}]},
    {"id": "c3", "name": "AgeTip", "type": 1, "size": [500, 200],
     "controllers": [{"name": "age", "pages": ["8", "16"], "selected": 0}],
     "children": [{"kind": "text", "name": "text", "width": 500, "height": 200,
                   "gears": [{"kind": "text", "controller": "age", "pages": [0, 1], "values": ["8+", "16+"]}]}]},
    {"id": "c0", "name": "Native/Load", "type": 1, "size": [750, 1500],
     "controllers": [{"name": "state", "pages": ["idle", "busy"],
                      "actions": [{"type": "playTransition", "fromPage": [0], "toPage": [1], "transition": "show"},
                                  {"type": "changePage", "toPage": [1], "object": "txt_age_tip", "controller": "age", "page": "16"}]}],
     "children": [
       {"kind": "image", "name": "bg", "item": "i1", "width": 750, "height": 1500},
       {"kind": "loader3d", "name": "sp_curtain", "url": "ui://Load/curtain", "width": 750, "height": 1175, "loop": false},
       {"kind": "component", "name": "bar_load", "item": "c1", "x": 75, "y": 1300, "value": 0, "max": 100},
       {"kind": "text", "name": "txt_tips", "x": 75, "y": 1400, "width": 600, "height": 40, "font": "main"},
       {"kind": "component", "name": "btn_clear", "item": "c2", "x": 600, "y": 40, "visible": false, "title": "clear"},
       {"kind": "text", "name": "txt_clean_tips", "x": 300, "y": 40, "visible": false},
       {"kind": "group", "name": "group_age", "visible": false},
       {"kind": "component", "name": "txt_age_tip", "item": "c3", "group": "group_age"},
       {"kind": "component", "name": "btn_age_ok", "item": "c2", "group": "group_age"},
       {"kind": "component", "name": "btn_age_8", "item": "c2", "x": 20, "y": 20},
       {"kind": "component", "name": "btn_age_16", "item": "c2", "x": 20, "y": 20, "visible": false,
        "gears": [{"kind": "display", "controller": "state", "pages": [1]}]},
       {"kind": "group", "name": "group_load"},
       {"kind": "list", "name": "tips", "defaultItem": "ui://Load/Button", "items": [{"title": "a"}, {"title": "b"}]}
     ],
     "transitions": [
       {"name": "show", "items": [
         {"time": 0, "target": "bar_load", "type": "alpha", "duration": 0.3, "start": 0, "end": 1, "ease": "quadOut"},
         {"time": 0.3, "label": "load"},
         {"time": 0.3, "type": "sound", "value": "s0"}]},
       {"name": "hide", "items": [{"time": 0, "target": "", "type": "alpha", "duration": 0.3, "start": 1, "end": 0}]}
     ]}
  ]
})");
}

inline std::vector<std::uint8_t> BytesOf(const nlohmann::json& description) {
    // The text is kept in a variable because both iterators must come from the same string; two
    // calls of dump would give two. Object keys are written in sorted order, arrays keep theirs,
    // and no terminating zero is added to the bytes.
    std::string text = description.dump();
    return {text.begin(), text.end()};
}

}  // namespace ui::testing

#pragma once

#include <string>

#include "runtime/engine/component.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/text_mesh.h"

namespace Game {

// A debug label on a board cell, drawn above the cells.
class DebugGridName : public engine::Component {
public:
    static constexpr const char* SortingLayer = "Grid";
    static constexpr int SortingOrder = 10;

    engine::Ref<engine::TextMesh> Text;

    // Shows at most two lines of two characters: "12345" shows "12" over "34".
    void SetText(const std::string& text);
    // The label's form of a text.
    static std::string Shorten(const std::string& text);

protected:
    // Puts the text's renderer on the "Grid" layer, above the cells.
    void OnCreate() override;
    bool takesFrameCallbacks() const override { return false; }
};

}  // namespace Game

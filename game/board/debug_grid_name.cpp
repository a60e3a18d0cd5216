/*
 * Cuts a label to a few characters over two lines, and sets the sorting layer and order of its
 * renderer on creation.
 */
#include "game/board/debug_grid_name.h"

#include <algorithm>

#include "runtime/engine/exception.h"
#include "runtime/engine/font.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/scene_object.h"
#include "services/utf8.h"

namespace Game {

void DebugGridName::OnCreate() {
    if (!Text) throw engine::NullReferenceException("DebugGridName " + Name() + " has no Text");
    auto renderer = Text->GetComponent<engine::MeshRenderer>();
    if (!renderer) throw engine::NullReferenceException("the Text of DebugGridName " + Name() + " has no mesh renderer");
    renderer->SetSortingLayerName(SortingLayer);
    renderer->SetSortingOrder(SortingOrder);
}

std::string DebugGridName::Shorten(const std::string& text) {
    // Counted in characters, so a character of several bytes is never cut in two.
    const auto characters = engine::DecodeUtf8(text);
    // Up to two characters fit on the first line, so the text is returned as it came, without
    // being encoded again.
    if (characters.size() <= 2) return text;
    std::string out;
    // Takes at most four characters and breaks before the third: "abc" becomes "ab" over "c", and
    // whatever follows the fourth is dropped.
    for (std::size_t i = 0; i < std::min<std::size_t>(characters.size(), 4); ++i) {
        if (i == 2) out += '\n';
        Tovik::Utf8::Append(out, characters[i]);
    }
    return out;
}

void DebugGridName::SetText(const std::string& text) {
    if (!Text) throw engine::NullReferenceException("DebugGridName " + Name() + " has no Text");
    Text->SetText(Shorten(text));
}

}  // namespace Game

/*
 * Keeps the draw counters in one function-local state that CountDraw adds to and BeginFrame rolls
 * over; object counts and the touch target are asked of their owners at each call.
 */
#include "runtime/ui/statistics.h"

#include "runtime/ui/display_object.h"
#include "runtime/ui/stage.h"

namespace ui {

Statistics::State& Statistics::state() {
    static State s;
    return s;
}

int Statistics::ObjectCount() { return DisplayObject::OwnedCount(); }
int Statistics::DisplayObjectCount() { return DisplayObject::Count(); }

std::shared_ptr<Object> Statistics::TouchTarget() {
    return Stage::HasInstance() ? Stage::Instance().TouchTarget() : nullptr;
}

void Statistics::CountDraw(const engine::Texture* texture, const engine::Material* material) {
    State& s = state();
    ++s.drawCalls;
    // Draws with textures A, A, B, A and one material make 4 calls and 3 batches.
    if (!s.any || s.lastTexture != texture || s.lastMaterial != material) ++s.batches;
    s.any = true;
    s.lastTexture = texture;
    s.lastMaterial = material;
}

void Statistics::BeginFrame() {
    State& s = state();
    s.lastDrawCalls = s.drawCalls;
    s.lastBatches = s.batches;
    s.drawCalls = s.batches = 0;
    // Makes the next draw open a batch even if it repeats the last frame's texture and material.
    s.any = false;
}

}  // namespace ui

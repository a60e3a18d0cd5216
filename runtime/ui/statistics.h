#pragma once

#include <memory>

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace ui {

class Object;

// What the toolkit did: how many objects live, and how the last frame drew (draw calls, and batches:
// runs of consecutive draws with one texture and material, which a device could draw at once).
class Statistics {
public:
    // UI objects (and display objects, the stage's included) alive.
    static int ObjectCount();
    static int DisplayObjectCount();
    // The last whole frame's draws; the stage's engine component closes a frame when the next begins.
    static int LastFrameDrawCalls() { return state().lastDrawCalls; }
    static int LastFrameBatches() { return state().lastBatches; }
    // The draws of the frame under way.
    static int DrawCalls() { return state().drawCalls; }
    static int Batches() { return state().batches; }
    // The object the latest touch began on (null: the stage or none).
    static std::shared_ptr<Object> TouchTarget();

    // A renderer drew with this texture and material.
    static void CountDraw(const engine::Texture* texture, const engine::Material* material);
    // Closes the frame's counts.
    static void BeginFrame();
    static void Reset() { state() = {}; }

private:
    struct State {
        int drawCalls = 0, batches = 0, lastDrawCalls = 0, lastBatches = 0;
        const void* lastTexture = nullptr;
        const void* lastMaterial = nullptr;
        bool any = false;
    };
    static State& state();
};

}  // namespace ui

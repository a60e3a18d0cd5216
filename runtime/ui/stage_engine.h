#pragma once

#include "runtime/engine/behaviour.h"
#include "runtime/engine/ref.h"

namespace ui {

class Stage;

// The stage's engine side: a component on the stage's scene object that drives the stage's frame
// (injected touches, then the screen's changes) and, before the cameras draw, its paint pass. It closes
// the statistics' frame when the next frame begins. Destroyed with the stage's scene object.
class StageEngine : public engine::Behaviour {
public:
    // The component on the stage's scene object, driving it.
    static engine::Ref<StageEngine> Attach(Stage& stage);

    // Frames driven so far.
    int FrameCount() const { return _frames; }
    // Paint passes run before drawing.
    int RenderCount() const { return _renders; }

protected:
    void OnDestruction() override;
    bool takesFrameCallbacks() const override { return false; }

private:
    void frame();
    void beforeRender();
    void unhook();

    Stage* _stage = nullptr;
    int _frameToken = 0;
    int _preRenderToken = 0;
    unsigned _resetCount = 0;
    int _frames = 0;
    int _renders = 0;
};

}  // namespace ui

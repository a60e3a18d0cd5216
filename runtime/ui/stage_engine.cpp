/*
 * Ties a stage to the player's loop: Attach hooks one callback into the frame update and one into
 * the pre-render step, and both pass control on to the stage. unhook undoes this when the
 * component is destroyed.
 */
#include "runtime/ui/stage_engine.h"

#include "runtime/engine/player.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/statistics.h"

namespace ui {

engine::Ref<StageEngine> StageEngine::Attach(Stage& stage) {
    auto engineSide = stage.GetSceneObject()->AddComponent<StageEngine>();
    engineSide->_stage = &stage;
    engineSide->_resetCount = engine::Player::ResetCount();
    // The callbacks hold a raw pointer, so unhook has to remove them before the component goes.
    engineSide->_frameToken = engine::Player::AddFrameUpdate([raw = engineSide.Get()] { raw->frame(); });
    engineSide->_preRenderToken = engine::Player::AddPreRender([raw = engineSide.Get()] { raw->beforeRender(); });
    return engineSide;
}

void StageEngine::frame() {
    ++_frames;
    // Comes before the stage's update, so that draws counted from here on belong to the new frame.
    Statistics::BeginFrame();
    if (_stage) _stage->frameUpdate();
}

void StageEngine::beforeRender() {
    ++_renders;
    if (_stage) _stage->preRender();
}

void StageEngine::unhook() {
    // A new engine has dropped the old one's hooks already.
    if (engine::Player::ResetCount() == _resetCount) {
        if (_frameToken) engine::Player::RemoveFrameUpdate(_frameToken);
        if (_preRenderToken) engine::Player::RemovePreRender(_preRenderToken);
    }
    _frameToken = _preRenderToken = 0;
    _stage = nullptr;
}

void StageEngine::OnDestruction() { unhook(); }

}  // namespace ui

/*
 * Gathers the simulators' view-projection matrices and uploads them together as one shader array.
 * UpdateVP stores a matrix and raises a flag; a hook that runs before a camera renders sends the
 * array and lowers the flag. Several writes before a camera draws therefore cost one upload, and
 * cameras drawn without a new write cost none.
 */
#include "presentation/camera/camera_simulator_updater.h"

#include "presentation/camera/shader_config.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/shader_globals.h"

namespace Tovik {

namespace {
struct UpdaterState {
    bool _needUpdate = false;
    std::array<engine::Matrix4, 4> _vpMatrixArray{};
    int hookToken = 0;
};
UpdaterState& state() {
    static UpdaterState s;
    return s;
}
}  // namespace

void CameraSimulatorUpdater::ensureInitialised() {
    auto& s = state();
    // A token of 0 stands for no hook yet, so the first UpdateVP registers it and later calls
    // return here.
    if (s.hookToken != 0) return;
    // Off, then on: registered exactly once for the life of the process.
    engine::Camera::RemovePreRenderHook(s.hookToken);
    s.hookToken = engine::Camera::AddPreRenderHook(&CameraSimulatorUpdater::onCameraPreRender);
}

void CameraSimulatorUpdater::UpdateVP(std::int32_t index, const engine::Matrix4& matrixVP) {
    ensureInitialised();
    auto& s = state();
    s._needUpdate = true;
    if (index < 0 || index > 3) throw IndexOutOfRangeException();
    s._vpMatrixArray[static_cast<std::size_t>(index)] = matrixVP;
}

void CameraSimulatorUpdater::onCameraPreRender(engine::Camera&) {
    auto& s = state();
    if (!s._needUpdate) return;
    s._needUpdate = false;
    // All four slots go up even if one changed, so slots not written yet are sent with their
    // initial value.
    engine::ShaderGlobals::SetMatrixArray(ShaderConfig::IDTovikMatrixVPArray(), s._vpMatrixArray);
}

const std::array<engine::Matrix4, 4>& CameraSimulatorUpdater::Slots() { return state()._vpMatrixArray; }
bool CameraSimulatorUpdater::NeedUpdate() { return state()._needUpdate; }

void CameraSimulatorUpdater::ResetForTests() {
    auto& s = state();
    s._needUpdate = false;
    s._vpMatrixArray = {};
}

}  // namespace Tovik

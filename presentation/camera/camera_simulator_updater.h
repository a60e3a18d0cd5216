#pragma once

#include <array>
#include <cstdint>

#include "runtime/engine/exception.h"
#include "runtime/engine/matrix4.h"

namespace engine {
class Camera;
}

namespace Tovik {

class IndexOutOfRangeException : public engine::Exception {
public:
    IndexOutOfRangeException() : engine::Exception("Index was outside the bounds of the array.") {}
    const char* TypeName() const noexcept override { return "IndexOutOfRangeException"; }
};

// The four view-projection slots of the camera simulators, pushed to "tovik_MatrixVPArray" just before
// the next camera draws after a slot was written.
class CameraSimulatorUpdater {
public:
    enum class TovikVPIndex : std::int32_t { One = 0, Two = 1, Three = 2, Four = 3 };

    // Marks and stores one slot; an index outside 0 to 3 raises an index error and stores nothing.
    static void UpdateVP(std::int32_t index, const engine::Matrix4& matrixVP);

    static const std::array<engine::Matrix4, 4>& Slots();
    static bool NeedUpdate();
    // Zero slots and nothing pending; the pre-render hook stays. For tests.
    static void ResetForTests();

private:
    static void onCameraPreRender(engine::Camera& camera);
    static void ensureInitialised();
};

}  // namespace Tovik

#pragma once

#include <functional>
#include <memory>

namespace ui {

class Object;
class PackageItem;

// Builds objects from package items over several frames: each frame takes one object of the build
// after another until its time budget is spent (at least one a frame), inner components first,
// and each component is put together once its children are made. The callback runs from the frame
// update that finishes, never inside CreateObject; it receives null when the item's package is
// removed meanwhile or the item builds nothing. Main thread only.
class AsyncCreationHelper {
public:
    using Callback = std::function<void(std::shared_ptr<Object>)>;

    AsyncCreationHelper() = delete;

    static void CreateObject(std::shared_ptr<PackageItem> item, Callback callback);

    // Seconds of building per frame (0: one object a frame).
    static float FrameBudget();
    static void SetFrameBudget(float seconds);
    // Builds under way.
    static int Pending();
    // Drops the builds under way without calling back; for tests.
    static void CancelAll();
};

}  // namespace ui

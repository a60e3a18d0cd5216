#pragma once

namespace engine {

// Work that finishes on a later frame (a web request, a content load). Tasks can wait for one.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    // Fraction done in [0, 1]; operations that do not know report 0 until done.
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

}  // namespace engine

#pragma once

#include <memory>

#include "runtime/engine/rasterizer.h"

namespace ui {

class Object;

// Something that changes how an object and everything below it look. An object has at most one; a
// filter serves one object at a time (set on another, it leaves the first).
class Filter : public std::enable_shared_from_this<Filter> {
public:
    virtual ~Filter() = default;

    // The object it serves, or null.
    Object* Target() const { return _target; }
    // The colour matrix the paint pass gives the renderers below, or null.
    virtual const engine::ColorMatrix* Matrix() const { return nullptr; }
    // Whether the renderers below draw only into the object's painting (the filter shows that instead).
    virtual bool DrawsFromPainting() const { return false; }

protected:
    // The object gained or lost the filter (null: lost).
    virtual void onTarget(Object* previous, Object* target) { (void)previous, (void)target; }
    // Asks the paint pass to give the renderers their state again.
    static void changed();

private:
    friend class Object;
    void setTarget(Object* target);
    Object* _target = nullptr;
};

}  // namespace ui

/*
 * Moves a filter between objects; onTarget runs with _target already changed, before the paint
 * pass is asked for.
 */
#include "runtime/ui/filter.h"

#include "runtime/ui/object.h"

namespace ui {

void Filter::setTarget(Object* target) {
    if (target == _target) return;
    Object* previous = _target;
    _target = target;
    onTarget(previous, target);
    changed();
}

void Filter::changed() { Object::InvalidatePaintOrder(); }

}  // namespace ui

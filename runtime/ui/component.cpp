/*
 * Keeps the children of a container object and ties them to their display objects, groups and
 * stage state. Adding goes through AddChildAt() and removing through detach(): both put the child
 * list, the parent link and the display tree in order before they tell the stage and the handlers,
 * whose code may change the children again. The paint order is a cached view of the child list, so
 * a change of order has to drop it. Adding needs a component already owned by a shared pointer,
 * which is not yet so in its constructor.
 */
#include "runtime/ui/component.h"

#include <algorithm>

#include "runtime/ui/controller.h"
#include "runtime/ui/group.h"
#include "runtime/ui/scroll_pane.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/transition.h"

namespace ui {

Component::Component() : Object(AsContainer{}) {}
Component::~Component() = default;

bool Component::canAdopt(const std::shared_ptr<Object>& child) const {
    if (!child || IsDisposed() || child->IsDisposed() || child.get() == this) return false;
    // An ancestor as a child would close a loop of parents, and walks up the tree would not end.
    for (auto p = Parent(); p; p = p->Parent())
        if (p.get() == child.get()) return false;
    return true;
}

std::shared_ptr<Object> Component::AddChild(const std::shared_ptr<Object>& child) {
    return AddChildAt(child, NumChildren());
}

std::shared_ptr<Object> Component::AddChildAt(const std::shared_ptr<Object>& child, int index) {
    if (!canAdopt(child)) return nullptr;
    // A child already here is moved in the list without leaving the stage. AddChild() passes the
    // child count, which SetChildIndex() clamps to the last place.
    if (child->Parent().get() == this) {
        SetChildIndex(child, index);
        return child;
    }
    child->RemoveFromParent();
    // Clamped after the removal, whose handlers may have changed this list: with 3 children, 10
    // becomes 3 and -2 becomes 0.
    index = std::clamp(index, 0, NumChildren());
    _children.insert(_children.begin() + index, child);
    child->_parent = std::static_pointer_cast<Component>(shared_from_this());
    ChildrenContainer().AddChild(child->Display());
    childOrderChanged();
    if (child->_group.expired()) child->handleAlphaChanged();
    else child->groupChanged();
    if (dynamic_cast<Group*>(child.get())) refreshMembersOf(*child);
    if (OnStage()) child->setOnStage(true);
    else InvalidatePaintOrder();
    handleChildrenChanged();
    return child;
}

void Component::detach(int index) {
    // The index must be valid; RemoveChildAt() checks it. This copy keeps the child alive once the
    // list lets go of it.
    auto child = _children[static_cast<std::size_t>(index)];
    _children.erase(_children.begin() + index);
    child->_parent.reset();
    child->Display().SetParent(nullptr);
    if (!child->_group.expired()) child->groupChanged();
    if (dynamic_cast<Group*>(child.get())) refreshMembersOf(*child);
    childOrderChanged();
    // Parent link and display are already cut when the child is told that it leaves the stage.
    if (child->OnStage()) child->setOnStage(false);
    else InvalidatePaintOrder();
    handleChildrenChanged();
}

std::shared_ptr<Object> Component::RemoveChild(const std::shared_ptr<Object>& child, bool dispose) {
    const int index = GetChildIndex(child.get());
    if (index < 0) return nullptr;
    return RemoveChildAt(index, dispose);
}

std::shared_ptr<Object> Component::RemoveChildAt(int index, bool dispose) {
    if (index < 0 || index >= NumChildren()) return nullptr;
    auto child = _children[static_cast<std::size_t>(index)];
    detach(index);
    if (dispose) child->Dispose();
    return child;
}

void Component::RemoveChildren(int beginIndex, int endIndex, bool dispose) {
    if (endIndex < 0 || endIndex >= NumChildren()) endIndex = NumChildren() - 1;
    beginIndex = std::max(beginIndex, 0);
    // Backwards, so that a removal does not shift the children still to go: of 5 children, (1, -1)
    // removes 4, 3, 2, 1 and leaves 0.
    for (int i = endIndex; i >= beginIndex && i < NumChildren(); --i) RemoveChildAt(i, dispose);
}

std::shared_ptr<Object> Component::GetChildAt(int index) const {
    if (index < 0 || index >= NumChildren()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

std::shared_ptr<Object> Component::GetChild(const std::string& name) const {
    for (auto& c : _children)
        if (c->Name() == name) return c;
    return nullptr;
}

int Component::GetChildIndex(const Object* child) const {
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

void Component::SetChildIndex(const std::shared_ptr<Object>& child, int index) {
    const int from = GetChildIndex(child.get());
    if (from < 0) return;
    // The index is the child's final place. Moving A to 2 in A B C erases it first, giving B C,
    // and inserts at 2: B C A.
    index = std::clamp(index, 0, NumChildren() - 1);
    if (index == from) return;
    _children.erase(_children.begin() + from);
    _children.insert(_children.begin() + index, child);
    childOrderChanged();
    InvalidatePaintOrder();
}

void Component::SwapChildren(const std::shared_ptr<Object>& a, const std::shared_ptr<Object>& b) {
    const int i = GetChildIndex(a.get()), j = GetChildIndex(b.get());
    if (i < 0 || j < 0 || i == j) return;
    std::swap(_children[static_cast<std::size_t>(i)], _children[static_cast<std::size_t>(j)]);
    childOrderChanged();
    InvalidatePaintOrder();
}

void Component::refreshMembersOf(const Object& group) {
    const auto children = _children;  // handlers of the members may change the children
    for (auto& c : children)
        if (c->_group.lock().get() == &group) c->groupChanged();
}

const std::vector<std::shared_ptr<Object>>& Component::PaintOrder() const {
    if (!_paintOrderValid) {
        _paintOrderValid = true;
        _anySorting = std::any_of(_children.begin(), _children.end(), [](auto& c) { return c->SortingOrder() != 0; });
        _sorted.clear();
        // Sorting needs a copy of the list, so it is done when some child has an order other than
        // 0. Being stable, it turns A, B, C with orders 0, 5, 0 into A, C, B.
        if (_anySorting) {
            _sorted = _children;
            std::stable_sort(_sorted.begin(), _sorted.end(),
                             [](auto& a, auto& b) { return a->SortingOrder() < b->SortingOrder(); });
        }
    }
    return _anySorting ? _sorted : _children;
}

void Component::AddController(std::shared_ptr<Controller> controller) {
    if (!controller || IsDisposed()) return;
    controller->SetParent(std::static_pointer_cast<Component>(shared_from_this()));
    _controllers.push_back(std::move(controller));
}

void Component::AddTransition(std::shared_ptr<Transition> transition) {
    if (!transition || IsDisposed()) return;
    transition->SetOwner(std::static_pointer_cast<Component>(shared_from_this()));
    _transitions.push_back(std::move(transition));
}

void Component::Dispose() {
    if (IsDisposed()) return;
    // Leaving the parent may drop the last other reference to this object; this one keeps it alive
    // to the end.
    auto self = shared_from_this();
    RemoveFromParent();
    // Children go first, off the stage already, so that nothing below raises stage events again.
    auto children = std::move(_children);
    _children.clear();
    _sorted.clear();
    for (auto& c : children) {
        // With the link cut, the child's own RemoveFromParent() has no parent to turn to.
        c->_parent.reset();
        c->Dispose();
    }
    _controllers.clear();
    _transitions.clear();
    if (_scrollPane) _scrollPane->Dispose();
    _scrollPane.reset();
    Object::Dispose();
}

Container& Component::ChildrenContainer() { return _scrollPane ? _scrollPane->ContentContainer() : DisplayContainer(); }

void Component::handleSizeChanged() {
    if (_scrollPane) _scrollPane->OnOwnerSizeChanged();
}

void Component::handleChildBoundsChanged(Object&) {
    if (_scrollPane) _scrollPane->SetContentDirty();
}

void Component::handleChildrenChanged() {
    if (_scrollPane) _scrollPane->SetContentDirty();
}

bool Component::HitTestLocal(engine::Vector2 local) const { return _opaque && Object::HitTestLocal(local); }

void Component::handleAlphaChanged() {
    for (auto& c : _children) c->handleAlphaChanged();
}

void Component::handleGrayedChanged() {
    // Overwrites each child's own flag: clearing it here also clears it on a child that was grayed
    // by itself.
    for (auto& c : _children) c->SetGrayed(Grayed());
}

}  // namespace ui

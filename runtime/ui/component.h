#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/ui/object.h"

namespace ui {

class Controller;
class Transition;
class ScrollPane;

// A UI object with children, in order: the first is painted first and is hit last.
class Component : public Object {
public:
    Component();
    ~Component() override;

    Container& DisplayContainer() { return static_cast<Container&>(Display()); }
    // What holds the children's display objects: the scroll pane's content when the component scrolls.
    Container& ChildrenContainer();

    // Builds its display list from its component item (ObjectFactory::ConstructComponent).
    void ConstructFromResource() override;

    // Adding a child that has a parent moves it; adding an ancestor of this, itself or a disposed
    // object is refused (null result).
    std::shared_ptr<Object> AddChild(const std::shared_ptr<Object>& child);
    // The index is clamped to 0..NumChildren.
    std::shared_ptr<Object> AddChildAt(const std::shared_ptr<Object>& child, int index);
    // Null when it is not a child; with dispose the child is disposed too.
    std::shared_ptr<Object> RemoveChild(const std::shared_ptr<Object>& child, bool dispose = false);
    std::shared_ptr<Object> RemoveChildAt(int index, bool dispose = false);
    // Removes the children from beginIndex to endIndex inclusive (-1: to the last).
    void RemoveChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);

    int NumChildren() const { return static_cast<int>(_children.size()); }
    // Null outside the children.
    std::shared_ptr<Object> GetChildAt(int index) const;
    // The first child of that name, or null.
    std::shared_ptr<Object> GetChild(const std::string& name) const;
    // -1 when it is not a child.
    int GetChildIndex(const Object* child) const;
    // Moves a child to an index (clamped).
    void SetChildIndex(const std::shared_ptr<Object>& child, int index);
    void SwapChildren(const std::shared_ptr<Object>& a, const std::shared_ptr<Object>& b);
    const std::vector<std::shared_ptr<Object>>& Children() const { return _children; }
    // The children in paint order: by sorting order, equal ones in children order.
    const std::vector<std::shared_ptr<Object>>& PaintOrder() const;

    // Whether the component's own rectangle takes touches where no child does.
    bool Opaque() const { return _opaque; }
    void SetOpaque(bool opaque) { _opaque = opaque; }

    // Controllers and transitions are built by their own kinds; the component holds them.
    const std::vector<std::shared_ptr<Controller>>& Controllers() const { return _controllers; }
    void AddController(std::shared_ptr<Controller> controller);
    // The first controller of that name, or null (usable where the controller kind is known).
    template <class C = Controller>
    std::shared_ptr<C> GetController(const std::string& name) const {
        return findNamed<C>(_controllers, name);
    }
    const std::vector<std::shared_ptr<Transition>>& Transitions() const { return _transitions; }
    void AddTransition(std::shared_ptr<Transition> transition);
    template <class T = Transition>
    std::shared_ptr<T> GetTransition(const std::string& name) const {
        return findNamed<T>(_transitions, name);
    }
    // Null unless the component scrolls (ui::ScrollPane::Setup makes it scroll).
    const std::shared_ptr<ui::ScrollPane>& ScrollPane() const { return _scrollPane; }
    void SetScrollPane(std::shared_ptr<ui::ScrollPane> pane) { _scrollPane = std::move(pane); }

    void Dispose() override;
    bool HitTestLocal(engine::Vector2 local) const override;

protected:
    void handleAlphaChanged() override;
    void handleGrayedChanged() override;
    void handleSizeChanged() override;
    // A child moved, resized, showed or hid; a child came or went. The scroll pane measures its
    // content again; kinds that lay their children out do so.
    virtual void handleChildBoundsChanged(Object& child);
    virtual void handleChildrenChanged();

private:
    friend class Object;
    friend class Stage;

    // A child's sorting order or the children's order changed.
    void childOrderChanged() { _paintOrderValid = false; }

    template <class T, class List>
    static std::shared_ptr<T> findNamed(const List& list, const std::string& name) {
        for (auto& item : list) {
            auto typed = std::static_pointer_cast<T>(item);
            if (typed && typed->Name() == name) return typed;
        }
        return nullptr;
    }
    bool canAdopt(const std::shared_ptr<Object>& child) const;
    void detach(int index);
    // A group joined or left: its members among the children take their state again.
    void refreshMembersOf(const Object& group);

    std::vector<std::shared_ptr<Object>> _children;
    std::vector<std::shared_ptr<Controller>> _controllers;
    std::vector<std::shared_ptr<Transition>> _transitions;
    std::shared_ptr<ui::ScrollPane> _scrollPane;
    bool _opaque = true;
    mutable std::vector<std::shared_ptr<Object>> _sorted;
    mutable bool _paintOrderValid = false;
    mutable bool _anySorting = false;
};

}  // namespace ui

#pragma once

#include <memory>
#include <string>

#include "runtime/engine/ref.h"
#include "runtime/engine/texture.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/transform.h"
#include "runtime/engine/vector.h"
#include "runtime/ui/events.h"

namespace ui {

class Object;
class Texture;

// Space kept around painted content, in design pixels.
struct Margin {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// What a UI object is on screen: one engine scene object on the "UI" layer. Its transform has its
// origin at the object's top-left corner with engine axes (y up); engine components and scene
// objects parented under it move, hide and go with it.
//
// Painting mode: while any requestor's bit is set, the object and everything below it is also
// rendered into the painting texture once per frame (before the cameras draw), and the paint event
// is raised after each render.
class DisplayObject : public EventDispatcher {
public:
    // A new scene object on the "UI" layer, parked off the stage unless `park` is false.
    DisplayObject(Object* owner, const std::string& name, bool park = true);
    ~DisplayObject() override;

    // The UI object shown; null for the stage's own.
    Object* Owner() const { return _owner; }
    const engine::Ref<engine::SceneObject>& GetSceneObject() const { return _sceneObject; }
    // Null once the scene object is gone.
    engine::Ref<engine::Transform> GetTransform() const;
    bool IsDisposed() const { return !_sceneObject || !_sceneObject.Alive(); }

    // Makes this the transform child of `parent` (null: a root of the scene), keeping local values.
    void SetParent(DisplayObject* parent);
    void SetActive(bool active);

    engine::Vector3 Position() const;
    engine::Vector3 Scale() const;
    void SetScale(engine::Vector3 scale);

    // The point of this transform's local space (engine axes) in the space of another display object
    // (null: the world).
    engine::Vector3 TransformPoint(engine::Vector3 local, const DisplayObject* targetSpace) const;

    // Painting mode, shared by requestors (one bit each).
    void EnterPaintingMode(int requestorId, Margin margin, float textureScale = 1.0f);
    void LeavePaintingMode(int requestorId);
    bool PaintingMode() const { return _paintingFlag != 0; }
    int PaintingFlag() const { return _paintingFlag; }
    const Margin& PaintingMargin() const { return _paintingMargin; }
    float PaintingTextureScale() const { return _paintingTextureScale; }
    // The painted picture (its size the painted area's times the texture scale); null until the
    // first paint and after painting mode ends.
    const std::shared_ptr<ui::Texture>& PaintingTexture() const { return _paintingTexture; }
    EventListener& OnPaint() { return Listener(EventType::Paint); }
    // Renders the subtree into the painting texture and raises the paint event; the stage calls it
    // each frame while painting mode is on.
    void Paint();

    // Destroys the scene object (and what hangs below it), and leaves painting mode.
    void Destroy();

    // The display object whose scene object this is, or null.
    static DisplayObject* FromSceneObject(const engine::SceneObject* sceneObject);
    // Display objects alive, and those of them that show a UI object.
    static int Count();
    static int OwnedCount();

private:
    friend class Stage;

    Object* _owner;
    engine::Ref<engine::SceneObject> _sceneObject;
    int _paintingFlag = 0;
    Margin _paintingMargin;
    float _paintingTextureScale = 1.0f;
    engine::Ref<engine::Texture2D> _paintingPixels;
    std::shared_ptr<ui::Texture> _paintingTexture;

    void releasePaintingTexture();
};

// A display object that holds the display objects of a component's children.
class Container : public DisplayObject {
public:
    using DisplayObject::DisplayObject;

    void AddChild(DisplayObject& child) { child.SetParent(this); }
    void RemoveChild(DisplayObject& child) { child.SetParent(nullptr); }
};

}  // namespace ui

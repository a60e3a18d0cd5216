#pragma once

#include <functional>
#include <vector>

#include "runtime/engine/behaviour.h"
#include "runtime/engine/color.h"
#include "runtime/engine/matrix4.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/vector.h"

namespace engine {

class Rasterizer;
class Transform;

// A straight line from a point in a direction, in world units.
struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
};

// A camera on a scene object: it looks down its transform's forward axis and draws the enabled
// renderers on the layers of its culling mask into its target texture, or onto the screen when it has
// none. It projects in perspective, or orthographically when switched to it.
class Camera : public Behaviour {
public:
    // Depth keeps what the target holds as Nothing does: the drawing has no depth buffer to clear.
    enum class Clear { SolidColor, Nothing, Depth };
    // Bit n stands for layer n.
    static constexpr int EveryLayer = ~0;

    float FieldOfView() const { return _fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    Clear ClearMode() const { return _clear; }
    void SetClearMode(Clear clear) { _clear = clear; }
    // Cameras draw in ascending depth.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the height of the orthographic view, in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    // Renderers on scene objects whose layer bit is clear are not drawn by this camera.
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((_cullingMask >> layer) & 1) != 0; }

    const Ref<RenderTexture>& TargetTexture() const { return _target; }
    void SetTargetTexture(Ref<RenderTexture> texture) { _target = std::move(texture); }

    // The target texture's size, or the screen's.
    int PixelWidth() const;
    int PixelHeight() const;
    // Width over height: the one set, or else the target's (or the screen's).
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    // Back to following the target's size.
    void ResetAspect() { _aspect = 0; }

    // World to camera space: the transform's world-to-local with z negated, so the view looks down -z.
    Matrix4 WorldToCameraMatrix() const;
    // The OpenGL perspective of the field of view, aspect and clip planes, or the orthographic box of
    // the size, aspect and clip planes.
    Matrix4 ProjectionMatrix() const;

    // Pixels from the lower left; z is the depth along the camera's forward axis in world units.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // From the camera through a screen point (x, y; z is not read); orthographic rays start on the
    // near plane and run down the forward axis.
    Ray ScreenPointToRay(Vector3 screen) const;
    // The camera that takes touches: the enabled on-screen camera drawn last (highest depth), or null.
    static Ref<Camera> InputCamera();
    // Enabled on-screen cameras, the one drawn last first: touches go to the first whose culling mask
    // holds what they hit.
    static std::vector<Ref<Camera>> InputCameras();

    // The view of a transform looking down its forward axis: world-to-local with row 2 negated.
    static Matrix4 ViewOf(const Transform& transform);
    // A world point to pixels of a width x height picture through a projection and view, and back;
    // the screen z is the clip w, the depth in front of the view.
    static Vector3 ProjectToScreen(const Matrix4& projection, const Matrix4& view, Vector3 world, float width,
                                   float height);
    static Vector3 UnprojectFromScreen(const Matrix4& projection, const Matrix4& view, Vector3 screen, float width,
                                       float height);

    // Draws one frame now into the target texture (or the screen), after the pre-render event.
    void Render();

    // The global pre-render event, raised before each camera draws, whichever camera it is.
    static int AddPreRenderHook(std::function<void(Camera&)> hook);
    static void RemovePreRenderHook(int token);

    // Enabled cameras in ascending depth, ties in the order they were enabled.
    static std::vector<Ref<Camera>> AllCameras();
    // The player's frame: every enabled camera raises the pre-render event and draws, in depth order.
    // Cameras on the screen draw on demand (DrawScreen), from the scene as it is then.
    static void RenderFrame();
    // The screen as drawn by the enabled cameras without a target texture, bottom row first.
    static std::vector<Color8> DrawScreen();
    static int ScreenPixelWidth();
    static int ScreenPixelHeight();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void drawInto(Rasterizer& target) const;

    float _fieldOfView = 60;
    float _near = 0.3f;
    float _far = 1000;
    float _depth = 0;
    bool _orthographic = false;
    float _orthographicSize = 5;
    float _aspect = 0;  // 0: from the target's size
    int _cullingMask = EveryLayer;
    Color _background = Color::Black();
    Clear _clear = Clear::SolidColor;
    Ref<RenderTexture> _target;
};

}  // namespace engine

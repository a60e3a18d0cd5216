/*
 * Converts between world points and pixels, and draws renderers into a texture or the screen
 * picture. Enabled cameras sit in one process-wide list, and AllCameras returns a depth-sorted
 * copy that frame drawing, screen drawing and input start from. RenderFrame calls Render, which
 * runs the pre-render hooks and then draws only when there is a target texture. Cameras without
 * one are drawn when DrawScreen is called. Both ways end in drawInto, which filters by culling
 * mask, sorts and draws.
 */
#include "runtime/engine/camera.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/hook_list.h"
#include "runtime/engine/rasterizer.h"
#include "runtime/engine/renderer.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/sorting_layer.h"
#include "runtime/engine/transform.h"

namespace engine {

namespace {

struct Cameras {
    // Raw pointers in enabling order; an entry does not keep its camera alive.
    std::vector<Camera*> enabled;
    // Lives for the process: hooks on it stay across resets of the player.
    HookList<Camera&> preRender;
};

Cameras& cameras() {
    // Built on first use, so a hook can be added even during static initialisation.
    static Cameras c;
    return c;
}

}  // namespace

int Camera::PixelWidth() const { return _target ? _target->Width() : Screen::Width(); }
int Camera::PixelHeight() const { return _target ? _target->Height() : Screen::Height(); }
float Camera::Aspect() const {
    // Zero or a negative value counts as not set.
    if (_aspect > 0) return _aspect;
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Matrix4 Camera::ViewOf(const Transform& transform) {
    Matrix4 view = transform.WorldToLocal();
    // A point 5 units ahead has local z 5 and so view z -5.
    for (int c = 0; c < 4; ++c) view.At(2, c) = -view.At(2, c);
    return view;
}

Vector3 Camera::ProjectToScreen(const Matrix4& projection, const Matrix4& view, Vector3 world, float width,
                                float height) {
    const Vector4 c = projection * (view * Vector4{world.x, world.y, world.z, 1});
    // Dividing by w gives -1 to 1 across the picture, which is then scaled to pixels. With width
    // 800, c.x 2 and c.w 4, x is 400 + 2 * 800 / 8 = 600. The clip w must not be zero.
    return {width * 0.5f + c.x * width / (2 * c.w), height * 0.5f + c.y * height / (2 * c.w), c.w};
}

Vector3 Camera::UnprojectFromScreen(const Matrix4& projection, const Matrix4& view, Vector3 screen, float width,
                                    float height) {
    // The depth serves as clip w, and multiplying by it undoes the division in ProjectToScreen:
    // pixel 600 of 800 at depth 4 gives 2 * 4 * 200 / 800 = 2.
    const float d = screen.z;
    // The clip z only reaches the w that is dropped below.
    const Vector4 clip{2 * d * (screen.x - width * 0.5f) / width, 2 * d * (screen.y - height * 0.5f) / height, 0, d};
    const Vector4 v = projection.Inverse() * clip;
    const Vector4 world = view.Inverse() * Vector4{v.x, v.y, v.z, 1};
    return {world.x, world.y, world.z};
}

Matrix4 Camera::WorldToCameraMatrix() const { return ViewOf(*GetTransform()); }

Matrix4 Camera::ProjectionMatrix() const {
    if (!_orthographic) return Matrix4::Perspective(_fieldOfView, Aspect(), _near, _far);
    // Size 5 with aspect 2 gives a box 20 wide and 10 high.
    const float h = _orthographicSize, w = _orthographicSize * Aspect();
    return Matrix4::Orthographic(-w, w, -h, h, _near, _far);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Matrix4 view = WorldToCameraMatrix();
    Vector3 screen = ProjectToScreen(ProjectionMatrix(), view, world, static_cast<float>(PixelWidth()),
                                     static_cast<float>(PixelHeight()));
    // An orthographic clip w is always 1: the depth is the distance along the forward axis.
    if (_orthographic) screen.z = -view.TransformPoint(world).z;
    return screen;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Matrix4 view = WorldToCameraMatrix();
    const float width = static_cast<float>(PixelWidth()), height = static_cast<float>(PixelHeight());
    if (!_orthographic) return UnprojectFromScreen(ProjectionMatrix(), view, screen, width, height);
    // No factor of depth here, since the orthographic w is 1.
    const Vector4 clip{2 * (screen.x - width * 0.5f) / width, 2 * (screen.y - height * 0.5f) / height, 0, 1};
    const Vector4 v = ProjectionMatrix().Inverse() * clip;
    // The view z comes straight from the requested depth, negated because the view looks down -z;
    // the unprojected v.z is ignored.
    const Vector4 world = view.Inverse() * Vector4{v.x, v.y, -screen.z, 1};
    return {world.x, world.y, world.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    if (_orthographic)
        return {ScreenToWorldPoint({screen.x, screen.y, _near}), GetTransform()->Forward()};
    const Vector3 origin = GetTransform()->Position();
    // Depth 1 is an arbitrary choice: any positive depth gives a point on the same ray.
    const Vector3 through = ScreenToWorldPoint({screen.x, screen.y, 1});
    Vector3 d = through - origin;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Guards the division; a zero vector stays zero.
    if (length > 0) d = d * (1 / length);
    return {origin, d};
}

Ref<Camera> Camera::InputCamera() {
    auto list = InputCameras();
    return list.empty() ? Ref<Camera>() : list.front();
}

std::vector<Ref<Camera>> Camera::InputCameras() {
    auto list = AllCameras();
    std::vector<Ref<Camera>> result;
    // Walking backwards also reverses ties, so of two cameras with equal depth the one enabled
    // later comes first.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (!(*it)->_target) result.push_back(*it);
    return result;
}

void Camera::drawInto(Rasterizer& target) const {
    // Clearing comes before the mask test, so a camera that draws no layers still fills its
    // background.
    if (_clear == Clear::SolidColor) target.Clear(_background);
    if (_cullingMask == 0) return;
    const Matrix4 viewProjection = ProjectionMatrix() * WorldToCameraMatrix();
    const Matrix4 view = WorldToCameraMatrix();
    struct Item {
        const Renderer* renderer;
        int layer;
        float distance;
    };
    std::vector<Item> items;
    const auto& renderers = Renderer::Enabled();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const Renderer* r = renderers[i];
        if (!r->IsAlive()) continue;
        // With every layer on, the scene object is not looked up at all.
        if (_cullingMask != EveryLayer) {
            const auto object = r->GetSceneObject();
            if (!object || !DrawsLayer(object->Layer())) continue;
        }
        const Vector3 p = view.TransformPoint(r->GetTransform()->Position());
        // The view z is negated to give the distance ahead of the camera, measured at the
        // transform's position and not at the nearest edge.
        items.push_back({r, SortingLayer::GetLayerValueFromID(r->SortingLayerID()), -p.z});
    }
    // Later items paint over earlier ones, so layer decides first, then sorting order, then
    // farthest first. Within a layer, order 1 at distance 10 still covers order 0 at distance 2.
    // Full ties keep the order of Renderer::Enabled.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.renderer->SortingOrder() != b.renderer->SortingOrder())
            return a.renderer->SortingOrder() < b.renderer->SortingOrder();
        return a.distance > b.distance;
    });
    for (const Item& item : items) item.renderer->Draw(target, viewProjection);
}

void Camera::Render() {
    CheckAlive();
    // Runs before the target is read, so a hook can still change the target or the camera's
    // settings for this draw.
    cameras().preRender.Call(*this);
    if (!_target) return;  // the screen is drawn on demand
    _target->CheckAlive();
    // Starts from what the texture holds, for cameras that do not clear.
    Rasterizer r(_target->Width(), _target->Height(), _target->Pixels());
    drawInto(r);
    _target->SetPixels(r.TakePixels());
}

int Camera::AddPreRenderHook(std::function<void(Camera&)> hook) { return cameras().preRender.Add(std::move(hook)); }
void Camera::RemovePreRenderHook(int token) { cameras().preRender.Remove(token); }

std::vector<Ref<Camera>> Camera::AllCameras() {
    // Sorts a copy, so the shared list keeps the enabling order that breaks ties.
    std::vector<Camera*> list = cameras().enabled;
    std::stable_sort(list.begin(), list.end(), [](const Camera* a, const Camera* b) { return a->_depth < b->_depth; });
    std::vector<Ref<Camera>> result;
    for (Camera* c : list)
        if (c->IsAlive()) result.emplace_back(c);
    return result;
}

void Camera::RenderFrame() {
    // Checked again for each camera, because a hook run by an earlier one may have disabled or
    // destroyed it since the list was made.
    for (auto& camera : AllCameras())
        if (camera.Alive() && camera->IsEnabledInHierarchy()) camera->Render();
}

int Camera::ScreenPixelWidth() { return Screen::Width(); }
int Camera::ScreenPixelHeight() { return Screen::Height(); }

std::vector<Color8> Camera::DrawScreen() {
    Rasterizer r(Screen::Width(), Screen::Height());
    // Gives cameras that do not clear a black picture to start from. Pre-render hooks are not run
    // here.
    r.Clear(Color::Black());
    for (auto& camera : AllCameras())
        if (!camera->_target) camera->drawInto(r);
    return r.TakePixels();
}

void Camera::OnEnabled() { cameras().enabled.push_back(this); }
void Camera::OnDisabled() { std::erase(cameras().enabled, this); }

}  // namespace engine

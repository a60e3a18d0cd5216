#include "runtime/engine/camera.h"

#include <algorithm>

#include "runtime/engine/hook_list.h"
#include "runtime/engine/rasterizer.h"
#include "runtime/engine/renderer.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/transform.h"

namespace engine {

namespace {

struct Cameras {
    std::vector<Camera*> enabled;
    // Lives for the process: hooks on it stay across resets of the player.
    HookList<Camera&> preRender;
};

Cameras& cameras() {
    static Cameras c;
    return c;
}

}  // namespace

int Camera::PixelWidth() const { return _target ? _target->Width() : Screen::Width(); }
int Camera::PixelHeight() const { return _target ? _target->Height() : Screen::Height(); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Matrix4 Camera::WorldToCameraMatrix() const {
    Matrix4 view = GetTransform()->WorldToLocal();
    for (int c = 0; c < 4; ++c) view.At(2, c) = -view.At(2, c);
    return view;
}

Matrix4 Camera::ProjectionMatrix() const { return Matrix4::Perspective(_fieldOfView, Aspect(), _near, _far); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector4 c = ProjectionMatrix() * (WorldToCameraMatrix() * Vector4{world.x, world.y, world.z, 1});
    const float w = static_cast<float>(PixelWidth()), h = static_cast<float>(PixelHeight());
    return {w * 0.5f + c.x * w / (2 * c.w), h * 0.5f + c.y * h / (2 * c.w), c.w};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float w = static_cast<float>(PixelWidth()), h = static_cast<float>(PixelHeight());
    const float d = screen.z;
    // The clip z only reaches the w that is dropped below.
    const Vector4 clip{2 * d * (screen.x - w * 0.5f) / w, 2 * d * (screen.y - h * 0.5f) / h, 0, d};
    const Vector4 v = ProjectionMatrix().Inverse() * clip;
    const Vector4 world = WorldToCameraMatrix().Inverse() * Vector4{v.x, v.y, v.z, 1};
    return {world.x, world.y, world.z};
}

void Camera::drawInto(Rasterizer& target) const {
    if (_clear == Clear::SolidColor) target.Clear(_background);
    const Matrix4 viewProjection = ProjectionMatrix() * WorldToCameraMatrix();
    const Matrix4 view = WorldToCameraMatrix();
    struct Item {
        const Renderer* renderer;
        float distance;
        std::size_t order;
    };
    std::vector<Item> items;
    const auto& renderers = Renderer::Enabled();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const Renderer* r = renderers[i];
        if (!r->IsAlive()) continue;
        const Vector3 p = view.TransformPoint(r->GetTransform()->Position());
        items.push_back({r, -p.z, i});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.renderer->SortingOrder() != b.renderer->SortingOrder())
            return a.renderer->SortingOrder() < b.renderer->SortingOrder();
        return a.distance > b.distance;
    });
    for (const Item& item : items) item.renderer->Draw(target, viewProjection);
}

void Camera::Render() {
    CheckAlive();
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
    std::vector<Camera*> list = cameras().enabled;
    std::stable_sort(list.begin(), list.end(), [](const Camera* a, const Camera* b) { return a->_depth < b->_depth; });
    std::vector<Ref<Camera>> result;
    for (Camera* c : list)
        if (c->IsAlive()) result.emplace_back(c);
    return result;
}

void Camera::RenderFrame() {
    for (auto& camera : AllCameras())
        if (camera.Alive() && camera->IsEnabledInHierarchy()) camera->Render();
}

int Camera::ScreenPixelWidth() { return Screen::Width(); }
int Camera::ScreenPixelHeight() { return Screen::Height(); }

std::vector<Color8> Camera::DrawScreen() {
    Rasterizer r(Screen::Width(), Screen::Height());
    r.Clear(Color::Black());
    for (auto& camera : AllCameras())
        if (!camera->_target) camera->drawInto(r);
    return r.TakePixels();
}

void Camera::OnEnabled() { cameras().enabled.push_back(this); }
void Camera::OnDisabled() { std::erase(cameras().enabled, this); }

}  // namespace engine

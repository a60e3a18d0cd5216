#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/engine/hook_list.h"
#include "runtime/engine/rect.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/texture.h"
#include "runtime/ui/destroy_method.h"

namespace engine {
class Sprite;
}

namespace ui {

// The toolkit's view of a picture: an engine 2D texture, or one region of it (a sprite's), with the
// uv rectangle images draw it with. Images that show it count as its holders; when the last one lets
// go, the release event runs (a loader gives its asset back there).
class Texture : public std::enable_shared_from_this<Texture> {
public:
    explicit Texture(engine::Ref<engine::Texture2D> texture);
    explicit Texture(const engine::Ref<engine::Sprite>& sprite);
    // A region in texture pixels from the lower left corner.
    Texture(engine::Ref<engine::Texture2D> texture, engine::Rect region);
    static std::shared_ptr<Texture> Create(engine::Ref<engine::Texture2D> texture);
    static std::shared_ptr<Texture> Create(engine::Ref<engine::Texture2D> texture, engine::Rect region);
    static std::shared_ptr<Texture> Create(const engine::Ref<engine::Sprite>& sprite);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    // Shows another picture; holders, address and release handlers stay. Nothing once disposed.
    void Reload(engine::Ref<engine::Texture2D> texture);
    void Reload(const engine::Ref<engine::Sprite>& sprite);

    // Null once disposed (or when built from nothing).
    const engine::Ref<engine::Texture2D>& NativeTexture() const { return _native; }
    // The region in texture pixels, from the lower left corner as sprites give it.
    engine::Rect Region() const { return _region; }
    // The region in texture coordinates (v = 0 at the bottom row).
    engine::Rect UvRect() const { return _uvRect; }
    float Width() const { return _region.width; }
    float Height() const { return _region.height; }

    // The address of the asset shown on behalf of an asset-managed loader; empty when none.
    std::string AssetUrl;
    DestroyMethod GetDestroyMethod() const { return _destroyMethod; }
    void SetDestroyMethod(DestroyMethod method) { _destroyMethod = method; }

    int RefCount() const { return _refCount; }
    void AddRef();
    // One holder fewer; the release event runs when the count reaches 0 (never below it).
    void ReleaseRef();
    engine::HookList<Texture&>& OnRelease() { return _onRelease; }

    // Lets go of the engine texture by the destroy method (Destroy: at the end of the frame) and drops
    // the release handlers; idempotent.
    void Dispose();
    bool IsDisposed() const { return _disposed; }

private:
    void set(engine::Ref<engine::Texture2D> texture, engine::Rect region);

    engine::Ref<engine::Texture2D> _native;
    engine::Rect _region;
    engine::Rect _uvRect{0, 0, 1, 1};
    DestroyMethod _destroyMethod = DestroyMethod::Destroy;
    int _refCount = 0;
    bool _disposed = false;
    engine::HookList<Texture&> _onRelease;
};

}  // namespace ui

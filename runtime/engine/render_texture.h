#pragma once

#include <vector>

#include "runtime/engine/color.h"
#include "runtime/engine/object.h"
#include "runtime/engine/rect.h"
#include "runtime/engine/texture.h"

namespace engine {

enum class RenderTextureFormat : int { RGBA8UNorm = 0 };

// A texture cameras draw into. Pixels are 8-bit RGBA, row 0 the bottom row.
class RenderTexture : public Texture {
public:
    struct Descriptor {
        int width = 0;
        int height = 0;
        int depthBits = 24;
        RenderTextureFormat format = RenderTextureFormat::RGBA8UNorm;
        int antiAliasing = 1;  // samples per pixel: 1, 2, 4 or 8
        bool autoGenerateMips = false;
        bool operator==(const Descriptor&) const = default;
    };

    explicit RenderTexture(const Descriptor& descriptor);
    static Ref<RenderTexture> Create(const Descriptor& descriptor) { return Object::Make<RenderTexture>(descriptor); }

    int Width() const override { return _descriptor.width; }
    int Height() const override { return _descriptor.height; }
    Color8 Texel(int x, int y) const override;
    int DepthBits() const { return _descriptor.depthBits; }
    RenderTextureFormat Format() const { return _descriptor.format; }
    int AntiAliasing() const { return _descriptor.antiAliasing; }
    bool AutoGenerateMips() const { return _descriptor.autoGenerateMips; }
    const Descriptor& GetDescriptor() const { return _descriptor; }

    const std::vector<Color8>& Pixels() const { return _pixels; }
    void SetPixels(std::vector<Color8> pixels);

    // The pool of temporary textures: a released texture is handed out again for the same descriptor,
    // transparent black like a new one.
    static Ref<RenderTexture> GetTemporary(const Descriptor& descriptor);
    // Null is ignored; a texture that is not from the pool, or already back, is left alone.
    static void ReleaseTemporary(const Ref<RenderTexture>& texture);
    // Pooled textures not handed out.
    static int FreeTemporaryCount();

    // The texture pixel reads come from; null stands for the screen.
    static Ref<RenderTexture> Active();
    static void SetActive(const Ref<RenderTexture>& texture);

    // Forgets the pool and the active texture; for tests.
    static void Reset();

protected:
    void destroyNow() override;

private:
    Descriptor _descriptor;
    std::vector<Color8> _pixels;
};

// Copies `source` of the active render texture (or of the screen as drawn now, when none is active)
// into `target` at (destX, destY). The parts outside either picture are skipped.
void ReadPixels(Texture2D& target, const IntRect& source, int destX, int destY);

}  // namespace engine

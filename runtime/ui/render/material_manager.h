#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "runtime/engine/material.h"
#include "runtime/ui/render/blend_mode.h"

namespace ui {

class Texture;

// The materials drawn with one texture (or with none) and one shader, one a combination of flags and
// blend mode, shared by every object that draws the same way. They go when the texture is disposed or
// gone, and when its last holder lets go of it (the holders say so through ReleaseFor).
class MaterialManager {
public:
    enum Flags : int { Grayed = 1, Clipped = 2, SoftClipped = 4, AlphaMask = 8, AllFlags = 15 };

    // The manager of a texture (null: none) and shader (empty: the image shader), made on first use.
    static std::shared_ptr<MaterialManager> GetFor(const std::shared_ptr<ui::Texture>& texture,
                                                   const std::string& shaderName = {});
    // Managers alive; for tests.
    static int ManagerCount();
    // Destroys the materials of a texture (its last holder let go of it).
    static void ReleaseFor(const ui::Texture& texture);
    // Forgets every manager and destroys their materials; for tests.
    static void Reset();

    // The material for these flags (unknown bits ignored) and blend mode, its texture the manager's, its
    // keywords on by the flags, its blend factors the mode's. Null once released.
    engine::Ref<engine::Material> GetMaterial(int flags, BlendMode blendMode = BlendMode::Normal);
    int MaterialCount() const { return static_cast<int>(_materials.size()); }
    const std::string& ShaderName() const { return _shaderName; }
    bool Released() const { return _released; }
    // Destroys the materials; later asks get none.
    void Release();

    MaterialManager(std::weak_ptr<ui::Texture> texture, bool hasTexture, std::string shaderName);
    ~MaterialManager();

private:
    std::weak_ptr<ui::Texture> _texture;
    bool _hasTexture;
    std::string _shaderName;
    std::map<std::pair<int, int>, engine::Ref<engine::Material>> _materials;
    bool _released = false;
};

}  // namespace ui

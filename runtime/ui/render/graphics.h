#pragma once

#include <memory>
#include <string>

#include "runtime/engine/material.h"
#include "runtime/ui/render/blend_mode.h"
#include "runtime/ui/render/ui_renderer.h"

namespace ui {

class MaterialManager;
class Texture;

// The mesh holder under a display object: a mesh factory fills its mesh, drawn with a texture (the
// toolkit's texture object, whose uv rect maps onto the box) and a material, its vertices in a colour
// of their own. Without a material of its own it draws with its texture's shared one for its grayed
// state and blend mode. The mesh is built again only after SetMeshDirty (or a change of size, colour or
// texture), never per frame.
class Graphics : public UIRenderer {
public:
    const std::shared_ptr<IMeshFactory>& MeshFactory() const { return _factory; }
    void SetMeshFactory(std::shared_ptr<IMeshFactory> factory);
    // The factory as a T, made (replacing another kind) when it is none.
    template <class T>
    T& GetMeshFactory() {
        if (auto* f = dynamic_cast<T*>(_factory.get())) return *f;
        auto f = std::make_shared<T>();
        T& ref = *f;
        SetMeshFactory(std::move(f));
        return ref;
    }

    const std::shared_ptr<ui::Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<ui::Texture> texture);
    // A material of the caller's; null: the texture's shared one.
    const engine::Ref<engine::Material>& GetMaterial() const { return _material; }
    void SetMaterial(engine::Ref<engine::Material> material);
    // The shader of the shared materials (empty: the image shader).
    const std::string& ShaderName() const { return _shader; }
    void SetShaderName(std::string shader);
    BlendMode GetBlendMode() const { return _blendMode; }
    void SetBlendMode(BlendMode mode);

    // The colour every vertex starts in (factories may colour their own).
    engine::Color VertexColor() const { return _vertexColor; }
    void SetVertexColor(engine::Color color);

    bool MeshDirty() const { return _meshDirty; }
    void SetMeshDirty();

    void Draw(engine::Rasterizer& target, const engine::Matrix4& viewProjection) const override;

protected:
    void populate(VertexBuffer& vb) const override;
    const engine::Texture* texture() const override;

private:
    void updateMaterial();

    std::shared_ptr<IMeshFactory> _factory;
    std::shared_ptr<ui::Texture> _texture;
    engine::Ref<engine::Material> _material;
    std::shared_ptr<MaterialManager> _manager;
    std::string _shader;
    BlendMode _blendMode = BlendMode::Normal;
    engine::Color _vertexColor = engine::Color::White();
    mutable bool _meshDirty = true;
    bool _lastGrayed = false;
};

}  // namespace ui

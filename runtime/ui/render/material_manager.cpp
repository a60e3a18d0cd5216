/*
 * Shares materials among objects that draw with the same texture, shader, flags and blend mode. A
 * process-wide list leads from texture and shader to a manager, which creates its materials on
 * demand and keeps them by flags and mode. The list holds textures weakly, so it is pruned before
 * a search rather than keeping them alive. Release is final: a holder of a released manager has to
 * ask GetFor for another.
 */
#include "runtime/ui/render/material_manager.h"

#include <vector>

#include "runtime/engine/player.h"
#include "runtime/ui/render/shader_settings.h"
#include "runtime/ui/texture.h"

namespace ui {

namespace {

struct Entry {
    // The weak pointer tells whether the texture still lives, while key is compared by address. A
    // later texture can get the same address, so dead entries must be pruned before a search.
    std::weak_ptr<ui::Texture> texture;
    const ui::Texture* key;
    std::string shader;
    std::shared_ptr<MaterialManager> manager;
};

struct Registry {
    std::vector<Entry> entries;
    unsigned resetCount = 0;
};

Registry& registry() {
    static Registry r;
    // Materials are engine objects: a new engine starts without any.
    if (r.resetCount != engine::Player::ResetCount()) {
        r.entries.clear();
        r.resetCount = engine::Player::ResetCount();
    }
    return r;
}

// Managers whose texture is gone or released are dropped.
void prune(Registry& r) {
    std::erase_if(r.entries, [](const Entry& e) {
        if (e.manager->Released()) return true;
        // An entry made without a texture has none to outlive, so it stays until its manager is
        // released.
        if (!e.key) return false;
        auto t = e.texture.lock();
        if (t && !t->IsDisposed()) return false;
        e.manager->Release();
        return true;
    });
}

}  // namespace

// The flag separates a manager made without a texture from one whose texture has died; the weak
// pointer locks to null in both cases.
MaterialManager::MaterialManager(std::weak_ptr<ui::Texture> texture, bool hasTexture, std::string shaderName)
    : _texture(std::move(texture)), _hasTexture(hasTexture), _shaderName(std::move(shaderName)) {}

MaterialManager::~MaterialManager() = default;

std::shared_ptr<MaterialManager> MaterialManager::GetFor(const std::shared_ptr<ui::Texture>& texture,
                                                         const std::string& shaderName) {
    auto& r = registry();
    prune(r);
    // Resolved before the search, so an empty name and the name it stands for lead to the same
    // manager.
    const std::string shader = ShaderSettings::ShaderNameOr(shaderName);
    for (auto& e : r.entries)
        if (e.key == texture.get() && e.shader == shader) return e.manager;
    auto m = std::make_shared<MaterialManager>(texture, texture != nullptr, shader);
    r.entries.push_back({texture, texture.get(), shader, m});
    return m;
}

int MaterialManager::ManagerCount() {
    auto& r = registry();
    prune(r);
    return static_cast<int>(r.entries.size());
}

void MaterialManager::Reset() {
    auto& r = registry();
    auto entries = std::move(r.entries);
    r.entries.clear();
    for (auto& e : entries) e.manager->Release();
}

engine::Ref<engine::Material> MaterialManager::GetMaterial(int flags, BlendMode blendMode) {
    if (_released) return {};
    std::shared_ptr<ui::Texture> texture = _texture.lock();
    if (_hasTexture && (!texture || texture->IsDisposed())) {
        Release();
        return {};
    }
    flags &= AllFlags;
    const int mode = static_cast<int>(blendMode);
    // Flags of 17 have become 1 by now, and an unknown mode becomes 0, so odd requests reuse the
    // ordinary materials.
    const auto key = std::make_pair(flags, mode >= 0 && mode < BlendModeUtils::Count ? mode : 0);
    // A cached material may have been destroyed elsewhere; it is then made again and replaces the
    // dead entry.
    if (auto it = _materials.find(key); it != _materials.end() && it->second.Alive()) return it->second;
    auto material = engine::Material::Create(engine::Shader::Find(_shaderName));
    material->SetName(_shaderName);
    if (texture && texture->NativeTexture()) material->SetMainTexture(texture->NativeTexture());
    if (flags & Grayed) material->EnableKeyword(ShaderSettings::GrayedKeyword);
    if (flags & Clipped) material->EnableKeyword(ShaderSettings::ClippedKeyword);
    if (flags & SoftClipped) material->EnableKeyword(ShaderSettings::SoftClippedKeyword);
    if (flags & AlphaMask) material->EnableKeyword(ShaderSettings::AlphaMaskKeyword);
    BlendModeUtils::Apply(*material, static_cast<BlendMode>(key.second));
    _materials[key] = material;
    return material;
}

void MaterialManager::Release() {
    if (_released) return;
    _released = true;
    auto materials = std::move(_materials);
    _materials.clear();
    for (auto& [key, m] : materials)
        if (m.Alive()) engine::Object::Destroy(m);
}

void MaterialManager::ReleaseFor(const ui::Texture& texture) {
    auto& r = registry();
    // A texture can have several entries, one for each shader. Release marks the managers without
    // touching the list, so the loop stays valid and prune removes them afterwards.
    for (auto& e : r.entries)
        if (e.key == &texture) e.manager->Release();
    prune(r);
}

}  // namespace ui

/*
 * Carries a skeleton from frame time to a drawn mesh. OnFrame calls Advance, which moves the
 * animation state on and then calls Refresh; that applies the state, updates the world transforms
 * and lets buildMesh write one quad per region attachment in draw order. Until Initialize has
 * built the skeleton and state, these steps return without effect. The mesh and the material
 * copies belong to the component and are destroyed with it. The function at the end wraps a sprite
 * as an attachment that the same mesh build can draw.
 */
#include "runtime/skeleton/skeleton_animation.h"

#include <algorithm>

#include "runtime/engine/authored_data.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/time.h"

namespace skeleton {

void SkeletonAnimation::RegisterAuthoredType() { engine::AuthoredData::Component<SkeletonAnimation>("SkeletonAnimation"); }

void SkeletonAnimation::OnCreate() {
    auto object = GetSceneObject();
    if (!object) return;
    // buildMesh gives up when either component is missing, so both are put in place here; ones
    // already on the object are kept.
    if (!object->GetComponent<engine::MeshFilter>()) object->AddComponent<engine::MeshFilter>();
    if (!object->GetComponent<engine::MeshRenderer>()) object->AddComponent<engine::MeshRenderer>();
}

void SkeletonAnimation::OnFrame() { Advance(engine::Time::FrameTime()); }

void SkeletonAnimation::OnDestruction() {
    destroyCopies();
    if (_mesh) engine::Object::DestroyImmediate(_mesh);
    _mesh.Reset();
}

engine::Ref<engine::MeshRenderer> SkeletonAnimation::GetMeshRenderer() const {
    return GetComponent<engine::MeshRenderer>();
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (_skeleton && !overwrite) return;
    if (!_asset) return;
    const auto& data = _asset->GetSkeletonData();
    // Both objects are built before either member changes, so an exception while building leaves
    // the old pair in use.
    auto built = std::make_shared<Skeleton>(data);
    _state = std::make_shared<AnimationState>(data);
    _skeleton = std::move(built);
    destroyCopies();
    Refresh();
}

void SkeletonAnimation::ClearState() {
    _asset.Reset();
    _skeleton.reset();
    destroyCopies();
    if (_mesh) _mesh->Clear();
    if (auto renderer = GetMeshRenderer()) renderer->SetSharedMaterials({});
}

std::string SkeletonAnimation::GetAnimationName() const {
    TrackEntry* entry = _state ? _state->GetCurrent(0) : nullptr;
    return entry ? entry->Name() : std::string();
}

void SkeletonAnimation::SetAnimationName(const std::string& name) {
    if (!_state) return;
    if (name.empty()) _state->ClearTrack(0);
    else _state->SetAnimation(0, name, Loop);
}

void SkeletonAnimation::SetCopyMaterials(bool copy) {
    if (copy == _copyMaterials) return;
    _copyMaterials = copy;
    destroyCopies();
    // The world transforms from the last refresh still hold, so rebuilding the mesh is enough to
    // swap the renderer's materials.
    if (_skeleton) buildMesh();
}

std::vector<engine::Ref<engine::Material>> SkeletonAnimation::GetMaterials() const {
    auto renderer = GetMeshRenderer();
    return renderer ? renderer->SharedMaterials() : std::vector<engine::Ref<engine::Material>>{};
}

void SkeletonAnimation::Advance(float delta) {
    if (!_skeleton || !_state) return;
    // Held here: a handler may rebuild, clear or destroy the component while the state updates.
    auto state = _state;
    state->Update(delta * TimeScale);
    // A handler that rebuilt the component has already refreshed the new pair, and after a clear
    // or destruction there is nothing to draw.
    if (!IsAlive() || !_skeleton || _state != state) return;
    Refresh();
}

void SkeletonAnimation::Refresh() {
    if (!_skeleton) return;
    // A state made for other data is not applied, since its timelines' bone and slot indices would
    // mean different parts here.
    if (_state && _state->Data() == _skeleton->Data()) _state->Apply(*_skeleton);
    _skeleton->UpdateWorldTransform();
    buildMesh();
}

engine::Ref<engine::Material> SkeletonAnimation::drawMaterial(const engine::Ref<engine::Material>& source) {
    if (!_copyMaterials || !source) return source;
    // One copy per source is reused across frames, so attachments with the same source still
    // compare equal in buildMesh and can share a sub-mesh.
    for (const auto& [original, copy] : _copies)
        if (original == source.Get()) return copy;
    auto copy = engine::Material::Copy(*source);
    _copies.emplace_back(source.Get(), copy);
    return copy;
}

void SkeletonAnimation::destroyCopies() {
    for (auto& [original, copy] : _copies)
        if (copy) engine::Object::DestroyImmediate(copy);
    _copies.clear();
}

void SkeletonAnimation::buildMesh() {
    auto filter = GetComponent<engine::MeshFilter>();
    auto renderer = GetMeshRenderer();
    if (!filter || !renderer) return;
    if (!_mesh) {
        _mesh = engine::Mesh::Create();
        _mesh->MarkDynamic();
    }
    if (filter->SharedMesh() != _mesh) filter->SetSharedMesh(_mesh);

    _vertices.clear();
    _uvs.clear();
    _colors.clear();
    // The inner lists are emptied but kept, so there may be more of them than this build needs;
    // subMeshes counts those in use.
    for (auto& list : _triangles) list.clear();
    std::size_t subMeshes = 0;
    _materials.clear();
    const engine::Color tint = _skeleton->Color;
    float world[8];
    for (const Slot* slot : _skeleton->DrawOrder()) {
        auto* region = dynamic_cast<const RegionAttachment*>(slot->GetAttachment().get());
        if (!region || !region->Region) continue;
        const Bone& bone = _skeleton->Bones()[static_cast<std::size_t>(slot->BoneIndex())];
        region->ComputeWorldVertices(bone.A, bone.B, bone.C, bone.D, bone.WorldX, bone.WorldY, world);
        const auto& page = region->Region->Page;
        engine::Ref<engine::Material> material = page ? drawMaterial(page->Material) : engine::Ref<engine::Material>();
        // Only the last material is compared, because joining an earlier sub-mesh would change the
        // draw order: materials M, M, N, M give three sub-meshes. The zero test keeps back() away
        // from an empty list.
        if (subMeshes == 0 || !(_materials.back() == material)) {
            _materials.push_back(material);
            if (_triangles.size() <= subMeshes) _triangles.emplace_back();
            ++subMeshes;
        }
        const int base = static_cast<int>(_vertices.size());
        for (int i = 0; i < 4; ++i) _vertices.push_back({world[i * 2], world[i * 2 + 1], 0});
        const AtlasRegion& r = *region->Region;
        // Same corner order as the world vertices: lower left, lower right, upper right, upper
        // left.
        _uvs.push_back({r.U, r.V});
        _uvs.push_back({r.U2, r.V});
        _uvs.push_back({r.U2, r.V2});
        _uvs.push_back({r.U, r.V2});
        const engine::Color8 colour = engine::Color8::From(tint * slot->Color * region->Color);
        for (int i = 0; i < 4; ++i) _colors.push_back(colour);
        auto& triangles = _triangles[subMeshes - 1];
        // Two triangles share the quad's diagonal. For the second quad base is 4, giving 4, 5, 6
        // and 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) triangles.push_back(base + i);
    }

    engine::Mesh& mesh = *_mesh;
    // With nothing to draw, one empty sub-mesh remains. The index lists are emptied before the
    // vertices are replaced, so none can point past the end of a shorter vertex list.
    const int count = std::max<int>(1, static_cast<int>(subMeshes));
    mesh.SetSubMeshCount(count);
    for (int i = 0; i < count; ++i) mesh.SetTriangles({}, i);
    mesh.SetVertices(_vertices);
    mesh.SetUVs(0, _uvs);
    mesh.SetColors32(_colors);
    for (std::size_t i = 0; i < subMeshes; ++i) mesh.SetTriangles(_triangles[i], static_cast<int>(i));
    if (renderer->SharedMaterials() != _materials) renderer->SetSharedMaterials(_materials);
}

std::shared_ptr<RegionAttachment> RegionAttachmentFromSprite(const std::string& name, const engine::Sprite& sprite,
                                                             engine::Ref<engine::Material> material, float rotation) {
    auto page = std::make_shared<AtlasPage>();
    page->Name = sprite.Name();
    page->Texture = sprite.Texture();
    page->Material = std::move(material);
    auto region = std::make_shared<AtlasRegion>();
    region->Name = sprite.Name();
    region->Page = page;
    const engine::Rect rect = sprite.TextureRect();
    region->X = static_cast<int>(rect.x);
    region->Width = static_cast<int>(rect.width);
    region->Height = static_cast<int>(rect.height);
    if (page->Texture) {
        page->Width = page->Texture->Width();
        page->Height = page->Texture->Height();
        // Region rows count from the top, the sprite's rectangle from the bottom: on a page 256
        // high, y 32 and height 64 give 256 - 96 = 160, while V stays bottom-up at 32 / 256 =
        // 0.125. Without a texture the coordinates keep their 0 to 1 defaults.
        region->Y = page->Height - static_cast<int>(rect.y + rect.height);
        const float w = static_cast<float>(page->Width), h = static_cast<float>(page->Height);
        region->U = rect.x / w, region->U2 = rect.Right() / w;
        region->V = rect.y / h, region->V2 = rect.Top() / h;
    }
    auto attachment = std::make_shared<RegionAttachment>(name);
    attachment->Region = std::move(region);
    const engine::Vector2 size = sprite.Size();
    attachment->Width = size.x;
    attachment->Height = size.y;
    attachment->Rotation = rotation;
    // Has to follow the size and rotation: the offsets start at zero, which would put all four
    // corners on the bone's origin.
    attachment->UpdateOffsets();
    return attachment;
}

}  // namespace skeleton

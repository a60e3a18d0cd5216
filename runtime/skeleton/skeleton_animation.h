#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/behaviour.h"
#include "runtime/engine/material.h"
#include "runtime/engine/mesh.h"
#include "runtime/skeleton/animation_state.h"
#include "runtime/skeleton/skeleton.h"
#include "runtime/skeleton/skeleton_data_asset.h"

namespace engine {
class MeshRenderer;
class Sprite;
}  // namespace engine

namespace skeleton {

// Plays a skeleton on its scene object: every frame the animation state advances by the engine's frame
// time, poses the skeleton, and the skeleton's region attachments become the mesh that the mesh
// renderer on the same object draws (added when the object has none), one sub-mesh per run of
// attachments that share a material.
class SkeletonAnimation : public engine::Behaviour {
public:
    // The authored component "SkeletonAnimation", so authored fields can refer to one.
    static void RegisterAuthoredType();

    const engine::Ref<SkeletonDataAsset>& GetSkeletonDataAsset() const { return _asset; }
    // Only stores the asset; Initialize builds from it.
    void SetSkeletonDataAsset(engine::Ref<SkeletonDataAsset> asset) { _asset = std::move(asset); }
    // Builds the skeleton and a fresh animation state from the asset; without `overwrite` a skeleton
    // already built is kept. Without an asset nothing is built.
    void Initialize(bool overwrite);
    // Forgets the asset and the skeleton and empties the mesh; the animation state stays.
    void ClearState();
    bool IsValid() const { return _skeleton != nullptr; }

    // Null before the first build.
    Skeleton* GetSkeleton() const { return _skeleton.get(); }
    // The same, for holders that must outlive a rebuild or the component (a fade's tween).
    const std::shared_ptr<Skeleton>& SharedSkeleton() const { return _skeleton; }
    AnimationState* GetAnimationState() const { return _state.get(); }

    // The animation on track 0; setting a name plays it there (looping by Loop), an empty one clears it.
    std::string GetAnimationName() const;
    void SetAnimationName(const std::string& name);
    bool Loop = false;
    float TimeScale = 1;

    // With copies on, the renderer draws with this component's own copies of the atlas materials
    // (made at build, destroyed with the component or the next build), so changing them touches no one else.
    bool CopyMaterials() const { return _copyMaterials; }
    void SetCopyMaterials(bool copy);
    // The materials the renderer draws with, in sub-mesh order.
    std::vector<engine::Ref<engine::Material>> GetMaterials() const;

    engine::Ref<engine::MeshRenderer> GetMeshRenderer() const;

    // One frame's work: advance by `delta` seconds, pose, and rebuild the mesh.
    void Advance(float delta);
    // Only poses the skeleton at the state's current times and rebuilds the mesh.
    void Refresh();

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestruction() override;

private:
    engine::Ref<engine::Material> drawMaterial(const engine::Ref<engine::Material>& source);
    void destroyCopies();
    void buildMesh();

    engine::Ref<SkeletonDataAsset> _asset;
    std::shared_ptr<Skeleton> _skeleton;
    std::shared_ptr<AnimationState> _state;
    engine::Ref<engine::Mesh> _mesh;
    bool _copyMaterials = false;
    std::vector<std::pair<engine::Material*, engine::Ref<engine::Material>>> _copies;

    // Scratch of the mesh build, kept so a steady frame allocates nothing.
    std::vector<engine::Vector3> _vertices;
    std::vector<engine::Vector2> _uvs;
    std::vector<engine::Color8> _colors;
    std::vector<std::vector<int>> _triangles;
    std::vector<engine::Ref<engine::Material>> _materials;
};

// A sprite as a region attachment drawn with `material` (rotation in degrees): the sprite's picture and
// size, centred on its place. The attachment's page carries the sprite's texture and that material.
std::shared_ptr<RegionAttachment> RegionAttachmentFromSprite(const std::string& name, const engine::Sprite& sprite,
                                                             engine::Ref<engine::Material> material, float rotation = 0);

}  // namespace skeleton

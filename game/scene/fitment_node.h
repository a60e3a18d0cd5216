#pragma once

#include <string>
#include <vector>

#include "assets/asset_request.h"
#include "assets/skeleton_loader.h"
#include "assets/sprite_loader.h"
#include "runtime/engine/color.h"
#include "runtime/engine/component.h"
#include "runtime/engine/legacy_animation.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/particle_system.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/texture.h"
#include "runtime/engine/transform.h"
#include "runtime/engine/vector.h"
#include "runtime/tween/tween.h"

namespace Game {

// A decoration the scripts place. In edit mode it is lifted onto the one edit pivot that every
// decoration shares and bobs above it; leaving edit mode puts it down where the pivot stands.
class FitmentNode : public engine::Component {
public:
    // Order 2 while edited; the pivot takes the decoration's place, the decoration bobs between
    // the two heights above it. Ignored while editing.
    void StartEdit(float minHeight, float maxHeight);
    // Back under the pivot's parent at the pivot's position, order 0. Clears the flag in any case.
    void EndEdit();
    // Moves the pivot while editing, the decoration itself otherwise.
    void SetPosition(engine::Vector3 pos);
    // The bob stops and the object goes; edit mode is not ended and the pivot stays.
    void Destroy();
    virtual void SetOrder(int order) = 0;
    virtual void SetColor(engine::Color color) = 0;

    // Made at the scene root on first use, and again once destroyed.
    static engine::Ref<engine::Transform> EditTransform();

protected:
    void OnCreate() override;
    bool takesFrameCallbacks() const override { return false; }

    engine::Ref<engine::Transform> _transform;

private:
    static engine::Ref<engine::Transform> _editTransform;
    tween::Sequence _sequence;
    bool _editing = false;
};

// A decoration built from sprite renderers; it holds one reference on its template's request.
class FitmentTemplate : public FitmentNode {
public:
    void SetOrder(int order) override;
    void SetColor(engine::Color color) override;

    std::vector<engine::Ref<engine::SpriteRenderer>> Renderers;
    Tovik::AssetRequestPtr Request;

protected:
    void OnDestruction() override;

private:
    std::vector<engine::SpriteRenderer*> renderers() const;
};

// A template decoration that plays its trigger clip and particles while triggered.
class FitmentTemplateTrigger : public FitmentTemplate {
public:
    void TriggerEnter();
    // The clip back on its first frame and hidden; particles stop emitting, live ones finish.
    void TriggerExit();

    engine::Ref<engine::LegacyAnimation> triggerAnimation;
    engine::Ref<engine::ParticleSystem> triggerParticle;

protected:
    void OnCreate() override;
    void OnEnabled() override;

private:
    void playTrigger();
    engine::AnimationState& state() const;

    std::string _clipName;
    engine::AnimationState* _animState = nullptr;
    bool _isTrigger = false;
    bool _hasAnim = false;
    bool _hasParticle = false;
};

// A decoration shown as a skeleton.
class FitmentSkeleton : public FitmentNode {
public:
    void SetOrder(int order) override;
    // The tint of the skeleton shown; needs one loaded.
    void SetColor(engine::Color color) override;
    // Track 0; nothing before a skeleton has loaded.
    void SetAnimation(const std::string& anim, bool loop);

    engine::Ref<Tovik::SkeletonLoader> Loader;

private:
    engine::Ref<engine::MeshRenderer> _meshRenderer;
};

// A decoration shown as one sprite.
class FitmentSprite : public FitmentNode {
public:
    void SetOrder(int order) override;
    void SetColor(engine::Color color) override;

    engine::Ref<Tovik::SpriteLoader> Loader;

private:
    engine::SpriteRenderer& renderer() const;
};

// The placement grid's texture, whose texels the scripts paint.
class FitmentGrid : public engine::Component {
public:
    // Red-only 8-bit where the device has it, RGB otherwise; point filtered, no mipmaps, shown on
    // `render` as one centred sprite at 100 texels a unit.
    engine::Ref<engine::Texture2D> CreateGrid(int width, int height);

    engine::Ref<engine::SpriteRenderer> render;

protected:
    bool takesFrameCallbacks() const override { return false; }
};

// Under a decoration being placed: whether it can be put where it stands.
class FitmentShadow : public engine::Component {
public:
    void SetCanPut(bool canPut);

    engine::Ref<engine::SpriteRenderer> Render;
    engine::Ref<engine::Sprite> Ok;
    engine::Ref<engine::Sprite> Error;

protected:
    bool takesFrameCallbacks() const override { return false; }
};

}  // namespace Game

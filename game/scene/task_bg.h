#pragma once

#include "runtime/engine/component.h"
#include "runtime/engine/ref.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/tween/tween.h"

namespace Game {

// The highlight behind a task marker: fades in and pops onto its place, pops again on every move.
// Its two tweens are made on first use and restarted ever after.
class TaskBg : public engine::Component {
public:
    // Fades from 20 % to opaque white over 0.5 s and shrinks from scale 2, then shows itself.
    void Show();
    // Moves to (x, y, 0) and grows from scale 0.2 over 0.3 s, then shows itself; the colour stays.
    void Change(float x, float y);
    void Hide();
    void SetMask(engine::Ref<engine::Sprite> sprite, int layerMask);

    engine::Ref<engine::SpriteRenderer> Renderer;

protected:
    void OnDestruction() override;

private:
    engine::SpriteRenderer& renderer() const;
    void playScale(float scale, float time);

    tween::Tweener _tweenAlpha;
    tween::Tweener _tweenScale;
};

// A task marker's sprite.
class TaskNode : public engine::Component {
public:
    // False when switched off, otherwise whether the sprite's object is active in the hierarchy.
    bool SetActive(bool active);
    void SetMask(engine::Ref<engine::Sprite> sprite, int layerMask);

    engine::Ref<engine::SpriteRenderer> Renderer;
};

// Puts `sprite` on the renderer and moves the renderer's object to the layer numbered `layerMask`.
void SetMaskSprite(const engine::Ref<engine::SpriteRenderer>& renderer, engine::Ref<engine::Sprite> sprite,
                   int layerMask);

}  // namespace Game

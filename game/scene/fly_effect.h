#pragma once

#include <functional>
#include <string>

#include "assets/sprite_loader.h"
#include "runtime/engine/vector.h"

namespace Game {

// Flies one sprite, loaded by address on this loader's renderer, across its parent's local space.
// A flight lives only in its tweens: the component keeps nothing of it, so a script may start the
// next flight from inside `complete`, and two flights on one effect both run to their own callbacks.
// Every duration, scale and ease is fixed here; the icon is never hidden or destroyed by a flight.
class FlyEffect : public Tovik::SpriteLoader {
public:
    using Callback = std::function<void()>;

    // Pop to 1.5, then shrink to 1 while arcing to `to` with both control points at `ctrl`;
    // `complete` at the arc's end. Scale and colour are taken as they are.
    void FlyResource(const std::string& icon, engine::Vector2 from, engine::Vector2 ctrl, engine::Vector2 to,
                     Callback complete);
    // From scale 1 and opaque white: pop to 1.1, move with a bounce to 2 and back; `arrive` there,
    // then the finish.
    void FlyIcon(const std::string& icon, engine::Vector2 from, engine::Vector2 to, Callback complete, Callback arrive);
    // From scale 1 and opaque white: pop to `scale` in `duration`, wait `wait`, move while shrinking
    // to 1, then the finish.
    void FlyIconEx(const std::string& icon, engine::Vector2 from, engine::Vector2 to, float scale, float duration,
                   float wait, Callback complete);

    static void RegisterAuthoredType();

private:
    // The finish of both icon flights: up to 1.5 in 0.4 s (then `complete`) while fading out in 0.1 s.
    void _doFlyWithIconComplete(Callback complete);
    void start(const std::string& icon, engine::Vector2 from, bool reset);
};

}  // namespace Game

#pragma once

// The UI root bridge's operations as members of their receivers' bindings: the transform's
// (SetParentToUIGame, ToUIGame, ToUIGameCenter), the 3D vector's (ToUIGame), the UI object's
// (ToUIGame, CenterLocalToGlobal) and the UI input event's (ToUIGame).

#include "game/scene/ui_game_ex.h"
#include "runtime/script/binding.h"
#include "runtime/ui/events.h"
#include "runtime/ui/object.h"

namespace ScriptBindings {

struct Game_UIGameEx_Entries {
    using Ex = Game::UIGameEx;
    using V2 = engine::Vector2;

    // No argument, or the z.
    using M_SetParentToUIGame = script::Method<
        "SetParentToUIGame", script::Fn<script::Overload<void(engine::Transform&)>(&Ex::SetParentToUIGame)>,
        script::Fn<script::Overload<void(engine::Transform&, float)>(&Ex::SetParentToUIGame)>>;
    using M_TransformToUIGame =
        script::Method<"ToUIGame", script::Fn<script::Overload<V2(const engine::Transform&)>(&Ex::ToUIGame)>>;
    using M_ToUIGameCenter = script::Method<"ToUIGameCenter", script::Fn<&Ex::ToUIGameCenter>>;
    using M_VectorToUIGame = script::Method<"ToUIGame", script::Fn<script::Overload<V2(engine::Vector3)>(&Ex::ToUIGame)>>;
    // No argument: the centre; two numbers: offsets from the top-left corner; a third, containSize.
    using M_ObjectToUIGame =
        script::Method<"ToUIGame", script::Fn<script::Overload<V2(const ui::Object&)>(&Ex::ToUIGame)>,
                       script::Fn<script::Overload<V2(const ui::Object&, float, float, bool)>(&Ex::ToUIGame), false>>;
    using M_CenterLocalToGlobal = script::Method<"CenterLocalToGlobal", script::Fn<&Ex::CenterLocalToGlobal>>;
    using M_EventToUIGame =
        script::Method<"ToUIGame", script::Fn<script::Overload<V2(const ui::InputEvent&)>(&Ex::ToUIGame)>>;
};

}  // namespace ScriptBindings

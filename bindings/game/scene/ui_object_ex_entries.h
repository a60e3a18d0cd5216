#pragma once

// The game's UI object, UI loader and skeleton extension operations as members of their receivers'
// bindings: the text field's and the image's (SetColor), the 3D loader's (completion handlers,
// SetSkeletonEx, SetSkeletonClip), the component's (AddWXOpen), the image loader's (Load) and the
// skeleton animation component's (track 0 and DoFade). None of these classes has a binding of its own.

#include <string>

#include "bindings/runtime/tween/tween_conv.h"
#include "game/scene/skeleton_animation_ex.h"
#include "game/scene/ui_loader_ex.h"
#include "game/scene/ui_object_ex.h"
#include "runtime/script/binding.h"

namespace ScriptBindings {

struct Game_UiObjectEx_Entries {
    using Ex = Game::UiObjectEx;
    using Handler = Ex::Handler;

    // A script function given to AddComplete comes off by the function itself.
    static void RemoveComplete(ui::Loader3D& loader3D, Handler handler) {
        Ex::RemoveComplete(loader3D, [&handler](const Handler& h) { return script::SameDelegate(h, handler); });
    }

    using M_SetColorText =
        script::Method<"SetColor", script::Fn<script::Overload<void(ui::TextField&, int, int, int)>(&Ex::SetColor)>,
                       script::Fn<script::Overload<void(ui::TextField&, int, int, int, int)>(&Ex::SetColor)>>;
    using M_SetColorImage =
        script::Method<"SetColor", script::Fn<script::Overload<void(ui::Image&, int, int, int)>(&Ex::SetColor)>,
                       script::Fn<script::Overload<void(ui::Image&, int, int, int, int)>(&Ex::SetColor)>>;
    using M_SetComplete = script::Method<"SetComplete", script::Fn<&Ex::SetComplete>>;
    using M_AddComplete = script::Method<"AddComplete", script::Fn<&Ex::AddComplete>>;
    using M_RemoveComplete = script::Method<"RemoveComplete", script::Fn<&RemoveComplete>>;
    using M_SetSkeletonEx = script::Method<"SetSkeletonEx", script::Fn<&Ex::SetSkeletonEx>>;
    using M_SetSkeletonClip = script::Method<"SetSkeletonClip", script::Fn<&Ex::SetSkeletonClip>>;
    using M_AddWXOpen = script::Method<"AddWXOpen", script::Fn<&Ex::AddWXOpen>>;
};

struct Game_UiLoaderEx_Entries {
    using M_Load = script::Method<"Load", script::Fn<&Game::UiLoaderEx::Load>>;
};

struct Game_SkeletonAnimationEx_Entries {
    using Ex = Game::SkeletonAnimationEx;
    using M_GetAnimationEnd = script::Method<"GetAnimationEnd", script::Fn<&Ex::GetAnimationEnd>>;
    using M_GetTrackTime = script::Method<"GetTrackTime", script::Fn<&Ex::GetTrackTime>>;
    using M_SetTrackTime = script::Method<"SetTrackTime", script::Fn<&Ex::SetTrackTime>>;
    using M_DoFade = script::Method<"DoFade", script::Fn<&Ex::DoFade>>;

    // The kind of the completion handlers.
    static void UsingActionFunc(script::ScriptEnv& env) { env.UsingAction<skeleton::TrackEntry*>(); }
};

}  // namespace ScriptBindings

/*
 * Makes movie clips usable from scripts through two types: the UI object that scripts create and
 * hold, and the display object beneath it, which they can only reach. Each struct pairs script
 * names with member function pointers, and its GetRegisterInfo hands the whole set to
 * script::MakeRegisterInfo. The UI object repeats the main playback controls, so common use needs
 * only that type, while interval, repeat delay and swing are bound on the display type alone.
 */
#pragma once

// Bindings of the UI toolkit's movie clip: the UI object and the display object that plays it.

#include <memory>

#include "bindings/runtime/ui/ui_object_wraps.h"
#include "runtime/script/binding.h"
#include "runtime/ui/movie_clip.h"

namespace ScriptBindings {

// The values after a function pointer in script::Fn stand in for trailing arguments a script
// leaves out. A PlayRange call that omits its last four arguments therefore passes 0, -1, 0, -1.
struct UI_DisplayMovieClip_Wrap {
    using Class = ui::DisplayMovieClip;
    using Base = ui::DisplayObject;
    static constexpr script::FixedString FullName = "UI.DisplayMovieClip";
    using Constructor = script::NoConstructor;  // its movie clip's
    using P_playing = script::Property<"playing", &Class::Playing, &Class::SetPlaying>;
    using P_frame = script::Property<"frame", &Class::Frame, &Class::SetFrame>;
    using G_frameCount = script::Getter<"frameCount", &Class::FrameCount>;
    using P_timeScale = script::Property<"timeScale", &Class::TimeScale, &Class::SetTimeScale>;
    using P_interval = script::Property<"interval", &Class::Interval, &Class::SetInterval>;
    using P_repeatDelay = script::Property<"repeatDelay", &Class::RepeatDelay, &Class::SetRepeatDelay>;
    using P_swing = script::Property<"swing", &Class::Swing, &Class::SetSwing>;
    using P_color = script::Property<"color", &Class::Color, &Class::SetColor>;
    using M_PlayRange = script::Method<"PlayRange", script::Fn<&Class::PlayRange, 0, -1, 0, -1>>;
    using M_Rewind = script::Method<"Rewind", script::Fn<&Class::Rewind>>;
    using M_Advance = script::Method<"Advance", script::Fn<&Class::Advance>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // The wrap goes first so that Class, Base and FullName travel with it. An alias above has
        // no effect on scripts until it is also listed here.
        return script::MakeRegisterInfo<UI_DisplayMovieClip_Wrap, Constructor, P_playing, P_frame, G_frameCount, P_timeScale,
                                        P_interval, P_repeatDelay, P_swing, P_color, M_PlayRange, M_Rewind, M_Advance>();
    }
};

// Construction goes through UiObjectBindingOps::New, so a new clip starts out owned by a
// shared_ptr. The PlayRange defaults match those of the display type; change both together to keep
// the two calls alike.
struct UI_MovieClip_Wrap {
    using Class = ui::MovieClip;
    using Base = ui::Object;
    static constexpr script::FixedString FullName = "UI.MovieClip";
    using Constructor = script::Constructor<UI_MovieClip_Wrap, script::Fn<&UiObjectBindingOps::New<ui::MovieClip>>>;
    using P_playing = script::Property<"playing", &Class::Playing, &Class::SetPlaying>;
    using P_frame = script::Property<"frame", &Class::Frame, &Class::SetFrame>;
    using G_frameCount = script::Getter<"frameCount", &Class::FrameCount>;
    using P_timeScale = script::Property<"timeScale", &Class::TimeScale, &Class::SetTimeScale>;
    using P_color = script::Property<"color", &Class::Color, &Class::SetColor>;
    using G_clip = script::Getter<"clip", &Class::ClipHandle>;
    using G_onPlayEnd = script::Getter<"onPlayEnd", &Class::SharedListener<ui::MovieClip::PlayEndEvent>>;
    using M_PlayRange = script::Method<"PlayRange", script::Fn<&Class::PlayRange, 0, -1, 0, -1>>;
    using M_Rewind = script::Method<"Rewind", script::Fn<&Class::Rewind>>;
    using M_Advance = script::Method<"Advance", script::Fn<&Class::Advance>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_MovieClip_Wrap, Constructor, P_playing, P_frame, G_frameCount, P_timeScale,
                                        P_color, G_clip, G_onPlayEnd, M_PlayRange, M_Rewind, M_Advance>();
    }
};

}  // namespace ScriptBindings

/*
 * Gives scripts access to the rendering side of the UI toolkit, mostly to read its state, but also
 * to draw shapes, adjust graphics and blend modes, paint objects into textures and hold audio
 * clips. UiRenderOps adapts calls whose types or shapes do not suit a script: flat float lists
 * become points, enums become integers, and public fields and constants become functions. The wrap
 * structs then pair script names with either those adapters or the toolkit's own members, and each
 * GetRegisterInfo passes its list to the binding layer. Nearly all of these types refuse
 * construction, so scripts reach them through static getters, lookups or the objects that own
 * them.
 */
#pragma once

// Bindings of the UI toolkit's render kinds: the stage and capture cameras, the stage's engine side,
// statistics, the paint pass context, the image and shape display objects, graphics, the audio clip
// holder, materials, shader settings, blend modes, the painter and the render facts.

#include <memory>
#include <string>
#include <vector>

#include "bindings/assets/asset_binding_ops.h"
#include "bindings/runtime/ui/ui_object_wraps.h"
#include "bindings/runtime/ui/ui_points_conv.h"
#include "runtime/script/binding.h"
#include "runtime/ui/audio_clip.h"
#include "runtime/ui/capture_camera.h"
#include "runtime/ui/image_display.h"
#include "runtime/ui/painter.h"
#include "runtime/ui/render/blend_mode.h"
#include "runtime/ui/render/graphics.h"
#include "runtime/ui/render/material_manager.h"
#include "runtime/ui/render/shader_settings.h"
#include "runtime/ui/render_support.h"
#include "runtime/ui/shape_display.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/stage_camera.h"
#include "runtime/ui/stage_engine.h"
#include "runtime/ui/statistics.h"
#include "runtime/ui/texture.h"
#include "runtime/ui/update_context.h"
#include "services/list_helper.h"

namespace ScriptBindings {

// What the classes do not offer in a script's terms.
struct UiRenderOps {
    // Goes through the stage singleton, so the engine side a script sees is the one belonging to
    // the current stage instance.
    static engine::Ref<ui::StageEngine> StageEngineInstance() { return ui::Stage::Instance().Engine(); }
    // Returns a pointer to the stage's own context, not a copy, so its values change as the stage
    // works. The const_cast only satisfies the binding's pointer type: UI.UpdateContext registers
    // getters alone, which keeps the context read-only for scripts. Adding a setter or a changing
    // method there would break that.
    static ui::UpdateContext* CurrentContext() { return const_cast<ui::UpdateContext*>(&ui::Stage::Instance().Context()); }
    // Narrows the container's size to an int for scripts: no clip areas gives 0, two nested areas
    // give 2.
    static int ContextClipDepth(const ui::UpdateContext& c) { return static_cast<int>(c.ClipAreas().size()); }
    // Reports only whether a color matrix is present; the matrix itself does not cross to scripts.
    static bool ContextHasColorFilter(const ui::UpdateContext& c) { return c.ColorMatrix().has_value(); }
    // Batching is a data member, so this function stands in for the accessor that the getter
    // binding needs.
    static bool ContextBatching(const ui::UpdateContext& c) { return c.Batching; }

    // The flat list is read as x, y pairs: {0, 0, 10, 0, 10, 10, 5} gives the points (0, 0), (10,
    // 0) and (10, 10), and the last 5 is ignored. The fill comes before the line arguments here,
    // unlike in DrawRegularPolygon and DrawEllipse.
    static void DrawPolygon(ui::ShapeDisplay& s, const Tovik::FloatList& points, engine::Color fill, float lineSize,
                            engine::Color lineColor) {
        s.DrawPolygon(PointsOf(points), fill, lineSize, lineColor);
    }
    // The short overload of the script's DrawPolygon, with points and fill only; line size and
    // line color are left to the class.
    static void DrawPolygonFilled(ui::ShapeDisplay& s, const Tovik::FloatList& points, engine::Color fill) {
        s.DrawPolygon(PointsOf(points), fill);
    }
    // Line color and fill are neighbours of the same type, so swapping them still compiles; keep
    // the order in step with the class. Rotation and distances may be omitted by scripts, which
    // then get 0 and null.
    static void DrawRegularPolygon(ui::ShapeDisplay& s, int sides, float lineSize, engine::Color lineColor,
                                   engine::Color fill, float rotation, const Tovik::FloatList* distances) {
        // A null distances list becomes an empty vector, so the class never has to deal with a
        // null. Both branches yield a temporary vector that lives until the call returns.
        s.DrawRegularPolygon(sides, lineSize, lineColor, fill, rotation, distances ? distances->Items() : std::vector<float>{});
    }
    // The binding supplies 0 and 360 for the two angles, so a script that passes only line size,
    // line color and fill gets the whole ellipse. Passing 0 and 90 limits the sweep to a quarter
    // turn.
    static void DrawEllipse(ui::ShapeDisplay& s, float lineSize, engine::Color lineColor, engine::Color fill,
                            float startDegree, float endDegree) {
        s.DrawEllipse(lineSize, lineColor, fill, startDegree, endDegree);
    }
    // Takes the same flat x, y list as DrawPolygon, so four floats describe a line between two
    // points.
    static void DrawLine(ui::ShapeDisplay& s, const Tovik::FloatList& points, float lineWidth, engine::Color color) {
        s.DrawLine(PointsOf(points), lineWidth, color);
    }
    // Declared on UIRenderer but registered on UI.Graphics, so it relies on a Graphics being
    // usable as a UIRenderer. Width and height are set in one call.
    static void SetSize(ui::UIRenderer& r, float w, float h) { r.SetSize(w, h); }
    // Reads the count from the mesh as it is now; it does not ask for a rebuild, so a graphics
    // whose mesh is marked dirty may still report the earlier count.
    static int MeshVertexCount(const ui::Graphics& g) { return g.Mesh().VertexCount(); }

    // Spreads one margin over all four sides: a margin of 4 is passed on as {4, 4, 4, 4}. Scripts
    // may leave out both numbers, which gives no margin and a texture scale of 1.
    static std::shared_ptr<ui::Texture> Paint(ui::Object& o, float margin, float textureScale) {
        return ui::Painter::Paint(o, {margin, margin, margin, margin}, textureScale);
    }
    // Wraps a class constant in a function, since the getter binding takes something it can call.
    static int MaxTextureSize() { return ui::RenderSupport::MaxTextureSize; }
    // Scripts receive the enumerator's number, so reordering the device type enum changes what
    // existing scripts compare against.
    static int DeviceType() { return static_cast<int>(ui::RenderSupport::DeviceType()); }

    // Serves as the script constructor of UI.AudioClip. The engine reference is taken by value and
    // moved into the new holder, which avoids a second reference copy.
    static std::shared_ptr<ui::AudioClip> NewAudioClip(engine::Ref<engine::AudioClip> clip) {
        return std::make_shared<ui::AudioClip>(std::move(clip));
    }
    // This and the seven getters after it return a shader name or keyword from ShaderSettings as a
    // std::string by value. The setting is read on each call and nothing is kept here, and a
    // script cannot change the setting through the string it gets.
    static std::string ImageShader() { return ui::ShaderSettings::ImageShader; }
    static std::string TextShader() { return ui::ShaderSettings::TextShader; }
    static std::string BitmapFontShader() { return ui::ShaderSettings::BitmapFontShader; }
    static std::string GrayedKeyword() { return ui::ShaderSettings::GrayedKeyword; }
    static std::string ClippedKeyword() { return ui::ShaderSettings::ClippedKeyword; }
    static std::string SoftClippedKeyword() { return ui::ShaderSettings::SoftClippedKeyword; }
    static std::string AlphaMaskKeyword() { return ui::ShaderSettings::AlphaMaskKeyword; }
    static std::string ColorFilterKeyword() { return ui::ShaderSettings::ColorFilterKeyword; }

    static void ApplyBlendMode(engine::Material& m, ui::BlendMode mode) { ui::BlendModeUtils::Apply(m, mode); }
    // Takes no material: the two factors are tied to the blend mode itself, in contrast to
    // ApplyBlendMode, which works on one material. The result of the class call is passed back so
    // that a script can check it.
    static bool OverrideBlendMode(ui::BlendMode mode, engine::BlendFactor s, engine::BlendFactor d) {
        return ui::BlendModeUtils::Override(mode, s, d);
    }
    // The factors of a mode as [source, destination].
    static std::shared_ptr<Tovik::IntList> BlendFactors(ui::BlendMode mode) {
        // Fetched once, so both numbers in the list come from the same reading.
        const auto f = ui::BlendModeUtils::Factors(mode);
        // The factors become integers in a new list on each call, so a script that edits the list
        // does not alter the mode. Index 0 holds the source and index 1 the destination.
        return std::make_shared<Tovik::IntList>(std::vector<std::int32_t>{static_cast<int>(f.source), static_cast<int>(f.destination)});
    }
};

// Base names the engine camera as the parent type, and only what the UI adds is listed here.
struct UI_StageCamera_Wrap {
    using Class = ui::StageCamera;
    using Base = engine::Camera;
    static constexpr script::FixedString FullName = "UI.StageCamera";
    using Constructor = script::NoConstructor;  // the stage makes it
    using G_main = script::Getter<"main", &Class::Main>;
    using G_layer = script::Getter<"layer", &Class::UILayer>;
    using M_ApplyScreenSize = script::Method<"ApplyScreenSize", script::Fn<&Class::ApplyScreenSize>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_StageCamera_Wrap, Constructor, G_main, G_layer, M_ApplyScreenSize>();
    }
};

// With no constructor, the inst getter is this wrap's own way to the object; the two counters are
// read straight from the class.
struct UI_StageEngine_Wrap {
    using Class = ui::StageEngine;
    using Base = engine::Behaviour;
    static constexpr script::FixedString FullName = "UI.StageEngine";
    using Constructor = script::NoConstructor;
    using G_inst = script::Getter<"inst", &UiRenderOps::StageEngineInstance>;
    using G_frameCount = script::Getter<"frameCount", &Class::FrameCount>;
    using G_renderCount = script::Getter<"renderCount", &Class::RenderCount>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_StageEngine_Wrap, Constructor, G_inst, G_frameCount, G_renderCount>();
    }
};

// Read-only figures forwarded from the class. Draw calls and batches each have two getters, one
// for the last frame and one without that qualifier, so take care not to mix them up when
// comparing numbers.
struct UI_Statistics_Wrap {
    using Class = ui::Statistics;
    static constexpr script::FixedString FullName = "UI.Statistics";
    using Constructor = script::NoConstructor;  // static
    using G_objectCount = script::Getter<"objectCount", &Class::ObjectCount>;
    using G_displayObjectCount = script::Getter<"displayObjectCount", &Class::DisplayObjectCount>;
    using G_lastFrameDrawCalls = script::Getter<"lastFrameDrawCalls", &Class::LastFrameDrawCalls>;
    using G_lastFrameBatches = script::Getter<"lastFrameBatches", &Class::LastFrameBatches>;
    using G_drawCalls = script::Getter<"drawCalls", &Class::DrawCalls>;
    using G_batches = script::Getter<"batches", &Class::Batches>;
    using G_touchTarget = script::Getter<"touchTarget", &Class::TouchTarget>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_Statistics_Wrap, Constructor, G_objectCount, G_displayObjectCount,
                                        G_lastFrameDrawCalls, G_lastFrameBatches, G_drawCalls, G_batches, G_touchTarget>();
    }
};

// Two kinds of getter are mixed here. InstanceGetter takes a free function whose first parameter
// is the context, as for clipDepth, hasColorFilter and batching. Getter takes a class member or a
// function without parameters, such as current; a new helper has to use the matching kind.
struct UI_UpdateContext_Wrap {
    using Class = ui::UpdateContext;
    static constexpr script::FixedString FullName = "UI.UpdateContext";
    using Constructor = script::NoConstructor;  // the stage's
    using Ops = UiRenderOps;
    using G_current = script::Getter<"current", &Ops::CurrentContext>;
    using G_active = script::Getter<"active", &Class::Active>;
    using G_clipped = script::Getter<"clipped", &Class::Clipped>;
    using G_clipDepth = InstanceGetter<"clipDepth", &Ops::ContextClipDepth>;
    using G_alpha = script::Getter<"alpha", &Class::Alpha>;
    using G_hasColorFilter = InstanceGetter<"hasColorFilter", &Ops::ContextHasColorFilter>;
    using G_paintingOnly = script::Getter<"paintingOnly", &Class::PaintingOnly>;
    using G_batching = InstanceGetter<"batching", &Ops::ContextBatching>;
    using G_rendererCount = script::Getter<"rendererCount", &Class::RendererCount>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_UpdateContext_Wrap, Constructor, G_current, G_active, G_clipped, G_clipDepth,
                                        G_alpha, G_hasColorFilter, G_paintingOnly, G_batching, G_rendererCount>();
    }
};

// Scripts get the camera from inst, since they cannot construct one, and then call AlignWith on
// it.
struct UI_CaptureCamera_Wrap {
    using Class = ui::CaptureCamera;
    using Base = engine::Camera;
    static constexpr script::FixedString FullName = "UI.CaptureCamera";
    using Constructor = script::NoConstructor;  // the one made on first use
    using G_inst = script::Getter<"inst", &Class::Instance>;
    using M_AlignWith = script::Method<"AlignWith", script::Fn<&Class::AlignWith>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_CaptureCamera_Wrap, Constructor, G_inst, M_AlignWith>();
    }
};

// Offers getters only, so a script can inspect how an image is drawn but cannot change it through
// this type.
struct UI_ImageDisplay_Wrap {
    using Class = ui::ImageDisplay;
    using Base = ui::DisplayObject;
    static constexpr script::FixedString FullName = "UI.ImageDisplay";
    using Constructor = script::NoConstructor;  // an image's own
    using G_graphics = script::Getter<"graphics", &Class::GetGraphics>;
    using G_texture = script::Getter<"texture", &Class::GetTexture>;
    using G_color = script::Getter<"color", &Class::Color>;
    using G_fillMethod = script::Getter<"fillMethod", &Class::GetFillMethod>;
    using G_fillAmount = script::Getter<"fillAmount", &Class::FillAmount>;
    using G_scale9Grid = script::Getter<"scale9Grid", &Class::Scale9Grid>;
    using G_scaleByTile = script::Getter<"scaleByTile", &Class::ScaleByTile>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_ImageDisplay_Wrap, Constructor, G_graphics, G_texture, G_color, G_fillMethod,
                                        G_fillAmount, G_scale9Grid, G_scaleByTile>();
    }
};

// Drawing calls that take point lists, optional distances or default angles go through
// UiRenderOps; DrawRect, DrawRoundRect, Clear and HitTest bind the class members directly. A
// change to one of those four signatures in the class therefore reaches scripts at once, while the
// others are held steady by their adapters.
struct UI_ShapeDisplay_Wrap {
    using Class = ui::ShapeDisplay;
    using Base = ui::DisplayObject;
    static constexpr script::FixedString FullName = "UI.ShapeDisplay";
    using Constructor = script::NoConstructor;  // a graph's own
    using Ops = UiRenderOps;
    using G_graphics = script::Getter<"graphics", &Class::GetGraphics>;
    using G_kind = script::Getter<"kind", &Class::GetKind>;
    using G_isEmpty = script::Getter<"isEmpty", &Class::IsEmpty>;
    using M_DrawRect = script::Method<"DrawRect", script::Fn<&Class::DrawRect>>;
    using M_DrawRoundRect = script::Method<"DrawRoundRect", script::Fn<&Class::DrawRoundRect>>;
    using M_DrawEllipse = script::Method<"DrawEllipse", script::Fn<&Ops::DrawEllipse, 0.0f, 360.0f>>;
    using M_DrawPolygon = script::Method<"DrawPolygon", script::Fn<&Ops::DrawPolygon>, script::Fn<&Ops::DrawPolygonFilled>>;
    using M_DrawRegularPolygon =
        script::Method<"DrawRegularPolygon", script::Fn<&Ops::DrawRegularPolygon, 0.0f, nullptr>>;
    using M_DrawLine = script::Method<"DrawLine", script::Fn<&Ops::DrawLine>>;
    using M_Clear = script::Method<"Clear", script::Fn<&Class::Clear>>;
    using M_HitTest = script::Method<"HitTest", script::Fn<&Class::HitTest>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_ShapeDisplay_Wrap, Constructor, G_graphics, G_kind, G_isEmpty, M_DrawRect,
                                        M_DrawRoundRect, M_DrawEllipse, M_DrawPolygon, M_DrawRegularPolygon, M_DrawLine,
                                        M_Clear, M_HitTest>();
    }
};

// Seven properties can be written, but width and height are getters only and change together
// through SetSize. Likewise meshDirty only reports the state, and SetMeshDirty is the call that
// marks it. The vertex count uses InstanceGetter because its helper takes the graphics as a
// parameter.
struct UI_Graphics_Wrap {
    using Class = ui::Graphics;
    using Base = engine::Renderer;
    static constexpr script::FixedString FullName = "UI.Graphics";
    using Constructor = script::NoConstructor;  // a display object's own
    using Ops = UiRenderOps;
    using P_meshFactory = script::Property<"meshFactory", &Class::MeshFactory, &Class::SetMeshFactory>;
    using P_texture = script::Property<"texture", &Class::GetTexture, &Class::SetTexture>;
    using P_material = script::Property<"material", &Class::GetMaterial, &Class::SetMaterial>;
    using P_shader = script::Property<"shader", &Class::ShaderName, &Class::SetShaderName>;
    using P_blendMode = script::Property<"blendMode", &Class::GetBlendMode, &Class::SetBlendMode>;
    using P_vertexColor = script::Property<"vertexColor", &Class::VertexColor, &Class::SetVertexColor>;
    using P_alpha = script::Property<"alpha", &Class::Alpha, &Class::SetAlpha>;
    using G_meshDirty = script::Getter<"meshDirty", &Class::MeshDirty>;
    using G_width = script::Getter<"width", &Class::Width>;
    using G_height = script::Getter<"height", &Class::Height>;
    using G_vertexCount = InstanceGetter<"vertexCount", &UiRenderOps::MeshVertexCount>;
    using M_SetMeshDirty = script::Method<"SetMeshDirty", script::Fn<&Class::SetMeshDirty>>;
    using M_SetSize = script::Method<"SetSize", script::Fn<&Ops::SetSize>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_Graphics_Wrap, Constructor, P_meshFactory, P_texture, P_material, P_shader,
                                        P_blendMode, P_vertexColor, P_alpha, G_meshDirty, G_width, G_height,
                                        G_vertexCount, M_SetMeshDirty, M_SetSize>();
    }
};

// The one type in this group that scripts can construct, from an engine audio clip. The wrapped
// clip and its length are read-only here, while destroyMethod can be set before Destroy is called.
struct UI_AudioClip_Wrap {
    using Class = ui::AudioClip;
    static constexpr script::FixedString FullName = "UI.AudioClip";
    using Constructor = script::Constructor<UI_AudioClip_Wrap, script::Fn<&UiRenderOps::NewAudioClip>>;
    using G_nativeClip = script::Getter<"nativeClip", &Class::NativeClip>;
    using G_length = script::Getter<"length", &Class::Length>;
    using P_destroyMethod = script::Property<"destroyMethod", &Class::GetDestroyMethod, &Class::SetDestroyMethod>;
    using M_Reload = script::Method<"Reload", script::Fn<&Class::Reload>>;
    using M_Destroy = script::Method<"Destroy", script::Fn<&Class::Destroy>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_AudioClip_Wrap, Constructor, G_nativeClip, G_length, P_destroyMethod, M_Reload,
                                        M_Destroy>();
    }
};

// A script looks up a manager with GetFor, then asks it for a material by blend mode; leaving the
// mode out means Normal. The managerCount getter counts managers, whereas materialCount belongs to
// the materials of a manager. After Release, a script that still holds the manager can check
// released.
struct UI_MaterialManager_Wrap {
    using Class = ui::MaterialManager;
    static constexpr script::FixedString FullName = "UI.MaterialManager";
    using Constructor = script::NoConstructor;  // one a texture and shader
    using F_GetFor = script::Static<"GetFor", script::Fn<&Class::GetFor, script::FixedString("")>>;
    using G_managerCount = script::Getter<"managerCount", &Class::ManagerCount>;
    using M_GetMaterial = script::Method<"GetMaterial", script::Fn<&Class::GetMaterial, ui::BlendMode::Normal>>;
    using G_materialCount = script::Getter<"materialCount", &Class::MaterialCount>;
    using G_shaderName = script::Getter<"shaderName", &Class::ShaderName>;
    using G_released = script::Getter<"released", &Class::Released>;
    using M_Release = script::Method<"Release", script::Fn<&Class::Release>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_MaterialManager_Wrap, Constructor, F_GetFor, G_managerCount, M_GetMaterial,
                                        G_materialCount, G_shaderName, G_released, M_Release>();
    }
};

// All eight entries are getters over the UiRenderOps string functions, so scripts can read the
// shader names and keywords but not replace them.
struct UI_ShaderSettings_Wrap {
    using Class = ui::ShaderSettings;
    static constexpr script::FixedString FullName = "UI.ShaderSettings";
    using Constructor = script::NoConstructor;
    using Ops = UiRenderOps;
    using G_imageShader = script::Getter<"imageShader", &Ops::ImageShader>;
    using G_textShader = script::Getter<"textShader", &Ops::TextShader>;
    using G_bitmapFontShader = script::Getter<"bitmapFontShader", &Ops::BitmapFontShader>;
    using G_grayedKeyword = script::Getter<"grayedKeyword", &Ops::GrayedKeyword>;
    using G_clippedKeyword = script::Getter<"clippedKeyword", &Ops::ClippedKeyword>;
    using G_softClippedKeyword = script::Getter<"softClippedKeyword", &Ops::SoftClippedKeyword>;
    using G_alphaMaskKeyword = script::Getter<"alphaMaskKeyword", &Ops::AlphaMaskKeyword>;
    using G_colorFilterKeyword = script::Getter<"colorFilterKeyword", &Ops::ColorFilterKeyword>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_ShaderSettings_Wrap, Constructor, G_imageShader, G_textShader,
                                        G_bitmapFontShader, G_grayedKeyword, G_clippedKeyword, G_softClippedKeyword,
                                        G_alphaMaskKeyword, G_colorFilterKeyword>();
    }
};

// Apply, Override and Factors pass through UiRenderOps, while Reset is bound to the class
// directly. Override changes a mode for whoever uses it next, not just for the calling script, so
// its effect is shared.
struct UI_BlendModeUtils_Wrap {
    using Class = ui::BlendModeUtils;
    static constexpr script::FixedString FullName = "UI.BlendModeUtils";
    using Constructor = script::NoConstructor;
    using Ops = UiRenderOps;
    using F_Apply = script::Static<"Apply", script::Fn<&Ops::ApplyBlendMode>>;
    using F_Override = script::Static<"Override", script::Fn<&Ops::OverrideBlendMode>>;
    using F_Factors = script::Static<"Factors", script::Fn<&Ops::BlendFactors>>;
    using F_Reset = script::Static<"Reset", script::Fn<&Class::Reset>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_BlendModeUtils_Wrap, Constructor, F_Apply, F_Override, F_Factors, F_Reset>();
    }
};

// The defaults after the function fill Paint's last two parameters in order: margin 0, then
// texture scale 1.
struct UI_Painter_Wrap {
    using Class = ui::Painter;
    static constexpr script::FixedString FullName = "UI.Painter";
    using Constructor = script::NoConstructor;
    using F_Paint = script::Static<"Paint", script::Fn<&UiRenderOps::Paint, 0.0f, 1.0f>>;
    static script::TypeBindingInfo GetRegisterInfo() { return script::MakeRegisterInfo<UI_Painter_Wrap, Constructor, F_Paint>(); }
};

// Lets scripts ask what the device can do before relying on it. The four yes-or-no facts come
// straight from the class; maxTextureSize and deviceType need adapters, one being a constant and
// the other an enum.
struct UI_RenderSupport_Wrap {
    using Class = ui::RenderSupport;
    static constexpr script::FixedString FullName = "UI.RenderSupport";
    using Constructor = script::NoConstructor;
    using Ops = UiRenderOps;
    using G_maxTextureSize = script::Getter<"maxTextureSize", &Ops::MaxTextureSize>;
    using G_supportsRenderTextures = script::Getter<"supportsRenderTextures", &Class::SupportsRenderTextures>;
    using G_supportsBlendModes = script::Getter<"supportsBlendModes", &Class::SupportsBlendModes>;
    using G_supportsColorFilters = script::Getter<"supportsColorFilters", &Class::SupportsColorFilters>;
    using G_deviceType = script::Getter<"deviceType", &Ops::DeviceType>;
    using G_flipsRenderTextures = script::Getter<"flipsRenderTextures", &Class::FlipsRenderTextures>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // Argument order is the wrap, its constructor, then the members, as in the other wraps; a
        // getter left out of this list is not passed to registration.
        return script::MakeRegisterInfo<UI_RenderSupport_Wrap, Constructor, G_maxTextureSize, G_supportsRenderTextures,
                                        G_supportsBlendModes, G_supportsColorFilters, G_deviceType, G_flipsRenderTextures>();
    }
};

}  // namespace ScriptBindings

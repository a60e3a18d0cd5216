/*
 * Describes the core UI types to the script system, one struct per type, with static helpers where
 * a member function is not bound directly. A struct's Base alias names its parent type, so shared
 * members are declared once, on the object or display object, and derived types list only what
 * they add. Tweens, gears, relations and game helpers are declared as entries in other headers and
 * joined to a type by being named in its registration list. Calls then go straight to the ui
 * classes; the bindings keep no state of their own.
 */
#pragma once

// Bindings of the UI toolkit's stage, display objects and objects: object, component, root, graph,
// group, image and text field. Objects are made with `new` and live while a script or a parent holds
// them; the members of a disposed object answer and change nothing.

#include <any>
#include <memory>
#include <string>

#include "bindings/game/scene/ui_game_ex_entries.h"
#include "bindings/game/scene/ui_object_ex_entries.h"
#include "bindings/game/scene/ui_tween_ex_entries.h"
#include "bindings/presentation/ui_object_extensions_entries.h"
#include "bindings/runtime/ui/ui_event_wraps.h"
#include "bindings/runtime/ui/ui_gear_wraps.h"
#include "bindings/runtime/ui/ui_object_tween_entries.h"
#include "bindings/runtime/ui/ui_points_conv.h"
#include "bindings/runtime/ui/ui_relation_entries.h"
#include "runtime/script/binding.h"
#include "runtime/ui/component.h"
#include "runtime/ui/controller.h"
#include "runtime/ui/filter.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/group.h"
#include "runtime/ui/image.h"
#include "runtime/ui/render/mesh/hit_test.h"
#include "runtime/ui/root.h"
#include "runtime/ui/scroll_pane.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/text_field.h"
#include "runtime/ui/transition.h"

namespace ScriptBindings {

// Static adapters between script calls and the ui classes. Each takes the receiver as its first
// parameter and spells out one exact signature, so the address used in script::Fn names a single
// function even if the class method has other forms. They check nothing themselves: indices, null
// children and disposed objects are left to the class being called.
struct UiObjectBindingOps {
    // Backs the script constructor of every creatable type here, and of the movie clip. T needs a
    // constructor that takes no arguments. Using make_shared matters beyond ownership: the tween
    // entries call shared_from_this on the object, which works only once a shared_ptr owns it, and
    // so not yet inside T's own constructor.
    template <class T>
    static std::shared_ptr<T> New() {
        return std::make_shared<T>();
    }
    // Returns a shared pointer, so a caller holds a share of the root for as long as it keeps the
    // result.
    static std::shared_ptr<ui::Root> RootInstance() { return ui::Root::Instance(); }
    // Returns the address of the stage that Instance refers to. Unlike RootInstance this carries
    // no ownership, so the pointer must not be deleted or wrapped in a new shared_ptr.
    static ui::Stage* StageInstance() { return &ui::Stage::Instance(); }

    static engine::Vector2 LocalToGlobal(ui::Object& o, engine::Vector2 p) { return o.LocalToGlobal(p); }
    static engine::Vector2 GlobalToLocal(ui::Object& o, engine::Vector2 p) { return o.GlobalToLocal(p); }
    static engine::Vector2 LocalToRoot(ui::Object& o, engine::Vector2 p) { return o.LocalToRoot(p); }
    static engine::Vector2 RootToLocal(ui::Object& o, engine::Vector2 p) { return o.RootToLocal(p); }
    // The target is a plain pointer passed on as it is, null included, so the meaning of a missing
    // target is decided by ui::Object and not here.
    static engine::Vector2 TransformPoint(ui::Object& o, engine::Vector2 p, const ui::Object* target) {
        return o.TransformPoint(p, target);
    }
    static engine::Rect TransformRect(ui::Object& o, engine::Rect r, const ui::Object* target) {
        return o.TransformRect(r, target);
    }
    // Scripts may leave out asAnchor, which the binding then passes as false: SetPivot(0.5, 0.5)
    // arrives here as x 0.5, y 0.5, asAnchor false.
    static void SetPivot(ui::Object& o, float x, float y, bool asAnchor) { o.SetPivot(x, y, asAnchor); }

    // Takes the child by shared pointer so the component can keep a share of it, and gives back
    // whatever the component returns, which lets a script chain on the result.
    static std::shared_ptr<ui::Object> AddChild(ui::Component& c, const std::shared_ptr<ui::Object>& child) {
        return c.AddChild(child);
    }
    static std::shared_ptr<ui::Object> AddChildAt(ui::Component& c, const std::shared_ptr<ui::Object>& child, int i) {
        return c.AddChildAt(child, i);
    }
    // The binding fills a missing dispose with false, so a plain RemoveChild(child) asks for
    // removal without disposal. A script that is finished with the child has to pass true or call
    // Dispose itself.
    static std::shared_ptr<ui::Object> RemoveChild(ui::Component& c, const std::shared_ptr<ui::Object>& child,
                                                   bool dispose) {
        return c.RemoveChild(child, dispose);
    }
    // Has the same false default for dispose as RemoveChild. The returned pointer is the script's
    // way to keep hold of a child it named only by index.
    static std::shared_ptr<ui::Object> RemoveChildAt(ui::Component& c, int i, bool dispose) {
        return c.RemoveChildAt(i, dispose);
    }
    // A lookup needs no share in the child, so a plain const pointer is enough here, unlike in the
    // add and remove calls.
    static int GetChildIndex(ui::Component& c, const ui::Object* child) { return c.GetChildIndex(child); }

    // Spreads the four margins out as separate numbers, so scripts need no margin type of their
    // own. The binding supplies 1.0 when textureScale is left out.
    static void EnterPaintingMode(ui::DisplayObject& d, int requestor, float left, float right, float top,
                                  float bottom, float textureScale) {
        // The braces gather the margins by position, and all four are floats, so a changed order
        // would still compile and move the margins to the wrong sides. For example,
        // EnterPaintingMode(1, 2, 4, 6, 8) gives requestor 1, left 2, right 4, top 6, bottom 8 and
        // textureScale 1.
        d.EnterPaintingMode(requestor, {left, right, top, bottom}, textureScale);
    }
    // Returns all three components by value, so changing the result in a script does not scale the
    // object; SetScale does that.
    static engine::Vector3 Scale(ui::DisplayObject& d) { return d.Scale(); }
};

// Scripts cannot construct a stage and get it from inst, whose function takes no receiver.
// ScreenToStage and StageToScreen are likewise registered as statics and are called on the type,
// while the touch, click and hit test methods need the instance. Click passes 0 for its last
// argument when a script omits it.
struct UI_Stage_Wrap {
    using Class = ui::Stage;
    using Base = ui::EventDispatcher;
    static constexpr script::FixedString FullName = "UI.Stage";
    using Constructor = script::NoConstructor;  // the one stage
    using Ops = UiObjectBindingOps;
    using G_inst = script::Getter<"inst", &Ops::StageInstance>;
    using G_sceneObject = script::Getter<"sceneObject", &Class::GetSceneObject>;
    using G_touchScreen = script::Getter<"touchScreen", &Class::TouchScreen>;
    using G_touchTarget = script::Getter<"touchTarget", &Class::TouchTarget>;
    using G_onClick = script::Getter<"onClick", &Class::SharedListener<ui::EventType::Click>>;
    using G_onTouchBegin = script::Getter<"onTouchBegin", &Class::SharedListener<ui::EventType::TouchBegin>>;
    using G_onTouchMove = script::Getter<"onTouchMove", &Class::SharedListener<ui::EventType::TouchMove>>;
    using G_onTouchEnd = script::Getter<"onTouchEnd", &Class::SharedListener<ui::EventType::TouchEnd>>;
    using M_BeginTouch = script::Method<"BeginTouch", script::Fn<&Class::BeginTouch>>;
    using M_MoveTouch = script::Method<"MoveTouch", script::Fn<&Class::MoveTouch>>;
    using M_EndTouch = script::Method<"EndTouch", script::Fn<&Class::EndTouch>>;
    using M_Click = script::Method<"Click", script::Fn<&Class::Click, 0>>;
    using M_HitTest = script::Method<"HitTest", script::Fn<&Class::HitTest>>;
    using F_ScreenToStage = script::Static<"ScreenToStage", script::Fn<&Class::ScreenToStage>>;
    using F_StageToScreen = script::Static<"StageToScreen", script::Fn<&Class::StageToScreen>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        // Statics, getters and methods share this one list; the kind of each entry comes from its
        // alias, not from its place here.
        return script::MakeRegisterInfo<UI_Stage_Wrap, Constructor, G_inst, G_sceneObject, G_touchScreen,
                                        G_touchTarget, G_onClick, G_onTouchBegin, G_onTouchMove, G_onTouchEnd,
                                        M_BeginTouch, M_MoveTouch, M_EndTouch, M_Click, M_HitTest, F_ScreenToStage,
                                        F_StageToScreen>();
    }
};

// The visual side of a UI object, reached through that object's displayObject getter and never
// constructed by scripts. Scale is exposed as a GetScale and SetScale pair of methods here, while
// UI_Object_Wrap offers scaleX and scaleY getters. Members bound here also serve the container and
// movie clip display types, which name this class as their Base.
struct UI_DisplayObject_Wrap {
    using Class = ui::DisplayObject;
    using Base = ui::EventDispatcher;
    static constexpr script::FixedString FullName = "UI.DisplayObject";
    using Constructor = script::NoConstructor;  // each object's own
    using Ops = UiObjectBindingOps;
    using G_sceneObject = script::Getter<"sceneObject", &Class::GetSceneObject>;
    using G_transform = script::Getter<"transform", &Class::GetTransform>;
    using G_isDisposed = script::Getter<"isDisposed", &Class::IsDisposed>;
    using G_paintingMode = script::Getter<"paintingMode", &Class::PaintingMode>;
    using G_paintingTexture = script::Getter<"paintingTexture", &Class::PaintingTexture>;
    using G_onPaint = script::Getter<"onPaint", &Class::SharedListener<ui::EventType::Paint>>;
    using M_EnterPaintingMode = script::Method<"EnterPaintingMode", script::Fn<&Ops::EnterPaintingMode, 1.0f>>;
    using M_LeavePaintingMode = script::Method<"LeavePaintingMode", script::Fn<&Class::LeavePaintingMode>>;
    using M_GetScale = script::Method<"GetScale", script::Fn<&Ops::Scale>>;
    using M_SetScale = script::Method<"SetScale", script::Fn<&Class::SetScale>>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_DisplayObject_Wrap, Constructor, G_sceneObject, G_transform, G_isDisposed,
                                        G_paintingMode, G_paintingTexture, G_onPaint, M_EnterPaintingMode,
                                        M_LeavePaintingMode, M_GetScale, M_SetScale>();
    }
};

// Adds no members of its own. Registering it still gives scripts a distinct type for containers,
// placed under the display object.
struct UI_Container_Wrap {
    using Class = ui::Container;
    using Base = ui::DisplayObject;
    static constexpr script::FixedString FullName = "UI.Container";
    using Constructor = script::NoConstructor;
    static script::TypeBindingInfo GetRegisterInfo() { return script::MakeRegisterInfo<UI_Container_Wrap, Constructor>(); }
};

// The root of the UI object types: component, graph, group, image, text field and movie clip all
// name it as Base, so a member added or renamed here affects every one of them. Pivot and scale
// are readable as single values but written only through SetPivot and SetScale, which take both
// axes together. Position and size can be written either way, one axis at a time or through SetXY
// and SetSize. The event getters each select one SharedListener instantiation by its event type.
struct UI_Object_Wrap {
    using Class = ui::Object;
    using Base = ui::EventDispatcher;
    static constexpr script::FixedString FullName = "UI.Object";
    using Constructor = script::Constructor<UI_Object_Wrap, script::Fn<&UiObjectBindingOps::New<ui::Object>>>;
    using Ops = UiObjectBindingOps;
    using P_name = script::Property<"name", &Class::Name, &Class::SetName>;
    using P_x = script::Property<"x", &Class::X, &Class::SetX>;
    using P_y = script::Property<"y", &Class::Y, &Class::SetY>;
    using P_width = script::Property<"width", &Class::Width, &Class::SetWidth>;
    using P_height = script::Property<"height", &Class::Height, &Class::SetHeight>;
    using G_pivotX = script::Getter<"pivotX", &Class::PivotX>;
    using G_pivotY = script::Getter<"pivotY", &Class::PivotY>;
    using G_pivotAsAnchor = script::Getter<"pivotAsAnchor", &Class::PivotAsAnchor>;
    using G_scaleX = script::Getter<"scaleX", &Class::ScaleX>;
    using G_scaleY = script::Getter<"scaleY", &Class::ScaleY>;
    using P_rotation = script::Property<"rotation", &Class::Rotation, &Class::SetRotation>;
    using P_alpha = script::Property<"alpha", &Class::Alpha, &Class::SetAlpha>;
    using P_visible = script::Property<"visible", &Class::Visible, &Class::SetVisible>;
    using P_touchable = script::Property<"touchable", &Class::Touchable, &Class::SetTouchable>;
    using P_grayed = script::Property<"grayed", &Class::Grayed, &Class::SetGrayed>;
    using P_sortingOrder = script::Property<"sortingOrder", &Class::SortingOrder, &Class::SetSortingOrder>;
    using P_data = script::Property<"data", &Class::Data, &Class::SetData>;
    using P_group = script::Property<"group", &Class::GetGroup, &Class::SetGroup>;
    using P_filter = script::Property<"filter", &Class::GetFilter, &Class::SetFilter>;
    using P_hitArea = script::Property<"hitArea", &Class::HitArea, &Class::SetHitArea>;
    using G_parent = script::Getter<"parent", &Class::Parent>;
    using G_onStage = script::Getter<"onStage", &Class::OnStage>;
    using G_isDisposed = script::Getter<"isDisposed", &Class::IsDisposed>;
    using G_displayObject = script::Getter<"displayObject", &Class::DisplayHandle>;
    using G_onClick = script::Getter<"onClick", &Class::SharedListener<ui::EventType::Click>>;
    using G_onTouchBegin = script::Getter<"onTouchBegin", &Class::SharedListener<ui::EventType::TouchBegin>>;
    using G_onTouchMove = script::Getter<"onTouchMove", &Class::SharedListener<ui::EventType::TouchMove>>;
    using G_onTouchEnd = script::Getter<"onTouchEnd", &Class::SharedListener<ui::EventType::TouchEnd>>;
    using G_onAddedToStage = script::Getter<"onAddedToStage", &Class::SharedListener<ui::EventType::AddedToStage>>;
    using G_onRemovedFromStage =
        script::Getter<"onRemovedFromStage", &Class::SharedListener<ui::EventType::RemovedFromStage>>;
    using G_onSizeChanged = script::Getter<"onSizeChanged", &Class::SharedListener<ui::EventType::SizeChanged>>;
    using M_SetXY = script::Method<"SetXY", script::Fn<&Class::SetXY>>;
    using M_SetSize = script::Method<"SetSize", script::Fn<&Class::SetSize>>;
    using M_SetPivot = script::Method<"SetPivot", script::Fn<&Ops::SetPivot, false>>;
    using M_SetScale = script::Method<"SetScale", script::Fn<&Class::SetScale>>;
    using M_RemoveFromParent = script::Method<"RemoveFromParent", script::Fn<&Class::RemoveFromParent>>;
    using M_Dispose = script::Method<"Dispose", script::Fn<&Class::Dispose>>;
    using M_LocalToGlobal = script::Method<"LocalToGlobal", script::Fn<&Ops::LocalToGlobal>>;
    using M_GlobalToLocal = script::Method<"GlobalToLocal", script::Fn<&Ops::GlobalToLocal>>;
    using M_LocalToRoot = script::Method<"LocalToRoot", script::Fn<&Ops::LocalToRoot>>;
    using M_RootToLocal = script::Method<"RootToLocal", script::Fn<&Ops::RootToLocal>>;
    using M_TransformPoint = script::Method<"TransformPoint", script::Fn<&Ops::TransformPoint>>;
    using M_TransformRect = script::Method<"TransformRect", script::Fn<&Ops::TransformRect>>;
    using Tw = UI_ObjectTween_Entries;
    using TwEx = Game_UiTweenEx_Entries;
    using Ext = Tovik_UiObjectExtensions_Entries;
    using UiGame = Game_UIGameEx_Entries;
    using Rel = UI_ObjectRelation_Entries;
    static script::TypeBindingInfo GetRegisterInfo() {
        // Members come from this struct and from six entry structs defined elsewhere, grouped by
        // origin. The entries are listed on the base object so that derived wraps need not repeat
        // them. Two entries must not end up with the same script name by accident, which is easy
        // to miss because the names are set in other headers; the Ex suffix keeps TweenMoveEx
        // apart from TweenMove, for instance.
        return script::MakeRegisterInfo<
            UI_Object_Wrap, Constructor, P_name, P_x, P_y, P_width, P_height, G_pivotX, G_pivotY, G_pivotAsAnchor,
            G_scaleX, G_scaleY, P_rotation, P_alpha, P_visible, P_touchable, P_grayed, P_sortingOrder, P_data,
            P_group, P_filter, P_hitArea, G_parent, G_onStage, G_isDisposed, G_displayObject, G_onClick, G_onTouchBegin, G_onTouchMove, G_onTouchEnd,
            G_onAddedToStage, G_onRemovedFromStage, G_onSizeChanged, M_SetXY, M_SetSize, M_SetPivot, M_SetScale,
            M_RemoveFromParent, M_Dispose, M_LocalToGlobal, M_GlobalToLocal, M_LocalToRoot, M_RootToLocal,
            M_TransformPoint, M_TransformRect, Tw::M_TweenMove, Tw::M_TweenMoveX, Tw::M_TweenMoveY, Tw::M_TweenResize,
            Tw::M_TweenScale, Tw::M_TweenScaleX, Tw::M_TweenScaleY, Tw::M_TweenFade, Tw::M_TweenColor,
            Tw::M_TweenValue,
            // The game's UI tweens.
            TwEx::M_TweenDelayEx, TwEx::M_TweenFadeEx, TwEx::M_TweenMoveEx, TwEx::M_TweenMoveXEx, TwEx::M_TweenMoveYEx,
            TwEx::M_TweenResizeEx, TwEx::M_TweenScaleEx, TwEx::M_TweenScaleXEx, TwEx::M_TweenScaleYEx,
            TwEx::M_TweenValueEx, TwEx::M_TweenWidth,
            // The framework's and the game's conversions.
            Ext::M_ToGameGlobal, Ext::M_ToGameGlobalRect, Ext::M_ToGameLocal, Ext::M_ToUILocal, Ext::M_ToUIRoot,
            UiGame::M_ObjectToUIGame, UiGame::M_CenterLocalToGlobal,
            // Gears.
            UI_ObjectGear_Entries::M_GetGear,
            // Relations.
            Rel::G_relations, Rel::M_AddRelation, Rel::M_RemoveRelation, Rel::G_onPositionChanged>();
    }
};

// Adds child handling to the object type. Omitted trailing arguments are filled in by the
// bindings: RemoveChildren() passes 0, -1 and false, and both RemoveChild and RemoveChildAt pass
// false for dispose. GetController and GetTransition are templates in the class, so the binding
// has to name the one instantiation whose address it takes. AddWXOpen comes from the game's
// entries and is offered on components and the types based on them, not on plain objects.
struct UI_Component_Wrap {
    using Class = ui::Component;
    using Base = ui::Object;
    static constexpr script::FixedString FullName = "UI.Component";
    using Constructor = script::Constructor<UI_Component_Wrap, script::Fn<&UiObjectBindingOps::New<ui::Component>>>;
    using Ops = UiObjectBindingOps;
    using G_numChildren = script::Getter<"numChildren", &Class::NumChildren>;
    using P_opaque = script::Property<"opaque", &Class::Opaque, &Class::SetOpaque>;
    using M_AddChild = script::Method<"AddChild", script::Fn<&Ops::AddChild>>;
    using M_AddChildAt = script::Method<"AddChildAt", script::Fn<&Ops::AddChildAt>>;
    using M_RemoveChild = script::Method<"RemoveChild", script::Fn<&Ops::RemoveChild, false>>;
    using M_RemoveChildAt = script::Method<"RemoveChildAt", script::Fn<&Ops::RemoveChildAt, false>>;
    using M_RemoveChildren = script::Method<"RemoveChildren", script::Fn<&Class::RemoveChildren, 0, -1, false>>;
    using M_GetChild = script::Method<"GetChild", script::Fn<&Class::GetChild>>;
    using M_GetChildAt = script::Method<"GetChildAt", script::Fn<&Class::GetChildAt>>;
    using M_GetChildIndex = script::Method<"GetChildIndex", script::Fn<&Ops::GetChildIndex>>;
    using M_SetChildIndex = script::Method<"SetChildIndex", script::Fn<&Class::SetChildIndex>>;
    using M_SwapChildren = script::Method<"SwapChildren", script::Fn<&Class::SwapChildren>>;
    using G_scrollPane = script::Getter<"scrollPane", &Class::ScrollPane>;
    using M_GetController = script::Method<"GetController", script::Fn<&Class::GetController<ui::Controller>>>;
    using M_GetTransition = script::Method<"GetTransition", script::Fn<&Class::GetTransition<ui::Transition>>>;
    using M_AddWXOpen = Game_UiObjectEx_Entries::M_AddWXOpen;
    static script::TypeBindingInfo GetRegisterInfo() {
        // The last entry is an alias to a member declared in another struct; it registers just
        // like the local ones.
        return script::MakeRegisterInfo<UI_Component_Wrap, Constructor, G_numChildren, P_opaque, M_AddChild,
                                        M_AddChildAt, M_RemoveChild, M_RemoveChildAt, M_RemoveChildren, M_GetChild,
                                        M_GetChildAt, M_GetChildIndex, M_SetChildIndex, M_SwapChildren,
                                        G_scrollPane, M_GetController, M_GetTransition, M_AddWXOpen>();
    }
};

// Like the stage, the root has no script constructor and is reached through inst. ShowPopup and
// TogglePopup share the same two trailing defaults, null and PopupDirection::Auto, so a script can
// switch between them without changing its arguments. HidePopup passes null when its last argument
// is left out. As a component, the root also takes children through the members bound on
// UI_Component_Wrap.
struct UI_Root_Wrap {
    using Class = ui::Root;
    using Base = ui::Component;
    static constexpr script::FixedString FullName = "UI.Root";
    using Constructor = script::NoConstructor;  // the one root
    using Ops = UiObjectBindingOps;
    using G_inst = script::Getter<"inst", &Ops::RootInstance>;
    using G_contentScaleFactor = script::Getter<"contentScaleFactor", &Class::ContentScaleFactor>;
    using G_designWidth = script::Getter<"designWidth", &Class::DesignWidth>;
    using G_designHeight = script::Getter<"designHeight", &Class::DesignHeight>;
    using M_ShowPopup = script::Method<"ShowPopup", script::Fn<&Class::ShowPopup, nullptr, ui::PopupDirection::Auto>>;
    using M_TogglePopup = script::Method<"TogglePopup", script::Fn<&Class::TogglePopup, nullptr, ui::PopupDirection::Auto>>;
    using M_HidePopup = script::Method<"HidePopup", script::Fn<&Class::HidePopup, nullptr>>;
    using G_hasAnyPopup = script::Getter<"hasAnyPopup", &Class::HasAnyPopup>;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_Root_Wrap, Constructor, G_inst, G_contentScaleFactor, G_designWidth,
                                        G_designHeight, M_ShowPopup, M_TogglePopup, M_HidePopup, G_hasAnyPopup>();
    }
};

// Graph shapes whose points come from scripts as flat lists of x, y pairs.
struct UiGraphOps {
    // PointsOf turns the flat list into points before the graph sees it. With the list 0, 0, 10,
    // 0, 10, 5 the polygon gets the three corners (0, 0), (10, 0) and (10, 5). The list is taken
    // by reference, so unlike the distances of DrawRegularPolygon it is not optional.
    static void DrawPolygon(ui::Graph& g, float w, float h, const Tovik::FloatList& flat, engine::Color fill,
                            float lineSize, engine::Color lineColor) {
        g.DrawPolygon(w, h, PointsOf(flat), fill, lineSize, lineColor);
    }
    // The short form for a polygon without an outline. It forwards with line size 0; the black
    // line colour is there only because the full form requires one. Keeping the conversion in
    // DrawPolygon means both forms read the point list in the same way.
    static void DrawPolygonFilled(ui::Graph& g, float w, float h, const Tovik::FloatList& flat, engine::Color fill) {
        DrawPolygon(g, w, h, flat, fill, 0, engine::Color::Black());
    }
    // Here the line size and line colour come before the fill, while DrawPolygon takes the fill
    // first. Both colours have the same type, so arguments copied from one call to the other would
    // compile with the colours swapped. Scripts may omit rotation and distances, which become 0
    // and null.
    static void DrawRegularPolygon(ui::Graph& g, float w, float h, float lineSize, engine::Color lineColor,
                                   engine::Color fill, int sides, float rotation, const Tovik::FloatList* distances) {
        // A null list becomes an empty vector, so the graph receives a vector either way and never
        // a null. A script call that ends with sides 5 arrives as five sides, rotation 0 and no
        // distances.
        g.DrawRegularPolygon(w, h, lineSize, lineColor, fill, sides, rotation,
                             distances ? distances->Items() : std::vector<float>{});
    }
};

// DrawPolygon carries two overloads under one script name, told apart by their arguments: width,
// height, points and fill select the filled form, and adding line size and line colour selects the
// outlined one. Shape type, line size and line colour are read-only here and have no setters
// bound; color can be set directly. TweenColorEx uses the entry made for graphs, since the image
// has its own under the same script name.
struct UI_Graph_Wrap {
    using Class = ui::Graph;
    using Base = ui::Object;
    static constexpr script::FixedString FullName = "UI.Graph";
    using Constructor = script::Constructor<UI_Graph_Wrap, script::Fn<&UiObjectBindingOps::New<ui::Graph>>>;
    using Ops = UiObjectBindingOps;
    using P_color = script::Property<"color", &Class::Color, &Class::SetColor>;
    using G_shapeType = script::Getter<"shapeType", &Class::Type>;
    using G_lineSize = script::Getter<"lineSize", &Class::LineSize>;
    using G_lineColor = script::Getter<"lineColor", &Class::LineColor>;
    using M_DrawRect = script::Method<"DrawRect", script::Fn<&Class::DrawRect>>;
    using M_DrawEllipse = script::Method<"DrawEllipse", script::Fn<&Class::DrawEllipse>>;
    using M_DrawRoundRect = script::Method<"DrawRoundRect", script::Fn<&Class::DrawRoundRect>>;
    using M_DrawPolygon = script::Method<"DrawPolygon", script::Fn<&UiGraphOps::DrawPolygonFilled>,
                                          script::Fn<&UiGraphOps::DrawPolygon>>;
    using M_DrawRegularPolygon =
        script::Method<"DrawRegularPolygon", script::Fn<&UiGraphOps::DrawRegularPolygon, 0.0f, nullptr>>;
    using M_HitTestShape = script::Method<"HitTestShape", script::Fn<&Class::HitTestShape>>;
    using M_Clear = script::Method<"Clear", script::Fn<&Class::Clear>>;
    using M_TweenColorEx = Game_UiTweenEx_Entries::M_TweenColorExGraph;
    static script::TypeBindingInfo GetRegisterInfo() {
        // M_DrawPolygon is listed once and brings both of its overloads; a second entry for the
        // other form is not needed.
        return script::MakeRegisterInfo<UI_Graph_Wrap, Constructor, P_color, G_shapeType, G_lineSize, G_lineColor,
                                        M_DrawRect, M_DrawEllipse, M_DrawRoundRect, M_DrawPolygon, M_DrawRegularPolygon,
                                        M_HitTestShape, M_Clear, M_TweenColorEx>();
    }
};

// Scripts can create groups, but membership is set from the other side, by assigning the group
// property of an object. That is why no members are listed for the group itself.
struct UI_Group_Wrap {
    using Class = ui::Group;
    using Base = ui::Object;
    static constexpr script::FixedString FullName = "UI.Group";
    using Constructor = script::Constructor<UI_Group_Wrap, script::Fn<&UiObjectBindingOps::New<ui::Group>>>;
    static script::TypeBindingInfo GetRegisterInfo() { return script::MakeRegisterInfo<UI_Group_Wrap, Constructor>(); }
};

// Adds texture, fill and scaling settings to the object type, all as readable and writable
// properties. Colour can be changed in two ways: the color property goes to ui::Image, while
// SetColor goes through the game's image entry. The C++ alias M_SetColorImage differs from the one
// used for text fields, so each type must pick the entry that matches its class.
struct UI_Image_Wrap {
    using Class = ui::Image;
    using Base = ui::Object;
    static constexpr script::FixedString FullName = "UI.Image";
    using Constructor = script::Constructor<UI_Image_Wrap, script::Fn<&UiObjectBindingOps::New<ui::Image>>>;
    using Ops = UiObjectBindingOps;
    using P_color = script::Property<"color", &Class::Color, &Class::SetColor>;
    using P_texture = script::Property<"texture", &Class::GetTexture, &Class::SetTexture>;
    using P_fillMethod = script::Property<"fillMethod", &Class::GetFillMethod, &Class::SetFillMethod>;
    using P_fillOrigin = script::Property<"fillOrigin", &Class::FillOrigin, &Class::SetFillOrigin>;
    using P_fillAmount = script::Property<"fillAmount", &Class::FillAmount, &Class::SetFillAmount>;
    using P_fillClockwise = script::Property<"fillClockwise", &Class::FillClockwise, &Class::SetFillClockwise>;
    using P_scale9Grid = script::Property<"scale9Grid", &Class::Scale9Grid, &Class::SetScale9Grid>;
    using P_scaleByTile = script::Property<"scaleByTile", &Class::ScaleByTile, &Class::SetScaleByTile>;
    using M_SetColor = Game_UiObjectEx_Entries::M_SetColorImage;
    using M_TweenColorEx = Game_UiTweenEx_Entries::M_TweenColorExImage;
    static script::TypeBindingInfo GetRegisterInfo() {
        // The two game entries at the end are registered on the image itself and not on the object
        // base, because they are specific to images.
        return script::MakeRegisterInfo<UI_Image_Wrap, Constructor, P_color, P_texture, P_fillMethod, P_fillOrigin,
                                        P_fillAmount, P_fillClockwise, P_scale9Grid, P_scaleByTile, M_SetColor,
                                        M_TweenColorEx>();
    }
};

// Text, font and colour settings on top of the object type. SetColor is taken from the game's text
// entry, the counterpart of the one used by the image. No colour tween entry is added here, so
// text fields rely on the TweenColor inherited from the object, which gives null for objects
// without a colour.
struct UI_TextField_Wrap {
    using Class = ui::TextField;
    using Base = ui::Object;
    static constexpr script::FixedString FullName = "UI.TextField";
    using Constructor = script::Constructor<UI_TextField_Wrap, script::Fn<&UiObjectBindingOps::New<ui::TextField>>>;
    using P_text = script::Property<"text", &Class::Text, &Class::SetText>;
    using P_color = script::Property<"color", &Class::Color, &Class::SetColor>;
    using P_font = script::Property<"font", &Class::Font, &Class::SetFont>;
    using P_fontSize = script::Property<"fontSize", &Class::FontSize, &Class::SetFontSize>;
    using M_SetColor = Game_UiObjectEx_Entries::M_SetColorText;
    static script::TypeBindingInfo GetRegisterInfo() {
        return script::MakeRegisterInfo<UI_TextField_Wrap, Constructor, P_text, P_color, P_font, P_fontSize,
                                        M_SetColor>();
    }
};

}  // namespace ScriptBindings

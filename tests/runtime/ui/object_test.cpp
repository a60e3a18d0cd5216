/*
 * Pins down the base behaviour of ui::Object: coordinate conversion, pivots, the child list, stage
 * events, disposal, setup from JSON and the state kept by images, graphs and text fields. Tests
 * hang objects on the fixture's root with add, change them, and read positions back through the
 * conversion methods or the engine transform behind Display. step runs frames, which is when a
 * changed screen size is noticed. An object is on the stage while its chain of parents reaches
 * root, and stage events and computed alpha follow that chain.
 */
#include <nlohmann/json.hpp>

#include "runtime/engine/scene_manager.h"
#include "runtime/engine/transform.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text_field.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace uitest {
namespace {

using engine::Vector2;
using ui::Component;
using ui::Object;

class ObjectTest : public UiTest {};

TEST_F(ObjectTest, RootFollowsScreenAndContentScale) {
    EXPECT_FLOAT_EQ(root->ScaleX(), Scale);
    EXPECT_FLOAT_EQ(root->Width(), 600);
    EXPECT_NEAR(root->Height(), 1600 / Scale, 1e-3);
    int changes = 0;
    root->OnSizeChanged().Add([&](ui::EventContext&) { ++changes; });
    engine::Screen::SetSize(1200, 1600);
    EXPECT_EQ(changes, 0);  // seen when the next frame starts
    step();
    EXPECT_EQ(changes, 1);
    // The root stays 600 units wide, so the scale is 1200 / 600 = 2 and the height 1600 / 2 = 800.
    EXPECT_FLOAT_EQ(root->ScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(root->Height(), 800);
    // A frame without a screen change must not raise the event again.
    step();
    EXPECT_EQ(changes, 1);
    // The root's display sits on the stage, which outlives scene loads.
    engine::SceneManager::LoadScene("Other", engine::SceneLoadMode::Single, [](engine::Scene&) {});
    EXPECT_TRUE(ui::Stage::Instance().GetSceneObject().Alive());
    EXPECT_TRUE(root->Display().GetSceneObject().Alive());
}

TEST_F(ObjectTest, ConversionsRoundTripOnAScaledNonSquareScreen) {
    auto panel = add(root, 100, 200, 300, 400);
    // Uneven scale on the panel above a turned child shears the child's axes, so the way back
    // needs the inverse of the full transform; undoing offsets, angles and scales as separate sums
    // would miss these points.
    panel->SetScale(2, 0.5f);
    panel->SetRotation(30);
    panel->SetPivot(0.5f, 0.5f);
    auto child = add<ui::Image>(panel, 10, 20, 50, 60);
    child->SetRotation(-75);
    child->SetPivot(0.2f, 0.8f, true);
    auto other = add(root, 400, 50, 10, 10);

    for (Vector2 p : {Vector2{0, 0}, Vector2{13, -7}, Vector2{50, 60}, Vector2{-300, 999}}) {
        EXPECT_TRUE(Near(child->GlobalToLocal(child->LocalToGlobal(p)), p));
        EXPECT_TRUE(Near(child->RootToLocal(child->LocalToRoot(p)), p));
        // other sits in a different branch of the tree. The point goes into its space and back
        // with source and target swapped, so p has to return.
        EXPECT_TRUE(Near(other->TransformPoint(child->TransformPoint(p, other.get()), child.get()), p));
        // Root coordinates are global ones over the content scale.
        EXPECT_TRUE(Near(child->LocalToRoot(p) * Scale, child->LocalToGlobal(p)));
        // The display transform maps a UI-local point (px, -py, 0) to its stage world point.
        const auto w = child->Display().GetTransform()->TransformPoint({p.x, -p.y, 0});
        // UI y grows downward and world y upward, so y is negated on the way in and again on the
        // way out; otherwise the drawn place and the computed one would differ.
        EXPECT_TRUE(Near({w.x, -w.y}, child->LocalToGlobal(p)));
    }
    // A plain object: its corners land where x, y and the scale put them.
    EXPECT_TRUE(Near(other->LocalToRoot({0, 0}), {400, 50}));
    // Local (10, 10) lies at 400 + 10 and 50 + 10 in root units, and the content scale then turns
    // these into global units.
    EXPECT_TRUE(Near(other->LocalToGlobal({10, 10}), {410 * Scale, 60 * Scale}));
    EXPECT_TRUE(Near(other->TransformPoint({0, 0}, nullptr), {400, 50}));
    // Screen points have y upward from the bottom.
    EXPECT_TRUE(Near(ui::Stage::ScreenToStage({30, 1600}), {30, 0}));
    EXPECT_TRUE(Near(ui::Stage::StageToScreen(ui::Stage::ScreenToStage({30, 70})), {30, 70}));
}

TEST_F(ObjectTest, PivotTurnsAndScalesAboutItselfAndPlacesTheObjectAsAnAnchor) {
    auto o = add(root, 100, 100, 40, 20);
    o->SetPivot(0.5f, 0.5f);
    // The pivot is half of 40 by 20, local (20, 10), so it sits at (100 + 20, 100 + 10) before any
    // turn and must stay there afterwards.
    const Vector2 centre = o->LocalToRoot({20, 10});
    EXPECT_TRUE(Near(centre, {120, 110}));
    o->SetRotation(90);
    // Scale works along the local axes before the turn: a point 10 to the right of the pivot is
    // carried 10 * 3 = 30 away and ends up below it, at y 110 + 30 = 140.
    o->SetScale(3, 2);
    EXPECT_TRUE(Near(o->LocalToRoot({20, 10}), centre));
    // Clockwise on screen: the local x axis now points down.
    EXPECT_TRUE(Near(o->LocalToRoot({30, 10}), {120, 140}));

    auto a = add(root, 100, 100, 40, 20);
    a->SetPivot(0.5f, 1, true);
    // With the pivot as anchor, x and y place the pivot instead of the corner: (0.5, 1) of 40 by
    // 20 is local (20, 20), so the corner lies at (80, 80).
    EXPECT_TRUE(Near(a->LocalToRoot({20, 20}), {100, 100}));
    EXPECT_TRUE(Near(a->LocalToRoot({0, 0}), {80, 80}));

    const auto rect = o->TransformRect({0, 0, 40, 20}, nullptr);
    EXPECT_NEAR(rect.width, 40, 1e-3);  // 20 high, scaled by 2, turned on its side
    EXPECT_NEAR(rect.height, 120, 1e-3);
    EXPECT_TRUE(Near({rect.x + rect.width / 2, rect.y + rect.height / 2}, centre));
}

TEST_F(ObjectTest, ChildrenKeepTheirOrderAndMoveBetweenParents) {
    auto a = add(root, 0, 0, 10, 10);
    auto b = add(root, 0, 0, 10, 10);
    auto x = add<ui::Graph>(a, 0, 0, 1, 1);
    auto y = add<ui::Graph>(a, 0, 0, 1, 1);
    auto z = std::make_shared<ui::TextField>();
    x->SetName("x");
    y->SetName("y");
    z->SetName("z");
    a->AddChildAt(z, 0);
    EXPECT_EQ(a->GetChildAt(0), z);
    EXPECT_EQ(a->GetChild("y"), y);
    EXPECT_EQ(a->GetChildIndex(x.get()), 1);
    // An index past the end is cut to the last place: z, x, y becomes x, y, z.
    a->SetChildIndex(z, 99);
    EXPECT_EQ(a->GetChildIndex(z.get()), 2);
    EXPECT_EQ(a->GetChildAt(3), nullptr);

    b->AddChild(x);  // moves
    EXPECT_EQ(x->Parent(), b);
    EXPECT_EQ(a->NumChildren(), 2);
    // The display tree has to follow the object tree, or x would still be drawn under a.
    EXPECT_TRUE(x->Display().GetTransform()->Parent() == b->Display().GetTransform());

    // No cycles, no self, nothing disposed.
    EXPECT_EQ(a->AddChild(root), nullptr);
    EXPECT_EQ(a->AddChild(a), nullptr);
    auto gone = std::make_shared<ui::Graph>();
    gone->Dispose();
    EXPECT_EQ(a->AddChild(gone), nullptr);
    // The refused adds changed nothing: a, which could not take in its own ancestor, is still the
    // first child of root.
    EXPECT_EQ(root->GetChildIndex(a.get()), 0);

    a->RemoveChildren();
    EXPECT_EQ(a->NumChildren(), 0);
    EXPECT_EQ(y->Parent(), nullptr);
    EXPECT_FALSE(y->OnStage());
}

TEST_F(ObjectTest, StageEventsFollowTheSubtree) {
    auto panel = std::make_shared<Component>();
    auto leaf = add<ui::Image>(panel, 0, 0, 1, 1);
    std::vector<std::string> journal;
    for (auto& [o, tag] : {std::pair<std::shared_ptr<Object>, std::string>{panel, "panel"}, {leaf, "leaf"}}) {
        o->OnAddedToStage().Add([&, tag](ui::EventContext&) { journal.push_back(tag + "+"); });
        o->OnRemovedFromStage().Add([&, tag](ui::EventContext&) { journal.push_back(tag + "-"); });
    }
    EXPECT_FALSE(leaf->OnStage());
    root->AddChild(panel);
    EXPECT_TRUE(leaf->OnStage());
    root->RemoveChild(panel);
    panel->RemoveChild(leaf);
    root->AddChild(panel);
    // A parent reports before its child in both directions. The leaf is taken out after the panel
    // has already left the stage, so it gets no second leaf-, and the panel then returns alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"panel+", "leaf+", "panel-", "leaf-", "panel+"}));
    // Off the stage, a display object draws nothing: it waits under the stage's inactive holder.
    EXPECT_FALSE(leaf->Display().GetSceneObject()->ActiveInHierarchy());
    EXPECT_TRUE(panel->Display().GetSceneObject()->ActiveInHierarchy());
    panel->RemoveEventListeners();  // the journal goes with this scope
}

TEST_F(ObjectTest, DisposeIsIdempotentAndLeavesADeadObjectHarmless) {
    auto panel = add(root, 0, 0, 10, 10);
    auto leaf = add<ui::Image>(panel, 0, 0, 1, 1);
    auto skeleton = engine::SceneObject::Create("skeleton");
    skeleton->GetTransform()->SetParent(leaf->Display().GetTransform(), false);
    std::vector<const Object*> hooked;
    // The hook is registered for objects in general, not for one of them, and holds hooked by
    // reference, so it has to be removed before that vector goes out of scope.
    const int hook = Object::AddDisposeHook([&](Object& o) { hooked.push_back(&o); });
    int removed = 0;
    leaf->OnRemovedFromStage().Add([&](ui::EventContext&) { ++removed; });

    // Despite the two calls, each object reaches the hook once, the child ahead of its parent, and
    // the leaf hears once that it left the stage.
    panel->Dispose();
    panel->Dispose();
    Object::RemoveDisposeHook(hook);
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(panel->IsDisposed());
    EXPECT_TRUE(leaf->IsDisposed());
    EXPECT_EQ(root->NumChildren(), 0);
    EXPECT_EQ(hooked, (std::vector<const Object*>{leaf.get(), panel.get()}));
    EXPECT_FALSE(skeleton.Alive());  // went with its display object
    EXPECT_FALSE(leaf->Display().GetSceneObject().Alive());

    // Setters on a disposed object are ignored: X and Visible keep the values they had, and the
    // disposed panel takes no new child.
    leaf->SetXY(5, 5);
    leaf->SetSize(3, 3);
    leaf->SetColor({1, 0, 0, 1});
    leaf->SetVisible(false);
    EXPECT_EQ(leaf->X(), 0);
    EXPECT_TRUE(leaf->Visible());
    EXPECT_EQ(panel->AddChild(std::make_shared<ui::Graph>()), nullptr);
    (void)leaf->LocalToGlobal({1, 1});
}

TEST_F(ObjectTest, SetupReadsTheBaseFieldsAndSkipsWrongTypes) {
    auto o = std::make_shared<ui::TextField>();
    o->SetupBeforeAdd(nlohmann::json::parse(R"({
        "name": "title", "x": 10, "y": 20, "width": 300, "height": 40, "pivot": [0.5, 0.5], "anchor": true,
        "scale": [2, 3], "rotation": 45, "alpha": 3, "visible": false, "touchable": false, "grayed": true,
        "sortingOrder": 4, "data": "tag", "text": "你好", "color": [1, 0, 0], "font": "cjk", "fontSize": 30
    })"));
    EXPECT_EQ(o->Name(), "title");
    EXPECT_EQ(o->XY(), (Vector2{10, 20}));
    EXPECT_EQ(o->Width(), 300);
    EXPECT_TRUE(o->PivotAsAnchor());
    EXPECT_EQ(o->ScaleY(), 3);
    EXPECT_EQ(o->Rotation(), 45);
    EXPECT_EQ(o->Alpha(), 1);  // clamped
    EXPECT_FALSE(o->Visible());
    EXPECT_FALSE(o->Touchable());
    EXPECT_TRUE(o->Grayed());
    EXPECT_EQ(o->SortingOrder(), 4);
    // Data is a std::any, so a cast to anything but the std::string stored here would throw.
    EXPECT_EQ(std::any_cast<std::string>(o->Data()), "tag");
    EXPECT_EQ(o->Text(), "你好");
    EXPECT_EQ(o->Color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(o->FontSize(), 30);

    auto g = std::make_shared<ui::Graph>();
    // Each bad value is skipped by itself and leaves the default: text for a number, one pivot
    // part instead of two, and an order too large for a 32-bit int. The valid shape and colour
    // beside them still apply.
    g->SetupBeforeAdd(nlohmann::json::parse(
        R"({"x": "ten", "pivot": [1], "sortingOrder": 99999999999, "shape": "ellipse", "fillColor": [0, 1, 0, 0.5]})"));
    EXPECT_EQ(g->X(), 0);
    EXPECT_EQ(g->PivotX(), 0);
    EXPECT_EQ(g->SortingOrder(), 0);
    EXPECT_EQ(g->Type(), ui::ShapeType::Ellipse);
    EXPECT_EQ(g->Color(), (engine::Color{0, 1, 0, 0.5f}));
}

TEST_F(ObjectTest, KindsKeepTheirState) {
    auto image = std::make_shared<ui::Image>();
    image->SetFillMethod(ui::FillMethod::Radial360);
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->FillAmount(), 1);
    // A number outside the enumeration falls back to None rather than being stored.
    image->SetFillMethod(static_cast<ui::FillMethod>(42));
    EXPECT_EQ(image->GetFillMethod(), ui::FillMethod::None);
    auto graph = std::make_shared<ui::Graph>();
    graph->DrawRect(30, 40, 2, engine::Color::Black(), {0, 0, 1, 1});
    EXPECT_EQ(graph->Type(), ui::ShapeType::Rect);
    EXPECT_EQ(graph->Width(), 30);
    graph->Clear();
    EXPECT_EQ(graph->Type(), ui::ShapeType::None);
    auto text = std::make_shared<ui::TextField>();
    // Zero is raised to the smallest accepted size, 1.
    text->SetFontSize(0);
    EXPECT_EQ(text->FontSize(), 1);
    // Alpha multiplies down the tree.
    auto panel = add(root, 0, 0, 1, 1);
    panel->SetAlpha(0.5f);
    panel->AddChild(image);
    image->SetAlpha(0.5f);
    // The panel's 0.5 times the image's own 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(image->ComputedAlpha(), 0.25f);
}

}  // namespace
}  // namespace uitest

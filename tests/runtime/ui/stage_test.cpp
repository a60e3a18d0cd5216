/*
 * Drives the UI stage with injected touches and frame steps, then checks what listeners, renderers
 * and scene objects recorded. Points are written in root design pixels with y down. Multiplied by
 * Scale they become stage points, which hit tests take directly, while injected input takes screen
 * points with y up. Injection only queues a touch, so a step has to run before its effects can be
 * checked. Paint order and painted textures are likewise brought up to date by a step, which is
 * why those tests step before reading them.
 */
#include <string>

#include "runtime/engine/collider_2d.h"
#include "runtime/engine/rasterizer.h"
#include "runtime/engine/sprite_renderer.h"
#include "runtime/engine/texture.h"
#include "runtime/engine/transform.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/image.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace uitest {
namespace {

using engine::Vector2;
using ui::Component;
using ui::EventContext;
using ui::Object;

class StageTest : public UiTest {
protected:
    ui::Stage& stage() { return ui::Stage::Instance(); }
    // A screen point (y up) over a root point (design pixels, y down).
    static Vector2 screenAt(Vector2 rootPoint) { return ui::Stage::StageToScreen(rootPoint * Scale); }

    // Queues a press and release at one root point and runs a step, so the listeners have fired
    // when it returns. A test that looks at the state before dispatch has to call the stage's own
    // Click instead.
    void click(Vector2 rootPoint) {
        stage().Click(screenAt(rootPoint));
        step();
    }
};

TEST_F(StageTest, HitTestFindsTheTopmostVisibleTouchableObject) {
    auto back = add(root, 0, 0, 200, 200);
    auto front = add(root, 50, 50, 100, 100);
    auto inner = add<ui::Image>(front, 10, 10, 20, 20);
    // On both axes the boxes cover 0 to 200, 50 to 150 and 60 to 80, since the image's 10 counts
    // from its parent's 50. So 65 lies in all three, 55 in two and 10 in the back one alone.
    auto hit = [&](Vector2 p) { return stage().HitTest(p * Scale); };
    EXPECT_EQ(hit({65, 65}), inner);
    EXPECT_EQ(hit({55, 55}), front);
    EXPECT_EQ(hit({10, 10}), back);
    EXPECT_EQ(hit({300, 300}), nullptr);  // the root itself takes nothing
    // A sorting order puts the back one on top.
    back->SetSortingOrder(1);
    // The sorting order outranks child order for whole subtrees: the image inside front is covered
    // along with front.
    EXPECT_EQ(hit({65, 65}), back);
    back->SetSortingOrder(0);
    // Invisible or untouchable objects and everything below them are skipped.
    front->SetVisible(false);
    EXPECT_EQ(hit({65, 65}), back);
    front->SetVisible(true);
    front->SetTouchable(false);
    EXPECT_EQ(hit({65, 65}), back);
    front->SetTouchable(true);
    // A component that is not opaque lets touches through where no child is.
    front->SetOpaque(false);
    EXPECT_EQ(hit({55, 55}), back);
    EXPECT_EQ(hit({65, 65}), inner);
    // Rotated and scaled objects are hit where they are drawn.
    inner->SetPivot(0.5f, 0.5f);
    inner->SetScale(3, 1);
    // Scaling by 3 about the centre widens the 20-pixel image by 20 on each side. The point at x
    // 81 is just past the unscaled right edge at 80, so it hits only if the test undoes the scale.
    EXPECT_EQ(hit({81, 65}), inner);
}

TEST_F(StageTest, EventsBubbleWithCaptureFirstAndStopWhenAsked) {
    auto panel = add(root, 0, 0, 300, 300);
    auto button = add(panel, 10, 10, 100, 50);
    std::vector<std::string> journal;
    // The tag is copied into the listener because the parameter is gone once note returns. The
    // journal is shared by reference and outlives the dispatches.
    auto note = [&](std::string tag) { return [&, tag](EventContext& c) { journal.push_back(tag + ":" + c.Type()); }; };
    root->OnClick().AddCapture(note("root capture"));
    root->OnClick().Add(note("root"));
    panel->OnClick().Add(note("panel"));
    button->OnClick().Add(note("button"));
    button->OnTouchBegin().Add(note("button"));
    button->OnTouchEnd().Add(note("button"));
    stage().Listener(ui::EventType::Click).Add(note("stage"));

    stage().Click(screenAt({20, 20}));
    EXPECT_TRUE(journal.empty());  // injected input waits for the frame
    step();
    // Capture runs from the root down before the target hears the click, then bubbling climbs from
    // button to panel, root and finally the stage. The touch events show up once each because only
    // the button listens for them.
    EXPECT_EQ(journal, (std::vector<std::string>{"button:onTouchBegin", "button:onTouchEnd", "root capture:onClick",
                                                 "button:onClick", "panel:onClick", "root:onClick", "stage:onClick"}));
    journal.clear();
    // The panel's earlier listener still logs, since stopping affects the objects further up: root
    // and stage drop out of the journal. The returned token is what Remove needs to take this
    // listener off again.
    const int token = panel->OnClick().Add([](EventContext& c) { c.StopPropagation(); });
    click({20, 20});
    EXPECT_EQ(journal, (std::vector<std::string>{"button:onTouchBegin", "button:onTouchEnd", "root capture:onClick",
                                                 "button:onClick", "panel:onClick"}));
    journal.clear();
    panel->OnClick().Remove(token);
    // A touch that misses every object goes to the stage.
    click({500, 900});
    EXPECT_EQ(journal, (std::vector<std::string>{"stage:onClick"}));
}

TEST_F(StageTest, InputEventsCarryStagePointsAndClicksGoToTheCommonAncestor) {
    auto panel = add(root, 0, 0, 300, 300);
    auto a = add(panel, 0, 0, 100, 100);
    auto b = add(panel, 150, 0, 100, 100);
    std::vector<std::string> clicks;
    ui::InputEvent seen;
    for (auto& [o, tag] : {std::pair<std::shared_ptr<Object>, std::string>{panel, "panel"}, {a, "a"}, {b, "b"}})
        o->OnClick().Add([&, tag](EventContext& c) {
            // A click on a child also bubbles through the panel's listener. Comparing sender with
            // initiator keeps just the object the click was aimed at, so one click adds one tag.
            if (c.Sender() == c.Initiator()) clicks.push_back(tag);
            seen = *c.GetInputEvent();
        });
    // The touch goes down on a and comes up on b, at x 200 within 150 to 250. Neither sibling saw
    // both halves, so the click goes to the panel that holds them. The end takes no point of its
    // own and uses the last move, which is the position checked below.
    stage().BeginTouch(3, screenAt({50, 50}));
    stage().MoveTouch(3, screenAt({200, 50}));
    stage().EndTouch(3);
    step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"panel"}));
    EXPECT_EQ(seen.touchId, 3);
    EXPECT_TRUE(Near(seen.Position(), Vector2{200, 50} * Scale));
    clicks.clear();
    click({60, 60});
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(stage().TouchTarget() == a);
    EXPECT_FALSE(stage().TouchScreen());
}

TEST_F(StageTest, CapturedTouchesFollowTheFingerOutside) {
    auto handle = add(root, 0, 0, 50, 50);
    int moves = 0, ends = 0;
    // Capture is asked for while the begin event is being handled. Without it the move to (400,
    // 400) would miss the 50-pixel handle, and the count would be 1 instead of 2.
    handle->OnTouchBegin().Add([](EventContext& c) { c.CaptureTouch(); });
    handle->OnTouchMove().Add([&](EventContext&) { ++moves; });
    handle->OnTouchEnd().Add([&](EventContext&) { ++ends; });
    stage().BeginTouch(0, screenAt({10, 10}));
    step();
    stage().MoveTouch(0, screenAt({400, 400}));
    step();
    stage().MoveTouch(0, screenAt({20, 20}));  // back inside: reached once, by bubbling
    step();
    stage().EndTouch(0);
    step();
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(ends, 1);
}

TEST_F(StageTest, TheRootCanRefuseTouchesWhileAPanelOnTheStageTakesThem) {
    auto game = add(root, 0, 0, 600, 1000);
    auto loading = std::make_shared<Component>();
    loading->SetSize(600, 1000);
    // This component sits on the stage beside the root, not under it, so it needs the scale itself
    // to cover the same design-pixel area.
    loading->SetScale(Scale, Scale);
    loading->SetSortingOrder(2147483646);
    stage().AddChild(loading);
    int gameClicks = 0, loadingClicks = 0;
    game->OnClick().Add([&](EventContext&) { ++gameClicks; });
    loading->OnClick().Add([&](EventContext&) { ++loadingClicks; });
    click({10, 10});
    EXPECT_EQ(loadingClicks, 1);  // on top of the root
    loading->SetTouchable(false);
    click({10, 10});
    EXPECT_EQ(gameClicks, 1);
    loading->SetTouchable(true);
    loading->SetVisible(false);
    root->SetTouchable(false);
    // With the panel hidden and the root refusing touches, the click finds no taker and both
    // counts stay put. The next click shows that the root's refusal does not extend to its
    // siblings on the stage.
    click({10, 10});
    EXPECT_EQ(gameClicks, 1);
    loading->SetVisible(true);
    click({10, 10});
    EXPECT_EQ(loadingClicks, 2);
    root->SetTouchable(true);
    // Disposing a handler's own target mid-event is harmless.
    game->OnTouchBegin().Add([&](EventContext&) { game->Dispose(); });
    loading->SetVisible(false);
    // The begin listener disposes the game object before the same touch ends, so no click is
    // delivered and the count stays at 1. The local pointer still holds the object, which lets the
    // disposal be checked.
    click({10, 10});
    EXPECT_TRUE(game->IsDisposed());
    EXPECT_EQ(gameClicks, 1);
}

// Counts the pointer events its collider gets.
class Tapped : public engine::Behaviour, public engine::PointerHandler {
public:
    // Kept as an ordered list, so a test can check the sequence as well as the number of events.
    std::vector<std::string> journal;
    void OnPointerDown(const Event&) override { journal.push_back("down"); }
    void OnPointerDrag(const Event&) override { journal.push_back("drag"); }
    void OnPointerUp(const Event&) override { journal.push_back("up"); }
};

TEST_F(StageTest, TouchesOnTheUiDoNotReachTheSceneBelow) {
    auto camera = engine::SceneObject::Create("Main Camera");
    camera->GetTransform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->SetOrthographic(true);
    auto board = engine::SceneObject::Create("board");
    // The board has to lie under both points used here, (150, 150) and (400, 600); otherwise an
    // empty journal would prove nothing about the UI shielding it.
    board->AddComponent<engine::BoxCollider2D>()->SetSize({100, 100});
    auto tapped = board->AddComponent<Tapped>();
    auto button = add<ui::Graph>(root, 100, 100, 200, 100);
    int clicks = 0;
    button->OnClick().Add([&](EventContext&) { ++clicks; });

    click({150, 150});  // on the button: the UI's alone
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(tapped->journal.empty());
    // Who owns a touch is settled when it begins. This one starts on the button and stays with the
    // UI until it ends, even where no UI object lies beneath it.
    stage().BeginTouch(0, screenAt({150, 150}));
    step();
    stage().MoveTouch(0, screenAt({400, 600}));  // dragged off the button, still not the scene's
    step();
    stage().EndTouch(0);
    step();
    EXPECT_TRUE(tapped->journal.empty());

    click({400, 600});  // on no UI object: the scene's
    EXPECT_EQ(tapped->journal, (std::vector<std::string>{"down", "up"}));
    button->SetTouchable(false);  // nor on one that takes no touches
    click({150, 150});
    // Two entries from the click beside the button plus a second down and up, now that the button
    // lets the touch through.
    EXPECT_EQ(tapped->journal.size(), 4u);
    EXPECT_EQ(clicks, 1);
}

TEST_F(StageTest, RenderersGetPaintOrderOnlyWhenTheTreeChanged) {
    auto a = add(root, 0, 0, 10, 10);
    auto b = add(root, 0, 0, 10, 10);
    auto a1 = add<ui::Image>(a, 0, 0, 1, 1);
    auto ra = a->Display().GetSceneObject()->AddComponent<engine::SpriteRenderer>();
    auto ra1 = a1->Display().GetSceneObject()->AddComponent<engine::SpriteRenderer>();
    auto rb = b->Display().GetSceneObject()->AddComponent<engine::SpriteRenderer>();
    // An engine object under a display object is painted with it, before its UI children.
    auto effect = engine::SceneObject::Create("effect");
    effect->GetTransform()->SetParent(a->Display().GetTransform(), false);
    auto re = effect->AddComponent<engine::SpriteRenderer>();
    step();
    EXPECT_LT(ra->SortingOrder(), re->SortingOrder());
    EXPECT_LT(re->SortingOrder(), ra1->SortingOrder());
    EXPECT_LT(ra1->SortingOrder(), rb->SortingOrder());
    // The baseline is taken after the first step, which has already spent a pass on the newly
    // built tree. From here each change should cost exactly one more pass.
    const int passes = stage().PaintOrderPasses();
    step(5);
    EXPECT_EQ(stage().PaintOrderPasses(), passes);  // nothing changed, nothing walked
    a->SetSortingOrder(5);
    step();
    EXPECT_EQ(stage().PaintOrderPasses(), passes + 1);
    EXPECT_LT(rb->SortingOrder(), ra->SortingOrder());
    root->SetChildIndex(b, 0);
    step();
    EXPECT_EQ(stage().PaintOrderPasses(), passes + 2);
}

TEST_F(StageTest, PaintingModeRendersTheSubtreeIntoATextureEveryFrame) {
    auto node = add(root, 100, 100, 40, 20);
    auto texture = engine::Object::Make<engine::Texture2D>(1, 1);
    texture->SetPixel(0, 0, {255, 0, 0, 255});
    // One texel at 0.1 pixels per unit spans 10 units, and the pivot at the top left makes the
    // square hang right and down from the image's origin.
    auto sprite = engine::Sprite::Create(texture, {0, 0, 1, 1}, {0, 1}, 0.1f);  // 10 x 10 units
    auto inner = add<ui::Image>(node, 0, 0, 10, 10);
    inner->Display().GetSceneObject()->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    int paints = 0;
    node->Display().OnPaint().Add([&](EventContext&) { ++paints; });
    // Painting mode is entered twice under different ids, yet the two steps below give two paints:
    // one a frame, not one for each id. The mode lasts until both ids have left.
    node->Display().EnterPaintingMode(2048, {10, 10, 10, 10});
    node->Display().EnterPaintingMode(1, {10, 10, 10, 10});
    step(2);
    EXPECT_EQ(paints, 2);
    const auto painted = node->Display().PaintingTexture();
    ASSERT_TRUE(painted && painted->NativeTexture());
    const auto& pixels = painted->NativeTexture();
    // The node's 40 by 20 plus a margin of 10 on each side gives 60 by 40.
    EXPECT_EQ(pixels->Width(), 60);
    EXPECT_EQ(pixels->Height(), 40);
    // The red square sits at the top-left corner, inside the margin; texture row 0 is the bottom.
    EXPECT_EQ(pixels->Texel(15, 40 - 15).r, 255);
    // The square fills 10 to 20 from the left and top. So 15 is inside it, 5 is in the margin, and
    // 25 is past the square but still within the node; the last two must stay transparent.
    EXPECT_EQ(pixels->Texel(5, 40 - 5).a, 0);
    EXPECT_EQ(pixels->Texel(25, 40 - 15).a, 0);
    node->Display().LeavePaintingMode(2048);
    EXPECT_TRUE(node->Display().PaintingMode());
    node->Display().LeavePaintingMode(1);
    EXPECT_FALSE(node->Display().PaintingMode());
    // Leaving the last id disposes the texture, so its pixels have to be read before this point.
    EXPECT_TRUE(painted->IsDisposed());
    EXPECT_EQ(node->Display().PaintingTexture(), nullptr);
    step();
    EXPECT_EQ(paints, 2);
}

}  // namespace
}  // namespace uitest

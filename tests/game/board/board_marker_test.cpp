#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/board/board.h"
#include "game/board/board_authored_types.h"
#include "game/board/bubble.h"
#include "game/board/debug_grid_name.h"
#include "game/board/grid_selector.h"
#include "runtime/engine/camera.h"
#include "runtime/engine/font.h"
#include "runtime/engine/mesh_renderer.h"
#include "runtime/engine/render_texture.h"
#include "runtime/engine/screen.h"
#include "runtime/engine/text_mesh.h"
#include "runtime/engine/time.h"
#include "tests/game/board/board_content_fixture.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/engine/font_fixture.h"

namespace {

using boardtest::Expect;

// A picture of `size` texels whose colour at (x, y) from the centre, in texels, `paint` gives.
std::string Picture(int size, const std::function<engine::Color8(float, float)>& paint) {
    std::vector<engine::Color8> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) pixels.push_back(paint(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f));
    auto bytes = imagetest::EncodePng(size, size, pixels);
    return {bytes.begin(), bytes.end()};
}

// A clip scaling the child `path` in x and y from `from` to `to` over `length`, with its events.
std::string ScaleClip(const char* wrap, const char* path, float length, float from, float to, const std::string& events = "") {
    std::string curves;
    for (const char* channel : {"LocalScaleX", "LocalScaleY"})
        curves += std::string(curves.empty() ? "" : ", ") + R"({"path": ")" + path + R"(", "channel": ")" + channel +
                  R"(", "keys": [[0, )" + std::to_string(from) + "], [" + std::to_string(length) + ", " +
                  std::to_string(to) + "]]}";
    return std::string(R"({"wrap": ")") + wrap + R"(", "curves": [)" + curves + R"(], "events": [)" + events + "]}";
}

// Board content with a bubble, a grid selector, a debug label and a board with its background.
class BoardMarkerTest : public boardtest::BoardContentTest {
protected:
    void SetUp() override {
        Game::RegisterBoardMarkerAuthoredTypes();
        BoardContentTest::SetUp();
    }
    void TearDown() override {
        engine::Screen::SetSize(750, 1500);
        BoardContentTest::TearDown();
    }
    void AddContent() override {
        BoardContentTest::AddContent();
        // A pale blue bubble with a brighter rim; square frames, white and gray.
        Add("Pictures/bubble.png", Picture(64, [](float x, float y) {
                const float r = std::sqrt(x * x + y * y);
                if (r > 31) return engine::Color8{0, 0, 0, 0};
                return r > 27 ? engine::Color8{200, 235, 255, 230} : engine::Color8{150, 210, 255, 80};
            }));
        auto frame = [](std::uint8_t grey) {
            return Picture(110, [grey](float x, float y) {
                const bool edge = std::fabs(x) > 49 || std::fabs(y) > 49;
                return edge ? engine::Color8{grey, grey, grey, 255} : engine::Color8{0, 0, 0, 0};
            });
        };
        Add("Pictures/frame_white.png", frame(250));
        Add("Pictures/frame_gray.png", frame(120));
        Add("Clips/bubble_break.anim", ScaleClip("Once", "Shell", 0.5f, 1, 1.8f));
        Add("Selector/show.anim", ScaleClip("Once", "Frame", 0.25f, 1.3f, 1, R"({"time": 0.25, "operation": "OnShowEnd"})"));
        Add("Selector/idle.anim", ScaleClip("Loop", "Frame", 1, 1, 1));
        // The shell starts small in the template: the wrap shows the break's first pose instead.
        Add("Board/bubble.template", R"({"objects": [{"name": "Bubble", "components": [
              {"id": "anim", "type": "LegacyAnimation", "fields": {"Clip": {"asset": "Clips/bubble_break.anim"}}},
              {"type": "Bubble", "fields": {"Anim": {"ref": "anim"}}}],
            "children": [{"name": "Shell", "transform": {"scale": [0.3, 0.3, 1]}, "components": [
              {"type": "SpriteRenderer", "fields": {"SortingLayer": "GridIcon", "SortingOrder": 5,
                                                    "Sprite": {"asset": "Pictures/bubble.png"}}}]}]}]})");
        Add("Board/bubble_bare.template", R"({"objects": [{"name": "Bubble", "components": [{"type": "Bubble"}]}]})");
        Add("Board/selector.template", R"({"objects": [{"name": "Selector", "active": false, "components": [
              {"id": "anim", "type": "LegacyAnimation", "fields": {"Clips": [{"asset": "Selector/show.anim"},
                                                                            {"asset": "Selector/idle.anim"}]}},
              {"type": "GridSelector", "fields": {"Animation": {"ref": "anim"}, "IconWhite": {"ref": "white"},
                                                  "IconGray": {"ref": "gray"}}}],
            "children": [{"name": "Frame", "children": [
              {"id": "white", "name": "White", "components": [{"type": "SpriteRenderer",
                "fields": {"Sprite": {"asset": "Pictures/frame_white.png"}}}]},
              {"id": "gray", "name": "Gray", "components": [{"type": "SpriteRenderer",
                "fields": {"Sprite": {"asset": "Pictures/frame_gray.png"}}}]}]}]}]})");
        Add("Board/label.template", R"({"objects": [{"name": "Label", "components": [
              {"id": "text", "type": "TextMesh", "fields": {"CharacterSize": 0.12, "Anchor": 4, "Color": "#FFE040"}},
              {"type": "MeshRenderer"}, {"type": "DebugGridName", "fields": {"Text": {"ref": "text"}}}]}]})");
        Add("Board/label_bare.template", R"({"objects": [{"name": "Label", "components": [{"type": "DebugGridName"}]}]})");
        Add("Board/board.template", R"({"objects": [{"name": "Board", "components": [
              {"type": "Board", "fields": {"bg": {"ref": "bg"}, "boardBg": {"ref": "boardBg"}}}],
            "children": [{"id": "bg", "name": "Bg"}, {"id": "boardBg", "name": "BoardBg", "components": [{"type": "BoardBg"}]}]}]})");
    }
    // The script's `name`: the object of the template at `address`, then its component `kind`.
    void Make(const std::string& name, const std::string& address, const std::string& kind) {
        Run("Host.Tovik.AssetManager.LoadTemplate('" + address + "');");
        Frame(2);
        Run("globalThis." + name + " = Host.Engine.Object.Instantiate(Host.Tovik.AssetManager.GetTemplate('" + address +
            "'), null).GetComponent(Host.Game." + kind + ");");
    }
    template <class T>
    engine::Ref<T> Global(const char* name) {
        return script::GetGlobal<engine::Ref<T>>(*env, name);
    }
    // Each call raises the host's error with that message into the script.
    void Raises(std::initializer_list<Expect> cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.expression);
            EXPECT_TRUE(Eval(c.expression).starts_with(std::string("!c# exception:") + c.expected + ",stack:"))
                << Eval(c.expression);
        }
    }
    static float Bob() { return -0.03f * std::sin(2 * engine::Time::TimeSinceStart()); }
    int Errors() const { return static_cast<int>(log->Count(engine::LogType::Error) + log->Count(engine::LogType::Exception)); }
};

TEST_F(BoardMarkerTest, ABubbledItemBobsWithItsBubbleUntilTheBreakEnds) {
    MakeItem("bread", "Items/sprite.template");
    Make("bubble", "Board/bubble.template", "Bubble");
    auto bread = Item<Game::MergeNode>("bread");
    auto bubble = Global<Game::Bubble>("bubble");
    auto icon = bread->IconTransform();
    auto shell = bubble->GetTransform()->Descendant("Shell");
    Run("bread.transform.localPosition = new Host.Engine.Vector3(-0.6, 0, 3);"
        "bubble.Init(bread, () => log.push('broken at ' + bread.IconRoot.localScale.x.toFixed(2)));");
    EXPECT_EQ(bread->IconRoot->LocalScale().x, 0.75f);
    EXPECT_EQ(bubble->GetTransform()->Parent(), bread->GetTransform());
    EXPECT_EQ(bubble->GetTransform()->LocalPosition().z, -0.5f);
    EXPECT_EQ(shell->LocalScale().x, 1) << "the break's first pose";

    // Bubble and icon bob together: down and up by 0.03 with a period of pi seconds, the bubble's
    // width breathing around 1.5.
    for (int frames : {1, 20, 47}) {
        Frames(frames);
        SCOPED_TRACE(engine::Time::TimeSinceStart());
        const float s = std::sin(2 * engine::Time::TimeSinceStart());
        const auto tf = bubble->GetTransform();
        EXPECT_NEAR(tf->LocalPosition().y, -0.03f * s, 1e-6f);
        EXPECT_EQ(tf->LocalPosition().z, -0.5f);
        EXPECT_NEAR(tf->LocalScale().x, 1.5f + 0.025f * s, 1e-6f);
        EXPECT_EQ(tf->LocalScale().y, 1.5f);
        EXPECT_EQ(tf->LocalScale().z, 1);
        EXPECT_NEAR(icon->LocalPosition().y, -0.03f * s, 1e-6f);
    }

    // The break: its clip plays and the icon grows back at once; after the clip's 0.5 s the icon
    // sits at rest and the script hears of it once.
    Run("bubble.Break();");
    EXPECT_TRUE(bubble->Anim->IsPlaying("bubble_break"));
    Seconds(0.25f);
    EXPECT_EQ(bread->IconRoot->LocalScale().x, 1) << "the 0.2 s return is over";
    EXPECT_GT(shell->LocalScale().x, 1.3f);
    EXPECT_EQ(Eval("log.join()"), "");
    Seconds(0.25f);
    EXPECT_EQ(Eval("log.join()"), "broken at 1.00");
    EXPECT_EQ(icon->LocalPosition().y, 0);
    EXPECT_FALSE(bubble->WrappedItem());

    // From then on the item is free: its icon is left where the game puts it, while the bubble
    // itself goes on bobbing until the pool takes it.
    icon->SetLocalPosition({0, 0.2f, 0});
    const float before = bubble->GetTransform()->LocalPosition().y;
    Frames(10);
    EXPECT_EQ(icon->LocalPosition().y, 0.2f);
    EXPECT_NE(bubble->GetTransform()->LocalPosition().y, before);
    EXPECT_NEAR(bubble->GetTransform()->LocalPosition().y, Bob(), 1e-6f);
    Seconds(1);
    EXPECT_EQ(Eval("log.join()"), "broken at 1.00") << "once";
    EXPECT_EQ(Errors(), 0);
}

TEST_F(BoardMarkerTest, ACleanedBubbleLeavesTheItemAndItsEndStillReachesTheScript) {
    MakeItem("bread", "Items/sprite.template");
    Make("bubble", "Board/bubble.template", "Bubble");
    auto bread = Item<Game::MergeNode>("bread");
    auto bubble = Global<Game::Bubble>("bubble");
    auto icon = bread->IconTransform();
    Run("bread.transform.localPosition = new Host.Engine.Vector3(1, 2, 3); bubble.Init(bread, null);");
    Frames(5);
    const auto world = bubble->GetTransform()->Position();
    // Cleaned during the break: detached where it stands, the icon no longer moved, and the end
    // still comes (a callback that was not given is skipped).
    Run("bubble.Break(); bubble.Clean();");
    EXPECT_TRUE(bubble->GetTransform()->Parent().IsNull());
    EXPECT_NEAR(bubble->GetTransform()->Position().x, world.x, 1e-5f);
    EXPECT_NEAR(bubble->GetTransform()->Position().y, world.y, 1e-5f);
    EXPECT_NEAR(bubble->GetTransform()->Position().z, world.z, 1e-5f);
    icon->SetLocalPosition({0, 0.1f, 0});
    Seconds(0.6f);
    EXPECT_EQ(icon->LocalPosition().y, 0.1f);

    // Cleaned mid-break and wrapped around another item at once: the old break's end leaves the new
    // wrap alone.
    MakeItem("cake", "Items/sprite.template");
    auto cake = Item<Game::MergeNode>("cake");
    Run("bubble.Init(bread, null); bubble.Break(); bubble.Clean(); bubble.Init(cake, () => log.push('cake'));");
    Seconds(0.6f);
    EXPECT_EQ(cake->IconRoot->LocalScale().x, 0.75f);
    EXPECT_EQ(bubble->WrappedItem(), cake);
    EXPECT_EQ(Eval("log.join()"), "");
    Run("bubble.Clean();");

    // Wrapped again, cleaned, and the item destroyed: the bubble bobs on with nothing to write to.
    Run("bubble.Init(bread, () => log.push('second')); bubble.Clean();");
    engine::Object::Destroy(bread->GetSceneObject());
    Frames(3);
    EXPECT_TRUE(bubble->IsAlive());
    EXPECT_NEAR(bubble->GetTransform()->LocalPosition().y, Bob(), 1e-6f);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(BoardMarkerTest, BubbleBindingsAndErrors) {
    MakeItem("bread", "Items/sprite.template");
    Make("bare", "Board/bubble_bare.template", "Bubble");
    Make("bubble", "Board/bubble.template", "Bubble");
    Check(*this, {{"bubble.Anim.name", "Bubble"}, {"typeof bubble.OnAnimEnd", "undefined"},
                  {"new Host.Game.Bubble(1, 2).Anim", "null"}});
    Raises({
        {"bubble.Break()", "Bubble Bubble wraps no item"},
        {"bare.Init(bread, null)", "Bubble Bubble has no Anim"},
        {"bubble.Init(null, null)", "Bubble Bubble was given no item"},
        {"new Host.Game.Bubble().Init(bread, null)", "the bubble belongs to no scene object"},
    });
    EXPECT_EQ(Item<Game::MergeNode>("bread")->IconRoot->LocalScale().x, 1) << "failed wraps change nothing";
}

TEST_F(BoardMarkerTest, TheSelectorShowsItsFrameReplaysOnlyWhenAskedAndThenIdles) {
    Make("selector", "Board/selector.template", "GridSelector");
    auto selector = Global<Game::GridSelector>("selector");
    auto& anim = *selector->Animation;
    auto show = [&] { return anim.FindState("show"); };
    Run("selector.Show(true, false);");
    EXPECT_TRUE(selector->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(selector->IconWhite->ActiveSelf());
    EXPECT_FALSE(selector->IconGray->ActiveSelf());
    ASSERT_TRUE(anim.IsPlaying("show"));
    EXPECT_EQ(show()->Time(), 0);
    EXPECT_NEAR(selector->GetTransform()->Descendant("Frame")->LocalScale().x, 1.3f, 1e-5f) << "posed at once";

    // While "show" plays: the icons change, the clip goes on unless a replay is asked for.
    Frames(6);
    const float time = show()->Time();
    EXPECT_GT(time, 0);
    Run("selector.Show(false, false);");
    EXPECT_EQ(show()->Time(), time);
    EXPECT_TRUE(selector->IconGray->ActiveSelf());
    EXPECT_FALSE(selector->IconWhite->ActiveSelf());
    Run("selector.Change(true);");
    EXPECT_TRUE(selector->IconWhite->ActiveSelf());
    EXPECT_FALSE(selector->IconGray->ActiveSelf());
    Run("selector.Show(false, true);");
    EXPECT_EQ(show()->Time(), 0);
    EXPECT_TRUE(selector->IconGray->ActiveSelf());

    // At its end "show" hands over to "idle"; showing again then replays "show".
    Seconds(0.3f);
    EXPECT_FALSE(anim.IsPlaying("show"));
    EXPECT_TRUE(anim.IsPlaying("idle"));
    Run("selector.Show(true, false);");
    EXPECT_TRUE(anim.IsPlaying("show"));
    EXPECT_FALSE(anim.IsPlaying("idle"));
    Run("selector.Hide();");
    EXPECT_FALSE(selector->GetSceneObject()->ActiveSelf());

    Run("globalThis.bare = new Host.Game.GridSelector(1, 2);");
    Check(*this, {{"selector.IconWhite.name + ' ' + selector.IconGray.name", "White Gray"},
                  {"bare.IconWhite === null && bare.Animation === null", "true"}});
    Raises({{"bare.Show(true, false)", "GridSelector  has no Animation"}});
    EXPECT_EQ(Errors(), 0);
}

TEST_F(BoardMarkerTest, TheDebugLabelShowsTwoLinesOfTwoCharactersAboveTheGrid) {
    Make("label", "Board/label.template", "DebugGridName");
    auto label = Global<Game::DebugGridName>("label");
    auto renderer = label->Text->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->SortingLayerName(), "Grid");
    EXPECT_EQ(renderer->SortingOrder(), 10);
    struct Case {
        const char* given;
        const char* shown;
    } cases[] = {{"12345", "12\n34"}, {"abc", "ab\nc"}, {"abcdef", "ab\ncd"}, {"1234", "12\n34"},
                 {"", ""}, {"7", "7"}, {"12", "12"}, {"格子名字啊", "格子\n名字"}, {"a格", "a格"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        script::SetGlobal(*env, "given", std::string(c.given));
        Run("label.SetText(given);");
        EXPECT_EQ(label->Text->Text(), c.shown);
    }
    // Without its text the label cannot be created; a script's call then names what is missing.
    Make("bare", "Board/label_bare.template", "DebugGridName");
    EXPECT_TRUE(log->Contains("DebugGridName Label has no Text"));
    Raises({{"bare.SetText('1')", "DebugGridName Label has no Text"}});
    Check(*this, {{"new Host.Game.DebugGridName().Text", "null"}});
}

TEST_F(BoardMarkerTest, TheBoardBackgroundCoversTheScreenOnEveryEnable) {
    struct Case {
        int width, height;
        float scale;
    } cases[] = {{1080, 2340, 1625.0f / 1624}, {1536, 2048, 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        Run("Host.Tovik.AssetManager.LoadTemplate('Board/board.template');");
        Frame(2);
        Run("globalThis.board = Host.Engine.Object.Instantiate(Host.Tovik.AssetManager.GetTemplate('Board/board.template'), null);");
        auto board = script::GetGlobal<engine::Ref<engine::SceneObject>>(*env, "board")->GetComponent<Game::Board>();
        ASSERT_TRUE(board);
        auto bg = board->GetTransform()->Descendant("BoardBg");
        EXPECT_NEAR(bg->LocalScale().x, c.scale, 1e-4f);
        EXPECT_NEAR(bg->LocalScale().y, c.scale, 1e-4f);
        EXPECT_EQ(bg->LocalScale().z, 1);
        EXPECT_EQ(board->bg->Name(), "Bg");
        EXPECT_EQ(board->boardBg, bg->GetSceneObject());
    }
    // Kept until the next enable, which fits the screen of then.
    auto bg = script::GetGlobal<engine::Ref<engine::SceneObject>>(*env, "board")->GetTransform()->Descendant("BoardBg");
    engine::Screen::SetSize(1080, 2340);
    Frames(2);
    EXPECT_NEAR(bg->LocalScale().x, 1.5f, 1e-4f);
    bg->GetSceneObject()->SetActive(false);
    bg->GetSceneObject()->SetActive(true);
    EXPECT_NEAR(bg->LocalScale().x, 1625.0f / 1624, 1e-4f);
    Check(*this, {{"typeof Host.Game.Board", "undefined"}, {"typeof Host.Game.BoardBg", "undefined"}});
}

// The board as a player sees it: a bubbled bread under the white frame of a selection that can
// merge, a cake under the gray one, and a cell's debug label above.
TEST_F(BoardMarkerTest, ABubbledItemAndTheSelectorsAsTheBoardShowsThem) {
    MakeItem("bread", "Items/sprite.template");
    MakeItem("cake", "Items/sprite.template");
    Make("bubble", "Board/bubble.template", "Bubble");
    Make("white", "Board/selector.template", "GridSelector");
    Make("gray", "Board/selector.template", "GridSelector");
    Make("label", "Board/label.template", "DebugGridName");
    Global<Game::DebugGridName>("label")->Text->SetFont(engine::Font::Create("Latin", enginetest::TestLatinFontBytes()));
    Run(R"(
        const at = (x, y, z) => new Host.Engine.Vector3(x, y, z);
        bread.SetIcon('Pictures/bread.png'); cake.SetIcon('Pictures/cake.png');
        bread.transform.localPosition = at(-0.6, 0, 3); cake.transform.localPosition = at(0.6, 0, 3);
        white.transform.localPosition = at(-0.6, 0, 4); gray.transform.localPosition = at(0.6, 0, 4);
        label.transform.localPosition = at(0.34, 0.3, 2);
        bubble.Init(bread, null);
        white.Show(true, false); gray.Show(false, false);
        label.SetText('12345');
    )");
    Seconds(0.5f);
    engine::Screen::SetSize(480, 240);
    auto object = engine::SceneObject::Create("Camera");
    object->GetTransform()->SetPosition({0, 0, -10});
    auto camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(0.75f);
    camera->SetBackgroundColor({0.12f, 0.12f, 0.14f, 1});
    camera->SetTargetTexture(engine::RenderTexture::Create({.width = 480, .height = 240}));
    camera->Render();
    enginetest::KeepCapture("board_bubble_selectors", 480, 240, camera->TargetTexture()->Pixels());
    auto at = [&](float x, float y) {
        const auto s = camera->WorldToScreenPoint({x, y, 0});
        return camera->TargetTexture()->Texel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const float bob = Global<Game::Bubble>("bubble")->GetTransform()->LocalPosition().y;
    const auto bread = at(-0.6f, bob), bubbleFill = at(-0.6f + 0.3f, bob), rim = at(-0.6f + 0.43f, bob);
    const auto whiteEdge = at(-0.6f - 0.52f, 0), grayEdge = at(0.6f + 0.52f, 0), cake = at(0.6f, -0.1f);
    EXPECT_GT(bread.r, 180) << "the icon shows through the bubble";
    EXPECT_GT(bubbleFill.b, bubbleFill.r + 20) << "the bubble's pale fill beside the shrunk icon";
    EXPECT_GT(rim.b, 180) << "its rim, 1.5 times the picture";
    EXPECT_GT(whiteEdge.g, 230);
    EXPECT_NEAR(grayEdge.g, 120, 8);
    EXPECT_GT(cake.b, 200);
    // The label's ink (yellow) in the cell's corner.
    int ink = 0;
    for (float x = 0.2f; x < 0.5f; x += 0.01f)
        for (float y = 0.15f; y < 0.45f; y += 0.01f)
            if (auto c = at(x, y); c.r > 200 && c.g > 180 && c.b < 120) ++ink;
    EXPECT_GT(ink, 10);
    EXPECT_EQ(Errors(), 0);
}

}  // namespace

#include <gtest/gtest.h>

#include "runtime/engine/log.h"
#include "runtime/engine/time.h"
#include "tests/game/board/overlay_fixture.h"

namespace {

using boardtest::Noting;
using Game::MergeCD;

using CooldownTest = boardtest::OverlayTest;

TEST_F(CooldownTest, AProducerCoolsDownFrameByFrameAsTheScriptSays) {
    auto cd = AddCooldown(item, "cd");
    Run("cd.SetCDActive(true);");
    EXPECT_TRUE(Active(cd->CD->GetSceneObject()));
    // The script's fraction goes to the bar unchanged and is drawn, clamped, in the next frame.
    struct Step {
        const char* fraction;
        float stored, drawn;
    } steps[] = {{"0", 0, 0}, {"0.25", 0.25f, 0.25f}, {"0.5", 0.5f, 0.5f}, {"1.5", 1.5f, 1}, {"-0.2", -0.2f, 0}, {"0.75", 0.75f, 0.75f}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.fraction);
        Run(std::string("cd.SetCD(") + s.fraction + ");");
        EXPECT_EQ(cd->CD->Bar->FillAmount(), s.stored);
        Frames(1);
        EXPECT_NEAR(Drawn(*cd), s.drawn, 1e-4f);
    }
    // The item's reset hides the bar and keeps its fraction; shown again it draws that fraction.
    Run("item.ResetNode();");
    EXPECT_FALSE(Active(cd->CD->GetSceneObject()));
    EXPECT_EQ(cd->CD->Bar->FillAmount(), 0.75f);
    Run("cd.SetCDActive(true);");
    Frames(1);
    EXPECT_NEAR(Drawn(*cd), 0.75f, 1e-4f);
    EXPECT_EQ(Eval("cd.CD === null"), "false");
    EXPECT_EQ(Eval("cd.MergeNode === item"), "true");
}

TEST_F(CooldownTest, OverlaysResetAfterTheItemInTheOrderTheyWereCreated) {
    std::vector<std::string> journal;
    auto note = [&](const char* tag) {
        return [&, tag](auto& o) {
            o.MergeNode = item;
            o.CD = MakeCD(item);
            o.journal = &journal;
            o.tag = tag;
            // By then the item's own steps are done: its loops are forgotten and its scales at rest.
            o.atReset = [&, tag] {
                journal.push_back(std::string(tag) + (item->AnimCtrl->States().empty() ? " after" : " before") +
                                  (item->IconRoot->LocalScale().x == 1 ? " rest" : " scaled"));
            };
        };
    };
    auto second = AddOverlay<Noting<MergeCD>>(item, "second", note("second"));
    auto first = AddOverlay<Noting<Game::BoxMergeCdProducer>>(item, "box", [&](auto& o) {
        note("box")(o);
        o.UnOpen = Child(item, "unopen", true);
    });
    Run("item.SetMergeTip(true); item.SetIconScale(1.4);");
    // Switching an overlay off and on again does not subscribe it twice.
    second->GetSceneObject()->SetActive(false);
    second->GetSceneObject()->SetActive(true);
    Run("item.ResetNode();");
    EXPECT_EQ(journal, (std::vector<std::string>{"second", "second after rest", "box", "box after rest"}));
    EXPECT_FALSE(Active(first->UnOpen));
    EXPECT_FALSE(Active(first->CD->GetSceneObject()));
}

TEST_F(CooldownTest, TheSubscriptionStaysWithTheFirstItemAndAScriptListReplacesIt) {
    std::vector<std::string> journal;
    auto cd = AddOverlay<Noting<MergeCD>>(item, "cd", [&](auto& o) {
        o.MergeNode = item;
        o.CD = MakeCD(item);
        o.journal = &journal;
        o.tag = "cd";
    });
    auto other = MakeProducer("other");
    Run("cd.MergeNode = other; other.ResetNode();");
    EXPECT_TRUE(journal.empty()) << "the new item's resets do not reach it";
    Run("item.ResetNode();");
    EXPECT_EQ(journal.size(), 1u) << "the first item's still do";
    Run("item.OnReset = () => log.push('script'); item.ResetNode();");
    EXPECT_EQ(journal.size(), 1u) << "the script's list dropped the overlay";
    EXPECT_EQ(Eval("log.join()"), "script");
}

TEST_F(CooldownTest, MissingReferencesFailWithErrorsThatNameThem) {
    engine::LogCapture captured;
    std::vector<std::string> journal;
    // No item view at creation: an error, and no subscription.
    auto lost = AddOverlay<Noting<MergeCD>>(item, "lost", [&](auto& o) {
        o.CD = MakeCD(item);
        o.journal = &journal;
    });
    EXPECT_TRUE(captured.Contains("has no MergeNode"));
    Run("item.ResetNode();");
    EXPECT_TRUE(journal.empty());
    // No bar holder, or a holder without bar: script calls fail with the reason.
    AddOverlay<MergeCD>(item, "bare", [&](MergeCD& o) { o.MergeNode = item; });
    auto holder = AddOverlay<Game::CDNode>(item, "holder", [](Game::CDNode&) {});
    EXPECT_TRUE(StartsWith(Eval("bare.SetCD(0.5)"), "!c# exception:MergeCD bare has no CD,stack:"));
    EXPECT_TRUE(StartsWith(Eval("bare.SetCDActive(true)"), "!c# exception:MergeCD bare has no CD,stack:"));
    Run("bare.CD = lost.CD; bare.SetCD(0.5);");  // a holder read from another overlay serves
    EXPECT_EQ(lost->CD->Bar->FillAmount(), 0.5f);
    EXPECT_TRUE(StartsWith(Eval("(globalThis.made = new Host.Game.MergeCD(), made.SetCDActive(true))"), "!c# exception:"));
    script::SetGlobal(*env, "holder", holder);
    Run("bare.CD = holder;");
    EXPECT_TRUE(StartsWith(Eval("bare.SetCD(0.3)"), "!c# exception:CDNode holder has no Bar"));
    // The reset of a box without its closed-box object hides the bar first, then fails.
    auto box = AddOverlay<Game::BoxMergeCdProducer>(item, "box", [&](Game::BoxMergeCdProducer& o) {
        o.MergeNode = item;
        o.CD = MakeCD(item);
    });
    Run("box.SetCDActive(true);");
    EXPECT_TRUE(StartsWith(Eval("item.ResetNode()"), "!c# exception:BoxMergeCdProducer box has no UnOpen"));
    EXPECT_FALSE(Active(box->CD->GetSceneObject()));
}

TEST_F(CooldownTest, BindingsOfTheCooldownKinds) {
    auto automatic = AddOverlay<Game::AutoMergeCdProducer>(item, "auto", [&](Game::AutoMergeCdProducer& o) {
        o.MergeNode = item;
        o.CD = MakeCD(item);
    });
    Check({
        {"typeof Host.Game.MergeCD", "function"},
        {"typeof Host.Game.BoxMergeCdProducer", "function"},
        {"typeof Host.Game.CDNode", "undefined"},
        {"typeof Host.Game.AutoMergeCdProducer", "undefined"},
        {"(auto.SetCDActive(true), auto.SetCD(0.4), auto.CD.Bar)", "undefined"},  // the holder shows no members
        {"new Host.Game.BoxMergeCdProducer(1, 2).UnOpen", "null"},
        {"typeof new Host.Game.BoxMergeCdProducer().SetCD", "function"},
    });
    EXPECT_EQ(automatic->CD->Bar->FillAmount(), 0.4f);
    EXPECT_TRUE(Active(automatic->CD->GetSceneObject()));
}

}  // namespace

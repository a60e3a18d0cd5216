/*
 * Runs the notice component against an HTTP server on the loopback interface and checks what its
 * panel shows. SetUp registers the request handler, loads a small UI package and builds the
 * object; a test then sets answers, calls Init and Show, and steps frames so the response can
 * reach the component. The handler waits on a condition variable, so the answer list, the release
 * limit and the closing flag are changed under the mutex it holds while reading them.
 */
#include "game/scene/notice.h"

#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/net/http_client.h"
#include "runtime/ui/button.h"
#include "runtime/ui/package.h"
#include "runtime/ui/root.h"
#include "runtime/ui/stage.h"
#include "runtime/ui/text_field.h"
#include "tests/runtime/net/loopback_server.h"

namespace {

using Game::Notice;

// The notice document on a loopback server: each request takes the next answer of the list (the
// last one stays), and an answer can be held back until released.
class NoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        server.server.Get("/notice", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            // The number is taken before the wait, so a held request keeps its place in the answer
            // list.
            const int index = requests++;
            // Indexes start at 0: with releasedUpTo at 1, request 0 passes and request 1 waits.
            // The closing flag lets every held request through, whatever the limit.
            released.wait(lock, [&] { return index < releasedUpTo || closing; });
            // The index is clamped to the last entry: with two answers, requests 0, 1 and 2 take
            // entries 0, 1 and 1. The list must not be empty, or at() throws.
            const auto& answer = answers.at(std::min<std::size_t>(index, answers.size() - 1));
            res.status = answer.first;
            res.set_content(answer.second, "application/json");
        });
        server.Start();
        const std::string d = R"({"name": "Notice", "id": "nt01", "items": [
            {"id": "b0", "name": "Button", "type": 1, "size": [100, 50], "extension": "button"},
            {"id": "c0", "name": "Notice", "type": 1, "size": [600, 400], "children": [
              {"kind": "text", "name": "txt_msg", "width": 500, "height": 300, "text": "before"},
              {"kind": "component", "name": "btn_close", "item": "b0"},
              {"kind": "component", "name": "btn_ok", "item": "b0", "x": 200}]}]})";
        ui::Package::AddPackage(std::span(reinterpret_cast<const std::uint8_t*>(d.data()), d.size()), "", {});
        MakeNotice();
    }
    // The notice on its object with its panel below it.
    void MakeNotice() {
        // The package and component names set below must match those in the JSON that SetUp loads,
        // both "Notice".
        object = engine::SceneObject::Create("Notice");
        notice = object->AddComponent<Notice>();
        auto panelObject = engine::SceneObject::Create("NoticeUI");
        panelObject->GetTransform()->SetParent(object->GetTransform());
        auto panel = panelObject->AddComponent<ui::UIPanel>();
        panel->PackageName = "Notice";
        panel->ComponentName = "Notice";
        notice->panel = panel;
        notice->ReleaseNoticeUrl = server.Url("/notice");
    }
    void TearDown() override {
        {
            // The flag is set and announced before the server stops, because a handler still
            // waiting for its release has nothing else to wake it.
            std::lock_guard lock(mutex);
            closing = true;
        }
        released.notify_all();
        server.Stop();
        ui::Package::RemoveAllPackages();
        engine::Player::Reset();
    }
    // Replaces the list but leaves the request count running, so the limit counts from the
    // fixture's first request. Waiting handlers are not notified here; that takes Release.
    void Answer(std::vector<std::pair<int, std::string>> list, int release = 1000) {
        std::lock_guard lock(mutex);
        answers = std::move(list);
        releasedUpTo = release;
    }
    // The limit is a total, not a number of further requests: Release(2) lets requests 0 and 1
    // through.
    void Release(int upTo) {
        {
            std::lock_guard lock(mutex);
            releasedUpTo = upTo;
        }
        released.notify_all();
    }
    // Frames, waiting for the socket between them.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Game time moves by a fixed sixtieth of a second per round, however long the wait for
            // the socket takes.
            engine::Player::Step(1.0f / 60.0f);
            net::HttpClient::Instance().WaitForActivity(5);
        }
    }
    std::shared_ptr<ui::Component> UI() const { return notice->panel->UI(); }
    std::string Message() const { return std::dynamic_pointer_cast<ui::TextField>(UI()->GetChild("txt_msg"))->Text(); }

    nettest::LoopbackServer server;
    std::mutex mutex;
    std::condition_variable released;
    std::vector<std::pair<int, std::string>> answers{{200, "{}"}};
    int requests = 0;
    int releasedUpTo = 1000;
    bool closing = false;
    engine::Ref<engine::SceneObject> object;
    engine::Ref<Notice> notice;
};

TEST_F(NoticeTest, InitPutsTheNoticeOnTopHiddenAndShowAppliesTheDocument) {
    struct Case {
        int status;
        std::string body;
        bool shown;
        std::string message;
    };
    const Case cases[] = {
        {200, R"({"enable": true, "content": "维护公告：今晚十点停机", "version": 3})", true, "维护公告：今晚十点停机"},
        {200, R"({"enable": false, "content": "never shown"})", false, "before"},
        {200, R"({"enable": true, "content": ""})", true, ""},
        {500, R"({"enable": true, "content": "error page"})", false, "before"},
        {200, "not json", false, "before"},
        {200, R"({"content": "no switch"})", false, "before"},
        {200, R"({"enable": "yes", "content": "text switch"})", false, "before"},
        {200, R"([true])", false, "before"},
        {200, R"({"enable": true, "content": 5})", true, "before"},  // shown already when only the text is wrong
    };
    // All rows share one notice, and each replaces the answer list with a single entry, which the
    // clamped index reaches whatever the request count is.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Answer({{c.status, c.body}});
        notice->Init();
        EXPECT_FALSE(UI()->Visible());
        EXPECT_EQ(UI()->SortingOrder(), Notice::SortingOrder);
        // A known text is put in after Init, so an untouched message can be told from one the
        // document applied, even an empty one.
        std::dynamic_pointer_cast<ui::TextField>(UI()->GetChild("txt_msg"))->SetText("before");
        const int before = requests;
        notice->Show();
        EXPECT_FALSE(UI()->Visible()) << "the answer comes on a later frame";
        Frames(30);
        EXPECT_EQ(requests, before + 1);
        EXPECT_EQ(UI()->Visible(), c.shown);
        EXPECT_EQ(Message(), c.message);
        UI()->SetVisible(false);
    }
}

TEST_F(NoticeTest, EitherButtonClosesTheNoticeWithItsObject) {
    for (const char* button : {"btn_close", "btn_ok"}) {
        SCOPED_TRACE(button);
        // Each round needs a new notice, since the click destroys the object of the round before.
        MakeNotice();
        notice->Init();
        // The component is held here because UI() goes through the notice, which is gone after the
        // click.
        auto ui = UI();
        std::dynamic_pointer_cast<ui::Button>(ui->GetChild(button))->FireClick();
        Frames(1);
        EXPECT_FALSE(object.Alive());
        EXPECT_TRUE(ui->IsDisposed());
    }
}

TEST_F(NoticeTest, AnAnswerAfterCloseDoesNothingAndTwoShowsEachApplyWhenTheyArrive) {
    // A limit of 0 holds both requests, so the test decides when each answer arrives.
    Answer({{200, R"({"enable": true, "content": "first"})"}, {200, R"({"enable": false, "content": "second"})"}}, 0);
    notice->Init();
    notice->Show();
    notice->Show();
    Frames(5);
    Release(1);
    Frames(30);
    EXPECT_TRUE(UI()->Visible());
    EXPECT_EQ(Message(), "first");
    Release(2);
    Frames(30);
    EXPECT_FALSE(UI()->Visible()) << "the last answer to arrive decides";

    // Two requests have been counted, so the next has index 2 and stays held under a limit of 2
    // until Release(3).
    Answer({{200, R"({"enable": true, "content": "late"})"}}, 2);
    notice->Show();
    auto ui = UI();
    notice->Close();
    Frames(1);
    Release(3);
    Frames(30);
    EXPECT_EQ(requests, 3);
    EXPECT_TRUE(ui->IsDisposed());
}

TEST_F(NoticeTest, ShowBeforeInitAndInitWithoutPanelAreNullReferenceErrors) {
    // SetUp builds the notice without calling Init, so this Show is the first call it gets.
    EXPECT_THROW(notice->Show(), engine::NullReferenceException);
    notice->panel = {};
    EXPECT_THROW(notice->Init(), engine::NullReferenceException);
}

}  // namespace

/*
 * Checks when a load handle is really given back. Dropping the last reference queues a request
 * with a due tick, updates advance the tick and release what is due, and a load or lookup before
 * then revives the request. Released requests go to a pool and may serve another load, so the
 * tests keep copies of handles to watch the old one. Finished requests are listed and dispatched
 * by an update, and several tests load or release from inside the handlers. The update tests use a
 * recording updater to check that a content update releases everything first, unless it is
 * refused.
 */
#include "assets/asset_manager.h"

#include <gtest/gtest.h>

#include "asset_fixture.h"
#include "runtime/engine/log.h"
#include "runtime/engine/texture.h"

namespace assets_test {
namespace {

using content::TextAsset;

using AssetReleaseTest = AssetTest;

// Updates after the last reference was given back until the load handle is released: between
// updates, or inside a completion handler (counted from the update that ran it).
TEST_F(AssetReleaseTest, DelayedReleaseCountsUpdates) {
    struct Case {
        std::int32_t delay;
        bool inHandler;
        int released;
    };
    // The update that runs the handler already counts as one: a delay of 600 leaves 599 more, and
    // a delay of 1 leaves none. Between updates a delay of 0 still takes 1 update, because the
    // queue is drained by updates and not by DecRef.
    const Case cases[] = {{600, false, 600}, {600, true, 599}, {1, false, 1}, {1, true, 0}, {0, false, 1}, {0, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << (c.inHandler ? " in a handler" : " between updates"));
        auto request = AssetManager::LoadAsset<TextAsset>("Scripts/a.js.txt");
        request->DelayReleaseTick = c.delay;
        auto handle = request->Handle;
        if (c.inHandler) request->AddCompleted([](const AssetRequestPtr& r) { r->DecRef(); });
        Frame();
        // In the cases expecting 0 updates the release has already happened inside this frame, so
        // the request may be back in the pool and no longer done; the dead handle is accepted
        // instead.
        ASSERT_TRUE(request->IsDone() || !handle.IsValid());
        if (!c.inHandler) request->DecRef();
        int updates = 0;
        // The bound lies above the longest delay of 600, so a handle that is never released fails
        // the comparison instead of hanging the test.
        while (handle.IsValid() && updates < 1000) {
            Frame();
            ++updates;
        }
        EXPECT_EQ(updates, c.released);
        EXPECT_EQ(AssetManager::QueuedCount(), 0);
        // The entry for the address stays in the table without requests, unlike after ReleaseAll,
        // where the lookup gives null.
        EXPECT_TRUE(AssetManager::FindEntry("Scripts/a.js.txt", true)->Empty());
    }
    EXPECT_EQ(AssetManager::PoolCount(), 1u) << "one request served every case";
}

TEST_F(AssetReleaseTest, LongDelaysDoNotWrapTheDueTick) {
    auto request = Loaded("Scripts/a.js.txt");
    request->DelayReleaseTick = INT32_MAX;
    request->DecRef();
    // The sum needs more than 32 bits: from tick 1 it is 2147483648, one above INT32_MAX. Wrapped
    // to a negative number, it would make the request due at the next update.
    EXPECT_EQ(request->ReleaseTick, AssetManager::CurrentTick() + INT32_MAX);
    Frame();
    EXPECT_TRUE(request->Handle.IsValid());
}

TEST_F(AssetReleaseTest, LoadTenFramesAfterTheLastDecRefRevivesTheRequest) {
    auto request = Loaded("Scripts/a.js.txt");
    auto handle = request->Handle;
    request->DecRef();
    // Ten updates fall short of the default delay, so the request is still queued here; the 700
    // further down go well past it.
    Frame(10);
    auto again = AssetManager::LoadAsset<TextAsset>("Scripts/a.js.txt");
    EXPECT_EQ(again, request);
    EXPECT_EQ(again->Handle, handle) << "no new load";
    EXPECT_EQ(again->RefCount(), 1);
    // The reference held by the queue is handed to the new holder and not added to, so the handle
    // stays at 1.
    EXPECT_EQ(HandleRefs(again), 1);
    EXPECT_EQ(AssetManager::QueuedCount(), 0);
    Frame(700);
    EXPECT_TRUE(handle.IsValid()) << "not released when its old due tick passed";
}

// Scripts reach AddRef and DecRef directly; an AddRef on a queued request does not revive it.
TEST_F(AssetReleaseTest, AddRefOnAQueuedRequestNeitherQueuesItTwiceNorLosesItToItsOldDueTick) {
    for (int framesBeforeAddRef : {0, 2}) {
        SCOPED_TRACE(testing::Message() << framesBeforeAddRef << " frames queued before the AddRef");
        auto request = Loaded("Scripts/a.js.txt");
        request->DelayReleaseTick = 5;
        auto handle = request->Handle;
        request->DecRef();
        Frame(framesBeforeAddRef);
        request->AddRef();
        Frame(1);
        request->DecRef();
        EXPECT_EQ(AssetManager::QueuedCount(), 1);
        EXPECT_EQ(HandleRefs(request), 1) << "the queue holds one reference";
        // With 2 frames queued first: DecRef at tick T sets T+5, and the second one at T+3 sets
        // T+8. These four updates reach T+7, beyond the old due tick, and the next one reaches
        // T+8. With 0 frames the due ticks are T+5 and T+6.
        Frame(4);
        EXPECT_TRUE(handle.IsValid()) << "due five frames after the last DecRef";
        Frame(1);
        EXPECT_FALSE(handle.IsValid());
        EXPECT_EQ(AssetManager::QueuedCount(), 0);
        EXPECT_TRUE(AssetManager::FindEntry("Scripts/a.js.txt", true)->Empty());
    }

    // Held past the old due tick: the holder's reference keeps it, and its DecRef queues it anew.
    auto request = Loaded("Scripts/a.js.txt");
    request->DelayReleaseTick = 3;
    auto handle = request->Handle;
    request->DecRef();
    request->AddRef();
    // Ten updates pass the old due tick of 3. The queue drops the request there without releasing
    // the load, because a holder has a reference again.
    Frame(10);
    EXPECT_EQ(request->RefCount(), 1);
    EXPECT_EQ(HandleRefs(request), 1);
    EXPECT_EQ(AssetManager::QueuedCount(), 0);
    EXPECT_EQ(request->Asset().As<content::TextAsset>()->Text(), "alpha");
    request->DecRef();
    EXPECT_EQ(AssetManager::QueuedCount(), 1);
    // The delay of 3 is counted anew from the second DecRef.
    Frame(3);
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(AssetReleaseTest, RequestsDueAtTheSameTickLeaveInTheSameUpdate) {
    auto a = Loaded("Scripts/a.js.txt");
    auto b = Loaded("Scripts/b.js.txt");
    a->DelayReleaseTick = b->DelayReleaseTick = 3;
    // No update runs between the two DecRef calls, so equal delays give equal due ticks.
    a->DecRef();
    b->DecRef();
    Frame(2);
    EXPECT_EQ(AssetManager::QueuedCount(), 2);
    Frame();
    EXPECT_EQ(AssetManager::QueuedCount(), 0);
    EXPECT_EQ(AssetManager::PoolCount(), 2u);
}

// A request pooled and reused for a new, still running load while its old life is still listed:
// nothing runs for it at that dispatch, its handlers run once the new load finishes.
TEST_F(AssetReleaseTest, ReusedRequestStillListedWaitsForItsNewLoad) {
    auto first = AssetManager::LoadAsset<TextAsset>("Scripts/a.js.txt");
    // Stepping the player alone finishes the load without a manager update, which is the gap
    // between being listed and being dispatched that this test needs.
    engine::Player::Step(1.0f / 60);  // finished and listed, not yet dispatched
    ASSERT_EQ(AssetManager::CompleteCount(), 1u);
    // The forced release destroys the request although a reference is held and sends it to the
    // pool, while the completion list still names it.
    AssetManager::Release("Scripts/a.js.txt", true);
    auto second = AssetManager::LoadAsset<TextAsset>("Scripts/b.js.txt");
    ASSERT_EQ(second, first) << "taken from the pool";
    int calls = 0;
    second->AddCompleted([&](const AssetRequestPtr& r) {
        ++calls;
        EXPECT_EQ(r->Asset().As<TextAsset>()->Text(), "beta");
    });
    // This dispatch meets the listed request, whose new load is still running, so the handler has
    // to wait; running it now would offer it an asset that is not there yet.
    AssetManager::Update();
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(AssetReleaseTest, HandlerOfAHolderThatLeftBeforeCompletionRunsAfterARevival) {
    std::vector<std::string> journal;
    auto request = AssetManager::LoadAsset<TextAsset>("Scripts/a.js.txt");
    request->AddCompleted([&](const AssetRequestPtr&) { journal.push_back("old"); });
    // The count reaches 0 before the load finishes. The request is queued, but its handler stays
    // registered, as CompletedCount shows below.
    request->DecRef();
    Frame();
    EXPECT_TRUE(journal.empty()) << "count 0: nothing runs";
    EXPECT_EQ(request->CompletedCount(), 1u);
    auto again = AssetManager::LoadAsset<TextAsset>("Scripts/a.js.txt");
    again->AddCompleted([&](const AssetRequestPtr&) { journal.push_back("new"); });
    Frame();
    // Both handlers run in the order they were added, including that of the holder who left.
    EXPECT_EQ(journal, (std::vector<std::string>{"old", "new"}));
}

TEST_F(AssetReleaseTest, HandlerLoadingAFinishedAssetGetsItsHandlersAtTheNextFrame) {
    auto loaded = Loaded("Scripts/b.js.txt");
    std::vector<std::string> journal;
    auto request = AssetManager::LoadAsset<TextAsset>("Scripts/a.js.txt");
    request->AddCompleted([&](const AssetRequestPtr&) {
        journal.push_back("a");
        // This asset is already loaded, so the request is listed at once, but for the next
        // dispatch and not for the one in progress.
        AssetManager::LoadAsset<TextAsset>("Scripts/b.js.txt")->AddCompleted([&](const AssetRequestPtr&) {
            journal.push_back("b");
        });
    });
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(loaded->RefCount(), 2);
}

TEST_F(AssetReleaseTest, ReleaseByAddressCoversEveryReleasableType) {
    AssetManager::RegisterAssetLoader<Note>();
    auto text = Loaded("Scripts/a.js.txt");
    auto note = Loaded("Scripts/a.js.txt", typeid(Note));
    // A second reference on both requests lets the release by address stop at 1 instead of
    // queueing them.
    text->AddRef();
    note->AddRef();
    AssetManager::Release("Scripts/a.js.txt");
    EXPECT_EQ(text->RefCount(), 1);
    EXPECT_EQ(note->RefCount(), 1);
    EXPECT_EQ(HandleRefs(note), 1);
    note->DecRef();  // queued
    auto textHandle = text->Handle;
    AssetManager::Release("Scripts/a.js.txt", true);
    EXPECT_FALSE(textHandle.IsValid()) << "the held one is destroyed";
    // A count of -1 marks a request that is back in the pool, as opposed to 0 for one waiting in
    // the queue.
    EXPECT_EQ(text->RefCount(), -1);
    EXPECT_EQ(AssetManager::QueuedCount(), 1) << "the queued one stays queued";
    EXPECT_TRUE(note->Handle.IsValid());
    AssetManager::Release("Unknown/address");  // nothing, no message
}

TEST_F(AssetReleaseTest, ReleaseByTypeWarnsAboutATypeNotLoadedThere) {
    AssetManager::RegisterAssetLoader<Note>();
    Loaded("Scripts/a.js.txt");
    Loaded("Scripts/a.js.txt", typeid(Note));
    engine::LogCapture log;
    AssetManager::Release("Scripts/a.js.txt", typeid(engine::Texture2D));
    std::vector<std::string> messages;
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.type, engine::LogType::Warning);
        messages.push_back(entry.message);
    }
    // One warning names the type asked for, then one line follows for each type loaded at the
    // address, in load order. An address that was never loaded, as below, gives no message.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "未找到要释放的资源（Scripts/a.js.txt【Texture2D】），卸载的资源类型传入错误，或者资源已被删除",
                            "    此地址（Scripts/a.js.txt）加载的资源类型：TextAsset",
                            "    此地址（Scripts/a.js.txt）加载的资源类型：Note"}));
    log.Clear();
    AssetManager::Release("Other/address", typeid(TextAsset));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AssetReleaseTest, ForcedReleaseOfAQueuedRequestChangesNothing) {
    auto request = Loaded("Scripts/a.js.txt");
    request->DelayReleaseTick = 5;
    request->DecRef();
    // A request at count 0 already belongs to the queue. Neither the forced nor the plain release
    // lowers it further or brings its due tick forward.
    AssetManager::Release("Scripts/a.js.txt", typeid(TextAsset), true);
    AssetManager::Release("Scripts/a.js.txt", typeid(TextAsset), false);
    EXPECT_EQ(request->RefCount(), 0);
    EXPECT_EQ(AssetManager::QueuedCount(), 1);
    EXPECT_TRUE(request->Handle.IsValid());
    Frame(5);
    EXPECT_FALSE(request->Handle.IsValid()) << "released when due";
}

TEST_F(AssetReleaseTest, ReleaseAllKeepsLiveStaticRequestsAndReleaseAllTrueEmptiesEverything) {
    auto dynamicLive = Loaded("Scripts/a.js.txt");
    auto dynamicQueued = Loaded("Scripts/b.js.txt");
    auto staticLive = Loaded("Texts/one.txt", typeid(TextAsset), false);
    auto staticQueued = Loaded("Texts/two.txt", typeid(TextAsset), false);
    // Together with the load further down this brings the request to three references, so a single
    // decrement would not be enough to free its handle.
    dynamicLive->AddRef();
    dynamicQueued->DecRef();
    staticQueued->DecRef();
    std::vector<content::OperationHandle> handles{dynamicLive->Handle, dynamicQueued->Handle, staticLive->Handle,
                                                  staticQueued->Handle};
    AssetManager::LoadAsset<TextAsset>("Scripts/a.js.txt");  // listed for the next dispatch
    ASSERT_EQ(AssetManager::CompleteCount(), 1u);

    AssetManager::ReleaseAll();
    EXPECT_EQ(AssetManager::CompleteCount(), 0u);
    EXPECT_EQ(AssetManager::QueuedCount(), 0);
    EXPECT_FALSE(handles[0].IsValid()) << "three references given back";
    EXPECT_FALSE(handles[1].IsValid());
    EXPECT_TRUE(handles[2].IsValid()) << "a live static request stays";
    EXPECT_FALSE(handles[3].IsValid()) << "queued static requests are released at once";
    // The releasable table is emptied completely, so even the entry for the address is gone.
    EXPECT_EQ(AssetManager::FindEntry("Scripts/a.js.txt", true), nullptr);
    EXPECT_EQ(staticLive->RefCount(), 1);
    EXPECT_EQ(AssetManager::TryGetAssets("Texts/one.txt", typeid(TextAsset)).has_value(), true);
    // The lookup just above took a second reference. Giving it back leaves the count at 1, so the
    // next call meets a live static request and not a queued one.
    staticLive->DecRef();

    AssetManager::ReleaseAll(true);
    EXPECT_FALSE(handles[2].IsValid());
    EXPECT_EQ(AssetManager::FindEntry("Texts/one.txt", false), nullptr);
    EXPECT_EQ(AssetManager::QueuedCount(), 0);
    EXPECT_EQ(AssetManager::CompleteCount(), 0u);
    EXPECT_EQ(content::ContentSystem::LoadedAssetCount(), 0u);
    // Further updates run over the emptied queue and list, where a request left behind would still
    // be processed.
    Frame(2);
}

// A release of everything from inside a handler ends the dispatch cleanly: the handlers still to
// come belong to recycled requests and do not run.
TEST_F(AssetReleaseTest, ReleaseAllInsideAHandlerEndsTheDispatchInProgress) {
    std::vector<std::string> journal;
    auto a = AssetManager::LoadAsset<TextAsset>("Scripts/a.js.txt");
    auto b = AssetManager::LoadAsset<TextAsset>("Scripts/b.js.txt");
    // This one is filed in the static table, so it takes ReleaseAll(true) in the handler to reach
    // it.
    auto c = AssetManager::LoadAsset<TextAsset>("Texts/one.txt", false);
    a->AddCompleted([&](const AssetRequestPtr&) {
        journal.push_back("a1");
        AssetManager::ReleaseAll(true);
        AssetManager::LoadAsset<TextAsset>("Texts/two.txt")->AddCompleted([&](const AssetRequestPtr& r) {
            journal.push_back(r->Succeed() ? "two" : "two failed");
        });
    });
    // A second handler on the same request: the dispatch has to stop within a request as well as
    // between requests.
    a->AddCompleted([&](const AssetRequestPtr&) { journal.push_back("a2"); });
    b->AddCompleted([&](const AssetRequestPtr&) { journal.push_back("b"); });
    c->AddCompleted([&](const AssetRequestPtr&) { journal.push_back("c"); });
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(a->RefCount(), -1);
    EXPECT_EQ(b->RefCount(), -1);
    Frame(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "two"})) << "what was loaded afterwards works";
}

TEST_F(AssetReleaseTest, FrameUpdateCalledFromAHandlerDoesNothing) {
    auto request = AssetManager::LoadAsset<TextAsset>("Scripts/a.js.txt");
    int calls = 0;
    request->AddCompleted([&](const AssetRequestPtr&) {
        ++calls;
        AssetManager::LoadAsset<TextAsset>("Scripts/a.js.txt");  // lists it for the next dispatch
        // A nested update that did run would dispatch the request just listed and advance the tick
        // a second time. The checks below expect one call, one tick and the request still listed.
        AssetManager::Update();
    });
    const auto tick = AssetManager::CurrentTick();
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(AssetManager::CurrentTick(), tick + 1);
    EXPECT_EQ(AssetManager::CompleteCount(), 1u);
}

// Records each forwarded call in a journal owned by the fixture, which therefore has to outlive
// it. Status is public so that a test can put the updater in a given state without running an
// update.
class FakeUpdater : public Tovik::IAssetUpdater {
public:
    explicit FakeUpdater(std::vector<std::string>& journal) : _journal(journal) {}
    void Initialize(const std::string& gameName, const std::string& versionConfig) override {
        _gameName = gameName;
        _journal.push_back("Initialize " + gameName + " " + versionConfig);
    }
    std::string GameName() const override { return _gameName; }
    Tovik::AssetUpdateStatus CurrentStatus() const override { return Status; }
    void UpdateContents(const Tovik::AssetUpdateConfig& config,
                        std::function<void(Tovik::IAssetUpdater&)> onStart) override {
        _gameName = config.GameName;
        _journal.push_back("UpdateContents " + config.VersionUrl);
        // The callback runs inside the call. The check matters because some tests pass an empty
        // function, and calling one throws std::bad_function_call.
        if (onStart) onStart(*this);
    }
    void DownloadContents() override { _journal.push_back("DownloadContents"); }
    void RetryUpdate() override { _journal.push_back("RetryUpdate"); }

    Tovik::AssetUpdateStatus Status = Tovik::AssetUpdateStatus::None;

private:
    std::vector<std::string>& _journal;
    std::string _gameName;
};

class AssetUpdateTest : public AssetTest {
protected:
    void SetUp() override {
        // The factory has to be in place before the base SetUp, during which the updater is
        // created and initialized.
        AssetManager::SetUpdaterFactory([this] { return std::make_unique<FakeUpdater>(journal); });
        AssetTest::SetUp();
    }
    void TearDown() override {
        AssetTest::TearDown();
        // The factory captures this fixture, so it is removed before a later test could call it
        // with the fixture gone.
        AssetManager::SetUpdaterFactory({});
    }
    // The cast holds because the factory set above creates nothing but FakeUpdater. There must be
    // an updater, since the pointer is dereferenced unchecked.
    FakeUpdater& updater() { return *static_cast<FakeUpdater*>(AssetManager::Updater()); }
    std::vector<std::string> journal;
};

TEST_F(AssetUpdateTest, ContentUpdateIsForwardedAfterEverythingIsReleased) {
    EXPECT_EQ(journal, (std::vector<std::string>{"Initialize Tovik version.config"}));
    EXPECT_EQ(AssetManager::CurrentGame(), "Tovik");
    auto kept = Loaded("Texts/one.txt", typeid(TextAsset), false);
    auto handle = kept->Handle;
    Tovik::IAssetUpdater* started = nullptr;
    // The second brace value is the version URL and the third the game name, which the journal and
    // CurrentGame confirm.
    AssetManager::UpdateContents({false, "http://127.0.0.1:1/v", "Other", {}}, [&](Tovik::IAssetUpdater& u) { started = &u; });
    EXPECT_FALSE(handle.IsValid()) << "static requests too";
    EXPECT_EQ(started, AssetManager::Updater());
    EXPECT_EQ(AssetManager::CurrentGame(), "Other");

    // The status is still None, so this call is not forwarded; the journal below holds just one
    // DownloadContents, from the call made after WaitDownload was set.
    AssetManager::DownloadContents();  // not waiting for a download
    updater().Status = Tovik::AssetUpdateStatus::WaitDownload;
    AssetManager::DownloadContents();
    AssetManager::RetryUpdate();
    EXPECT_EQ(journal, (std::vector<std::string>{"Initialize Tovik version.config", "UpdateContents http://127.0.0.1:1/v",
                                                 "DownloadContents", "RetryUpdate"}));
}

TEST_F(AssetUpdateTest, UpdateContentsInsideAHandlerLeavesTheDispatchSound) {
    int later = 0;
    auto a = AssetManager::LoadAsset<TextAsset>("Scripts/a.js.txt");
    auto b = AssetManager::LoadAsset<TextAsset>("Scripts/b.js.txt");
    // The update releases everything in the middle of the dispatch, so the request of b is
    // recycled before its turn and its handler is dropped.
    a->AddCompleted([&](const AssetRequestPtr&) { AssetManager::UpdateContents({}, {}); });
    b->AddCompleted([&](const AssetRequestPtr&) { ++later; });
    Frame(3);
    EXPECT_EQ(later, 0);
    // The default configuration has an empty version URL, hence the trailing space.
    EXPECT_EQ(journal.back(), "UpdateContents ");
    EXPECT_EQ(AssetManager::QueuedCount(), 0);
}

TEST_F(AssetUpdateTest, ContentUpdateRefusedWhileOneRunsReleasesNothing) {
    using Tovik::AssetUpdateStatus;
    for (auto running : {AssetUpdateStatus::CheckVersion, AssetUpdateStatus::UpdateCatalog, AssetUpdateStatus::Downloading}) {
        auto request = Loaded("Scripts/a.js.txt");
        updater().Status = running;
        // The status has to be checked before anything is released; otherwise a refused update
        // would still cost the game its loaded assets.
        AssetManager::UpdateContents({}, {});
        EXPECT_TRUE(request->Handle.IsValid()) << static_cast<int>(running);
        EXPECT_EQ(request->RefCount(), 1);
        // Queues the request and restores the idle state for the next turn, whose Loaded call
        // revives the same request with a count of 1.
        request->DecRef();
        updater().Status = AssetUpdateStatus::None;
    }
}

// This fixture sets no updater factory. UpdateContents raises before it releases anything, while
// RetryUpdate and DownloadContents simply return.
TEST_F(AssetReleaseTest, ContentUpdateWithoutAnUpdaterIsRefusedAndReleasesNothing) {
    auto request = Loaded("Scripts/a.js.txt");
    EXPECT_THROW(AssetManager::UpdateContents({}, {}), Tovik::TovikException);
    EXPECT_EQ(request->RefCount(), 1);
    AssetManager::RetryUpdate();
    AssetManager::DownloadContents();
}

}  // namespace
}  // namespace assets_test

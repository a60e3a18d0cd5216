/*
 * Checks how asset requests count references, recycle themselves and run completion handlers, and
 * how a container files requests per type. The fixture tests load text assets through
 * AssetManager, move the count with AddRef and DecRef, and call Frame to let dispatches and due
 * releases happen. A request, its handle and the manager's queue share one state, so the tests
 * look at them together after each change. The unattached and container tests need no manager and
 * build their requests directly.
 */
#include "assets/asset_request.h"

#include <gtest/gtest.h>

#include "asset_fixture.h"
#include "runtime/engine/log.h"

namespace assets_test {
namespace {

using Tovik::AssetRequest;

TEST(AssetRequestUnattached, StartsEmptyAndIgnoresReferenceCalls) {
    auto request = std::make_shared<AssetRequest>();
    EXPECT_EQ(request->DelayReleaseTick, 600);
    EXPECT_EQ(request->RefCount(), 0);
    EXPECT_EQ(request->Index, 0);
    request->Key = "Scripts/a.js.txt";
    EXPECT_EQ(request->ToString(), "Scripts/a.js.txt ref: 0 valid: False IsDone: False Succeed: False Index: 0 Type: ");
    // The count is already 0 and stays there; DecRef must not take it below zero, because -1 is
    // what Recycle leaves behind.
    request->DecRef();
    request->AddRef();  // no load to hold a reference on
    EXPECT_EQ(request->RefCount(), 0);
    EXPECT_FALSE(request->Result().has_value());

    // LessThan must be a strict order on ReleaseTick. Two requests due at tick 7 are not less than
    // each other in either direction, while 7 comes before 8.
    AssetRequest a, b;
    a.ReleaseTick = b.ReleaseTick = 7;
    EXPECT_FALSE(a.LessThan(b));
    EXPECT_FALSE(b.LessThan(a));
    b.ReleaseTick = 8;
    EXPECT_TRUE(a.LessThan(b));
}

using AssetRequestTest = AssetTest;

// Count n holds n handle references; at 0 the queue holds the last one.
TEST_F(AssetRequestTest, ReferenceInvariantThroughAddRefAndDecRef) {
    auto request = Loaded("Scripts/a.js.txt");
    ASSERT_TRUE(request->Succeed());
    EXPECT_EQ(request->Asset().As<content::TextAsset>()->Text(), "alpha");
    // Index is -1 while the request is referenced and so not queued; the fresh request above,
    // never loaded, shows 0.
    EXPECT_EQ(request->ToString(),
              "Scripts/a.js.txt ref: 1 valid: True IsDone: True Succeed: True Index: -1 Type: content::TextAsset");
    struct Step {
        bool add;
        int count;
        int handleRefs;
        bool queued;
    };
    // The count runs 1, 2, 3, 2, 1, 0, 0. The step to 0 keeps one handle reference and queues the
    // request instead of freeing it, and one more DecRef neither lowers the count nor queues it
    // twice.
    const Step steps[] = {{true, 2, 2, false}, {true, 3, 3, false}, {false, 2, 2, false},
                          {false, 1, 1, false}, {false, 0, 1, true}, {false, 0, 1, true}};
    for (const auto& step : steps) {
        if (step.add) request->AddRef();
        else request->DecRef();
        EXPECT_EQ(request->RefCount(), step.count);
        EXPECT_EQ(HandleRefs(request), step.handleRefs);
        EXPECT_EQ(AssetManager::QueuedCount(), step.queued ? 1 : 0);
    }
    // No frame has run since the count reached 0, so CurrentTick is still the tick of queuing and
    // the default delay of 600 is added to it.
    EXPECT_EQ(request->ReleaseTick, AssetManager::CurrentTick() + 600);
    EXPECT_GE(request->Index, 0);
}

TEST_F(AssetRequestTest, RecycleAtThreeGivesBackThreeAndEndsAtMinusOne) {
    auto request = Loaded("Scripts/a.js.txt");
    request->AddRef();
    request->AddRef();
    request->DelayReleaseTick = 5;
    request->AddCompleted([](const AssetRequestPtr&) {});
    // The copy outlives the recycling and can be asked afterwards whether the handle is still
    // valid. It adds no reference of its own: the count is 3 with it, one from the load and two
    // from AddRef.
    auto handle = request->Handle;
    ASSERT_EQ(handle.ReferenceCount(), 3);
    request->Recycle();
    EXPECT_FALSE(handle.IsValid());  // all three given back
    EXPECT_EQ(request->RefCount(), -1);
    EXPECT_EQ(request->Index, -1);
    // The delay of 5 set above returns to the default, so a later use does not inherit it. The
    // Key, in contrast, survives the recycling.
    EXPECT_EQ(request->DelayReleaseTick, 600);
    EXPECT_EQ(request->Key, "Scripts/a.js.txt");
    EXPECT_EQ(request->Container, nullptr);
    EXPECT_EQ(request->CompletedCount(), 0u);
    EXPECT_FALSE(request->Succeed());
    EXPECT_FALSE(request->IsDone());
}

TEST_F(AssetRequestTest, HandlersRunOnceInOrderAndLateSubscribersWaitForTheNextDispatch) {
    std::vector<std::string> journal;
    auto request = AssetManager::LoadAsset<content::TextAsset>("Scripts/a.js.txt");
    request->AddCompleted([&](const AssetRequestPtr& r) {
        journal.push_back("first");
        // Subscribes from inside a running dispatch. The new handler must not join the round in
        // progress, or the journal would hold three entries after the first frame.
        r->AddCompleted([&](const AssetRequestPtr&) { journal.push_back("late"); });
    });
    request->AddCompleted([&](const AssetRequestPtr& r) { journal.push_back(r->Succeed() ? "second" : "failed"); });
    int removed = request->AddCompleted([&](const AssetRequestPtr&) { journal.push_back("removed"); });
    request->RemoveCompleted(removed);
    EXPECT_TRUE(journal.empty()) << "nothing runs inside the load";
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    Frame(3);
    EXPECT_EQ(journal.size(), 2u) << "the late handler waits for a dispatch of its own";
    // The one handler left is the late one: the two that ran were dropped from the list, and the
    // removed one was taken out before the dispatch.
    EXPECT_EQ(request->CompletedCount(), 1u);
    auto again = AssetManager::LoadAsset<content::TextAsset>("Scripts/a.js.txt");  // a reuse lists it again
    Frame();
    EXPECT_EQ(journal.back(), "late");
}

TEST_F(AssetRequestTest, InvokeCompleteAtCountZeroKeepsTheHandlers) {
    auto request = Loaded("Scripts/a.js.txt");
    int calls = 0;
    request->AddCompleted([&](const AssetRequestPtr&) { ++calls; });
    // Brings the count to 0 and the request into the release queue. InvokeComplete must then
    // return without calling the handler and without discarding it.
    request->DecRef();
    request->InvokeComplete();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(request->CompletedCount(), 1u);
}

// A raising handler is logged; the others of the dispatch, the tick and the due releases go on.
TEST_F(AssetRequestTest, RaisingHandlerLosesNothingElseOfTheFrame) {
    engine::LogCapture log;
    std::vector<std::string> journal;
    auto due = Loaded("Texts/one.txt");
    // With a delay of 1 the release falls due at the next tick, so the release and the raising
    // handler meet in the same Frame below.
    due->DelayReleaseTick = 1;
    due->DecRef();
    auto dueHandle = due->Handle;
    auto first = AssetManager::LoadAsset<content::TextAsset>("Scripts/a.js.txt");
    auto second = AssetManager::LoadAsset<content::TextAsset>("Scripts/b.js.txt");
    first->AddCompleted([&](const AssetRequestPtr&) { throw Tovik::TovikException("处理失败"); });
    first->AddCompleted([&](const AssetRequestPtr&) { journal.push_back("a2"); });
    second->AddCompleted([&](const AssetRequestPtr&) { journal.push_back("b1"); });
    const auto tick = AssetManager::CurrentTick();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a2", "b1"}));
    EXPECT_TRUE(log.Contains("处理失败"));
    EXPECT_EQ(AssetManager::CurrentTick(), tick + 1);
    EXPECT_FALSE(dueHandle.IsValid()) << "the due request was released in the same update";
    // The list of completed requests is emptied even though a handler threw. The second Frame
    // confirms it: the journal stays at two entries, so no handler is run again.
    EXPECT_EQ(AssetManager::CompleteCount(), 0u);
    Frame();
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(AssetRequestTest, DebugInfoLine) {
    auto request = Loaded("Scripts/a.js.txt");
    std::string text;
    request->DebugInfo(text);
    // The whole line is compared, including the four leading spaces, the mix of full-width and
    // ASCII colons and the final newline. The type appears here without the namespace that
    // ToString prints.
    EXPECT_EQ(text, "    Handle：名称: LoadAsset Scripts/a.js.txt (TextAsset), 状态: Succeeded，数量：1\n");
}

}  // namespace
}  // namespace assets_test

namespace assets_test {
namespace {

// Entries keep their filing order through the move from inline storage to the list and back.
TEST(AssetRequestContainer, FilesPerTypeInOrderAcrossInlineAndSpilledStorage) {
    Tovik::AssetRequestContainer container;
    const Tovik::TypeKey types[] = {typeid(int), typeid(float), typeid(double), typeid(char)};
    std::vector<AssetRequestPtr> requests;
    for (auto type : types) {
        requests.push_back(std::make_shared<AssetRequest>());
        container.Set(type, requests.back());
    }
    // Collects raw pointers, so looking at the order adds no shared owners and cannot disturb the
    // use_count check at the end.
    auto order = [&] {
        std::vector<AssetRequest*> out;
        for (const auto& entry : container.Entries()) out.push_back(entry.second.get());
        return out;
    };
    EXPECT_EQ(order(), (std::vector<AssetRequest*>{requests[0].get(), requests[1].get(), requests[2].get(), requests[3].get()}));
    // Float keeps its second place but now points to requests[3], which is also filed under char.
    // After double is erased the order is therefore 0, 3, 3: one request may stand under several
    // types.
    container.Set(typeid(float), requests[3]);  // replaces in place
    container.Erase(typeid(double));
    container.Erase(typeid(long));  // not there
    EXPECT_EQ(order(), (std::vector<AssetRequest*>{requests[0].get(), requests[3].get(), requests[3].get()}));
    EXPECT_EQ(container.Find(typeid(double)), nullptr);
    container.Erase(typeid(int));
    container.Erase(typeid(char));
    EXPECT_EQ(container.Count(), 1u);
    EXPECT_EQ(container.Find(typeid(float))->get(), requests[3].get());
    container.Clear();
    EXPECT_TRUE(container.Empty());
    // The container is usable again after Clear. Erasing the first of two entries must leave the
    // second one reachable, here requests[2] under char.
    container.Set(typeid(int), requests[1]);
    container.Set(typeid(char), requests[2]);
    container.Erase(typeid(int));
    EXPECT_EQ(order(), (std::vector<AssetRequest*>{requests[2].get()}));
    EXPECT_EQ(requests[0].use_count(), 1) << "an erased entry lets its request go";
}

}  // namespace
}  // namespace assets_test

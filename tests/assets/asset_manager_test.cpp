/*
 * Checks how requests are filed, shared and looked up. They are kept by address and type in two
 * tables, a releasable one and a static one, and a repeated load normally adds a reference to the
 * filed request instead of starting another. The tests load something, advance frames until it has
 * finished and its handlers were dispatched, then compare reference counts, handle references and
 * table entries. Lookups take a reference too, so the expected counts include them. Failed
 * requests are the exception to sharing: the next load replaces them.
 */
#include "assets/asset_manager.h"

#include <gtest/gtest.h>

#include "asset_fixture.h"
#include "runtime/content/bundle_cache.h"
#include "runtime/engine/log.h"

namespace assets_test {
namespace {

using Tovik::TovikException;
using content::TextAsset;

using AssetManagerTest = AssetTest;

// Only TovikException is turned into text; another exception type escapes and fails the test. The
// fixed fallback text makes a missing exception show up as a readable mismatch.
std::string raisedBy(const std::function<void()>& call) {
    try {
        call();
    } catch (const TovikException& e) {
        return e.what();
    }
    return "nothing raised";
}

TEST_F(AssetManagerTest, TypeIndexHasSixteenPresetRowsAndRegisteredTypesFollow) {
    const auto& index = AssetManager::GetPresetAssetTypes();
    ASSERT_EQ(index.size(), 16u);
    EXPECT_EQ(index[static_cast<int>(Tovik::AssetType::TextAsset)], typeid(TextAsset));
    EXPECT_EQ(index[static_cast<int>(Tovik::AssetType::SceneObject)], typeid(engine::SceneObject));
    // With 16 rows the valid indices are 0 to 15, so -1 and 16 are the nearest values outside on
    // either side.
    EXPECT_FALSE(AssetManager::GetAssetType(-1).has_value());
    EXPECT_FALSE(AssetManager::GetAssetType(16).has_value());
    EXPECT_EQ(AssetManager::RegisterAssetLoader<Note>(), 16);
    EXPECT_EQ(AssetManager::GetAssetType(16), std::optional<Tovik::TypeKey>(typeid(Note)));
    EXPECT_EQ(raisedBy([] { AssetManager::RegisterAssetLoader<Note>(); }), "资源类型（Note）加载已经被注册");
    // A type with a preset row is refused just like one registered twice, and the message carries
    // the name SkeletonDataAsset.
    EXPECT_EQ(raisedBy([] { AssetManager::RegisterAssetLoader<Tovik::SkeletonDataType>(); }),
              "资源类型（SkeletonDataAsset）加载已经被注册");
    // 16 preset rows plus Note; the two refused registrations added nothing.
    EXPECT_EQ(AssetManager::GetPresetAssetTypes().size(), 17u);
    EXPECT_THROW(AssetManager::LoadAsset("Scripts/a.js.txt", typeid(int)), std::out_of_range);
    EXPECT_EQ(AssetManager::FindEntry("Scripts/a.js.txt", true), nullptr) << "nothing filed for a type without loader";
}

TEST_F(AssetManagerTest, SameAddressAndTypeShareOneRequestPerTable) {
    auto first = AssetManager::LoadAsset<TextAsset>("Scripts/a.js.txt");
    auto second = AssetManager::LoadAsset("Scripts/a.js.txt", typeid(TextAsset));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->RefCount(), 2);
    // Each holder has one reference on the request and one on the load handle, so both counts rise
    // together.
    EXPECT_EQ(HandleRefs(first), 2);
    auto kept = AssetManager::LoadAsset<TextAsset>("Scripts/a.js.txt", false);
    EXPECT_NE(kept, first) << "the static table has its own request and handle";
    EXPECT_NE(kept->Handle, first->Handle);
    Frame();
    // Reuse of a request that has succeeded: the new holder's handlers run at the next dispatch.
    int calls = 0;
    auto third = AssetManager::LoadAsset<TextAsset>("Scripts/a.js.txt");
    third->AddCompleted([&](const AssetRequestPtr& r) { calls += r->Succeed(); });
    // Three loads went to the releasable table. The static request in kept has a count of its own
    // and does not add to this one.
    EXPECT_EQ(third->RefCount(), 3);
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(AssetManagerTest, MultiAssetLoadsLandInTheStaticTable) {
    // The true in the last argument does not move the list into the releasable table; the two
    // FindEntry checks show where it was filed.
    auto scripts = AssetManager::LoadAssets("JavaScripts", typeid(TextAsset), true);
    Frame();
    ASSERT_TRUE(scripts->Succeed());
    auto list = std::any_cast<content::AssetList>(scripts->Result());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].As<TextAsset>()->Text(), "beta");
    EXPECT_NE(AssetManager::FindEntry("JavaScripts", false), nullptr);
    EXPECT_EQ(AssetManager::FindEntry("JavaScripts", true), nullptr);
    AssetManager::Release("JavaScripts");
    EXPECT_EQ(scripts->RefCount(), 1) << "a release by address never reaches the static table";
    // A single-asset load of the same key, type and table shares the list request.
    EXPECT_EQ(AssetManager::LoadAsset<TextAsset>("JavaScripts", false), scripts);
}

TEST_F(AssetManagerTest, FailedLoadIsReplacedByTheNextLoadAndKeepsItsHolders) {
    engine::LogCapture log;
    // Starts as true so that the check below also fails if the handler never runs.
    bool succeeded = true;
    auto failed = AssetManager::LoadAsset<TextAsset>("Missing/none.txt");
    failed->AddCompleted([&](const AssetRequestPtr& r) {
        succeeded = r->Succeed();
        EXPECT_FALSE(r->Result().has_value());
    });
    Frame();
    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(failed->IsDone());
    // A failed request is done yet reports 0 progress, so the end of a load has to be read from
    // IsDone and not from the percentage.
    EXPECT_FLOAT_EQ(failed->PercentComplete(), 0.0f);
    auto next = AssetManager::LoadAsset<TextAsset>("Missing/none.txt");
    // A failed request is not shared. The new one takes its place in the table, while the old one
    // keeps the count of its holder.
    EXPECT_NE(next, failed);
    EXPECT_EQ(failed->RefCount(), 1);
    EXPECT_EQ(AssetManager::FindEntry("Missing/none.txt", true)->Entries().front().second, next);
    // The failed one goes its way: queued, released when due, leaving the newer one filed.
    failed->DelayReleaseTick = 1;
    failed->DecRef();
    Frame();
    EXPECT_FALSE(failed->Handle.IsValid());
    ASSERT_NE(AssetManager::FindEntry("Missing/none.txt", true)->Entries().size(), 0u);
    EXPECT_EQ(AssetManager::FindEntry("Missing/none.txt", true)->Entries().front().second, next);
}

// A failed request that waits in the queue and is loaded again is destroyed, its last handle
// reference given back, instead of being left filed nowhere.
TEST_F(AssetManagerTest, FailedRequestInTheQueueIsDestroyedWhenLoadedAgain) {
    engine::LogCapture log;
    auto failed = AssetManager::LoadAsset<TextAsset>("Missing/none.txt");
    Frame();
    failed->DecRef();
    ASSERT_EQ(AssetManager::QueuedCount(), 1);
    // A copy of the handle is needed because the request object is reused below and then carries a
    // new handle.
    auto oldHandle = failed->Handle;
    ASSERT_TRUE(oldHandle.IsValid());
    auto next = AssetManager::LoadAsset<TextAsset>("Missing/none.txt");
    EXPECT_FALSE(oldHandle.IsValid()) << "the queue's reference was given back";
    EXPECT_EQ(AssetManager::QueuedCount(), 0);
    EXPECT_EQ(next->RefCount(), 1);
    EXPECT_EQ(next, failed) << "the destroyed request went to the pool and serves the new load";
    EXPECT_NE(next->Handle, oldHandle);
}

TEST_F(AssetManagerTest, GetAssetFindsLoadedAssetsAndRaisesOtherwise) {
    auto request = Loaded("Scripts/a.js.txt");
    auto asset = AssetManager::GetAsset<TextAsset>("Scripts/a.js.txt");
    EXPECT_EQ(asset->Text(), "alpha");
    // The lookup took a reference of its own, 1 from loading plus 1 from GetAsset, which its
    // caller has to give back.
    EXPECT_EQ(request->RefCount(), 2);

    // No frame follows, so this request is filed but unfinished. That gives the message about
    // loading in advance instead of the one about an asset not found.
    AssetManager::LoadAsset<TextAsset>("Scripts/b.js.txt");
    EXPECT_EQ(raisedBy([] { AssetManager::GetAsset("Scripts/b.js.txt", typeid(TextAsset)); }),
              "必须提前加载资源（Scripts/b.js.txt：content::TextAsset）");
    EXPECT_EQ(raisedBy([] { AssetManager::GetAsset("Nowhere.txt", typeid(TextAsset)); }),
              "未找到资源（Nowhere.txt：content::TextAsset）");
    EXPECT_FALSE(AssetManager::TryGetAsset("Nowhere.txt", typeid(TextAsset)).has_value());
    // Not loaded yet but there is content: a releasable load is started and the lookup raises.
    EXPECT_EQ(raisedBy([] { AssetManager::GetAsset("Texts/one.txt", typeid(TextAsset)); }),
              "必须提前加载资源（Texts/one.txt：content::TextAsset）");
    // The lookup raised but left its request filed, which is why the same call succeeds one frame
    // later.
    ASSERT_NE(AssetManager::FindEntry("Texts/one.txt", true), nullptr);
    Frame();
    EXPECT_EQ(AssetManager::GetAsset<TextAsset>("Texts/one.txt")->Text(), "one");
    EXPECT_THROW(AssetManager::GetAsset<engine::SceneObject>("Scripts/a.js.txt"), TovikException)
        << "no scene object loaded there";
}

TEST_F(AssetManagerTest, TryGetAssetWhileLoadingLeavesOneReferencePerCall) {
    auto request = AssetManager::LoadAsset<TextAsset>("Scripts/a.js.txt");
    for (int call = 0; call < 2; ++call)
        EXPECT_FALSE(AssetManager::TryGetAsset("Scripts/a.js.txt", typeid(TextAsset)).has_value());
    // Both lookups returned nothing and still took a reference each: 1 from the load plus 2 makes
    // 3. A caller that polls this way has one reference to give back per call.
    EXPECT_EQ(request->RefCount(), 3);
    EXPECT_EQ(HandleRefs(request), 3);
    Frame();
    auto found = AssetManager::TryGetAsset("Scripts/a.js.txt", typeid(TextAsset));
    EXPECT_EQ(std::any_cast<content::AssetRef>(found).As<TextAsset>()->Text(), "alpha");
    EXPECT_EQ(request->RefCount(), 4);
}

TEST_F(AssetManagerTest, LookupRevivesAQueuedRequest) {
    auto request = Loaded("Scripts/a.js.txt");
    request->DecRef();
    ASSERT_EQ(AssetManager::QueuedCount(), 1);
    // The lookup takes the request out of the queue and the queue's handle reference passes to the
    // caller: RefCount goes from 0 to 1 while the handle stays at 1.
    EXPECT_TRUE(AssetManager::TryGetAssets("Scripts/a.js.txt", typeid(TextAsset)).has_value());
    EXPECT_EQ(request->RefCount(), 1);
    EXPECT_EQ(HandleRefs(request), 1);
    EXPECT_EQ(AssetManager::QueuedCount(), 0);
}

TEST_F(AssetManagerTest, StaticEntryHidesTheDynamicOneFromTryGetAssets) {
    AssetManager::RegisterAssetLoader<Note>();
    Loaded("Scripts/a.js.txt");
    EXPECT_FALSE(AssetManager::TryGetAssets("Scripts/a.js.txt", typeid(Note)).has_value()) << "loaded as another type";
    Loaded("Scripts/a.js.txt", typeid(Note), false);  // the static table now knows the address
    // The static table is consulted first, and an address known there ends the search even if the
    // type differs, so the loaded text in the other table is not reached.
    EXPECT_FALSE(AssetManager::TryGetAssets("Scripts/a.js.txt", typeid(TextAsset)).has_value());
    auto found = AssetManager::GetAsset<TextAsset>("Scripts/a.js.txt");
    EXPECT_EQ(found->Text(), "alpha") << "GetAsset still reaches it through the location lookup";
    EXPECT_EQ(AssetManager::GetAsset<Note>("Scripts/a.js.txt")->Text, "alpha");
}

TEST_F(AssetManagerTest, DebugInfoReportsBothTables) {
    engine::LogCapture log;
    AssetManager::DebugInfo();
    // The whole report is a single log entry, and a table without requests still prints its
    // heading.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "当前游戏：Tovik\n加载的【动态资源】\n加载的【静态资源】");
    Loaded("Scripts/a.js.txt");
    log.Clear();
    AssetManager::DebugInfo();
    EXPECT_EQ(log.Entries()[0].message,
              "当前游戏：Tovik\n加载的【动态资源】\n  资源路径：Scripts/a.js.txt\n    Type: TextAsset\n"
              "    Handle：名称: LoadAsset Scripts/a.js.txt (TextAsset), 状态: Succeeded，数量：1\n加载的【静态资源】");
}

TEST_F(AssetManagerTest, SceneLoadIsFiledUnderTheSceneTypeAndReleaseSceneHearsTheNextUnload) {
    auto scene = AssetManager::LoadScene("Scenes/Main.scene", true);
    Frame();
    ASSERT_TRUE(scene->Succeed()) << scene->Handle.Error();
    auto instance = std::any_cast<content::SceneInstance>(scene->Result());
    ASSERT_NE(instance.Scene(), nullptr);
    EXPECT_EQ(instance.Scene()->RootCount(), 1u);
    EXPECT_FALSE(AssetManager::TryGetAssets("Scenes/Main.scene", typeid(content::SceneInstance)).has_value())
        << "index 0's type does not find the scene request";
    EXPECT_EQ(AssetManager::LoadAsset("Scenes/Main.scene", typeid(content::SceneInstance)), scene)
        << "index 0's loaders load scenes";
    // Gives back the reference taken by the LoadAsset check above, 2 down to 1, so that
    // ReleaseScene below brings the count to 0 and queues the request.
    scene->DecRef();

    std::vector<std::string> unloaded;
    AssetManager::ReleaseScene("Scenes/Main.scene", [&](const engine::Scene& s) { unloaded.push_back(s.Name()); });
    EXPECT_EQ(scene->RefCount(), 0);
    EXPECT_EQ(AssetManager::QueuedCount(), 1);
    // Two replacing loads follow each other, so a listener that stayed registered would collect
    // more than one name.
    engine::SceneManager::LoadScene("Other", engine::SceneLoadMode::Single, [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Third", engine::SceneLoadMode::Single, [](engine::Scene&) {});
    ASSERT_FALSE(unloaded.empty());
    EXPECT_EQ(unloaded.size(), 1u) << "one-shot";
}

TEST_F(AssetManagerTest, SwitchCacheToTheCurrentNameLogsNothing) {
    engine::LogCapture log;
    AssetManager::SwitchCache("GameA");
    const auto path = content::BundleCache::DefaultCache().Path + "/GameA";
    EXPECT_EQ(content::BundleCache::CurrentCacheForWriting().Path, path);
    EXPECT_TRUE(log.Contains("当前缓存目录：" + path));
    AssetManager::SwitchCache("GameB");
    EXPECT_EQ(content::BundleCache::GetAllCachePaths().size(), 2u) << "GameA's cache was dropped";
    // The earlier switches wrote to the log; clearing it ties the emptiness check to the repeated
    // switch alone.
    log.Clear();
    AssetManager::SwitchCache("GameB");
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace assets_test

/*
 * Exercises batch loading: entries are issued through one loader, each succeeding entry reports
 * through its own Completed handler, and the batch then reports a single flag. Results of a batch
 * with entries arrive in later frames, so the tests advance frames between starting a batch and
 * checking it. The remote test lets a server fail one bundle once and uses request counts to tell
 * a retry from a full reload. The game loader test adds steps that follow the batch, each handing
 * control on through a continuation.
 */
#include "assets/asset_loader.h"

#include <gtest/gtest.h>

#include "asset_fixture.h"
#include "assets/game_load_config.h"
#include "assets/game_loader.h"
#include "loading_fixture.h"
#include "runtime/content/text_asset.h"

namespace {

using Tovik::AssetLoadConfig;
using Tovik::AssetLoader;
using Tovik::AssetManager;

AssetLoadConfig Entry(std::string label, bool multi = false, Tovik::TypeKey type = typeid(content::TextAsset)) {
    AssetLoadConfig entry;
    entry.Label = std::move(label);
    entry.MultiAsset = multi;
    entry.AssetType = type;
    return entry;
}

// Batches over the packed local content.
class AssetLoaderTest : public assets_test::AssetTest {};

TEST_F(AssetLoaderTest, EmptyBatchAndEmptyRetryReportSuccessInsideTheCall) {
    AssetLoader loader;
    EXPECT_FLOAT_EQ(loader.PercentComplete(), 0.0f);  // nothing issued yet
    // A loader that was never given entries has no batch to start, which is an error, whereas the
    // explicitly empty list passed to Load below is a valid batch.
    EXPECT_THROW(loader.StartLoad(), engine::NullReferenceException);

    std::vector<bool> results;
    loader.Load({}, [&](bool ok) { results.push_back(ok); });
    // With no request to wait for, the callback has already run when Load returns; no frame passes
    // in between.
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(loader.IsDone);
    EXPECT_FLOAT_EQ(loader.PercentComplete(), 1.0f);
    // Nothing failed, so the retry has nothing to issue, yet it calls the callback kept from Load
    // a second time.
    loader.RetryLoad();
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
}

TEST_F(AssetLoaderTest, EntriesCompleteBeforeTheBatchAndEachKeepsOneReference) {
    AssetLoader loader;
    std::vector<std::string> journal;
    std::vector<float> progress;
    std::vector<Tovik::AssetRequestPtr> kept;
    auto scripts = Entry("JavaScripts", true);
    scripts.Completed = [&](const Tovik::AssetRequestPtr& request) {
        journal.push_back("scripts");
        kept.push_back(request);
    };
    auto one = Entry("Texts/one.txt");
    one.Completed = [&](const Tovik::AssetRequestPtr& request) {
        journal.push_back("one " + request->Asset().As<content::TextAsset>()->Text());
        kept.push_back(request);
    };
    loader.AddLoadConfig(scripts);
    loader.AddLoadConfig(std::vector<AssetLoadConfig>{one});
    EXPECT_EQ(loader.AssetConfigCount(), 2);
    loader.StartLoad([&](bool ok) { journal.push_back(ok ? "batch ok" : "batch failed"); },
                     [&](float p) { progress.push_back(p); });
    EXPECT_TRUE(journal.empty());  // never inside the call
    Frame(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"scripts", "one one", "batch ok"}));
    // Counting reported entries would give 0.5 and then 1.0. Both reports read 1.0, because both
    // local loads are over by the time progress is reported.
    EXPECT_EQ(progress, (std::vector<float>{1.0f, 1.0f}));
    ASSERT_EQ(kept.size(), 2u);
    // Holding the pointer in kept does not raise RefCount; the 1 comes from the load the batch
    // issued.
    for (const auto& request : kept) EXPECT_EQ(request->RefCount(), 1);
    EXPECT_EQ(kept[0]->Result().type(), typeid(content::AssetList));
    EXPECT_FLOAT_EQ(loader.PercentComplete(), 1.0f);
}

TEST_F(AssetLoaderTest, EntryWithoutALoaderRaisesAndTheRestIsNotIssued) {
    Tovik::GameLoadConfig config;
    // The value 99 lies outside the 16 preset types. Configs() does not reject it but maps it to
    // AnyType, so the error appears only when the entry is loaded.
    config.LoadConfigs = {{"Texts/one.txt", true, static_cast<Tovik::AssetType>(99), false},
                          {"Texts/two.txt", true, Tovik::AssetType::TextAsset, false}};
    auto entries = config.Configs();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].AssetType, content::AnyType());
    EXPECT_EQ(entries[1].AssetType, typeid(content::TextAsset));

    AssetLoader loader;
    // Entries are issued in list order and the exception leaves the loop at the first one, so the
    // valid second entry is never filed.
    EXPECT_THROW(loader.Load(entries), std::out_of_range);
    EXPECT_EQ(AssetManager::FindEntry("Texts/two.txt", true), nullptr);
}

TEST_F(AssetLoaderTest, GameLoadConfigGivesAFreshListOnEveryRead) {
    Tovik::GameLoadConfig config;
    config.Name = "Tovik";
    config.SceneLabel = "Scenes/Main.scene";
    // The brace order is label, releasable, type, multi-asset, as the checks on first[0] show.
    config.LoadConfigs = {{"Texts/", false, Tovik::AssetType::TextAsset, true}};
    const Tovik::IGameLoadConfig& view = config;
    auto first = view.Configs();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Label, "Texts/");
    EXPECT_FALSE(first[0].Releasable);
    EXPECT_TRUE(first[0].MultiAsset);
    EXPECT_FALSE(first[0].Completed);
    AssetLoader loader;
    loader.Load(first);
    loader.Reset();  // empties the loader's batch, not the configuration's
    EXPECT_EQ(view.Configs().size(), 1u);
    EXPECT_EQ(view.GameName(), "Tovik");
    EXPECT_EQ(view.MainSceneLabel(), "Scenes/Main.scene");
}

TEST_F(AssetLoaderTest, ResetForgetsFailuresAndIgnoresTheEarlierBatch) {
    AssetLoader loader;
    std::vector<std::string> results;
    loader.Load({Entry("Texts/missing.txt")}, [&](bool ok) { results.push_back(ok ? "first ok" : "first failed"); });
    Frame(3);
    ASSERT_EQ(results, std::vector<std::string>{"first failed"});
    EXPECT_EQ(loader.FailedCount(), 1u);

    loader.Reset();
    EXPECT_EQ(loader.FailedCount(), 0u);
    EXPECT_FALSE(loader.IsDone);
    EXPECT_FLOAT_EQ(loader.PercentComplete(), 0.0f);
    EXPECT_EQ(loader.AssetConfigCount(), 0);

    // A batch left running when the loader is reset no longer counts.
    loader.Load({Entry("Texts/one.txt")}, [&](bool ok) { results.push_back(ok ? "stale ok" : "stale failed"); });
    loader.Reset();
    loader.Load({Entry("Texts/missing.txt"), Entry("Texts/two.txt")},
                [&](bool ok) { results.push_back(ok ? "second ok" : "second failed"); });
    Frame(3);
    // Neither stale string appears, although the abandoned load had three frames to finish. One
    // bad entry out of two is enough to fail the second batch.
    EXPECT_EQ(results, (std::vector<std::string>{"first failed", "second failed"}));
    EXPECT_EQ(loader.FailedCount(), 1u);
}

TEST_F(AssetLoaderTest, GameLoaderRunsTheBatchThenEachStepInTurn) {
    Tovik::GameLoader loader;
    loader.AddAssetLoadConfig(Entry("Texts/one.txt"));
    loader.AddAssetLoadConfig(std::vector<AssetLoadConfig>{Entry("Texts/two.txt")});
    std::vector<std::function<void()>> continuations;
    std::vector<float> seen;
    for (int i = 0; i < 2; ++i)
        loader.AddExtraLoader([&](std::function<void()> next) {
            // Progress is sampled as the step begins, before its continuation can run, so the
            // running step counts as not done.
            seen.push_back(loader.PercentComplete());
            // Keeping next instead of calling it holds the chain at this step until the test
            // invokes it.
            continuations.push_back(std::move(next));
        });
    bool complete = false;
    loader.StartLoad([&] { complete = true; });
    EXPECT_FLOAT_EQ(loader.PercentComplete(), 0.0f);
    Frame(3);
    // Batch of 2 done, step 0 running: (0 + 1 x 2) / 4.
    ASSERT_EQ(continuations.size(), 1u);
    EXPECT_FLOAT_EQ(seen.at(0), 0.5f);
    continuations[0]();
    ASSERT_EQ(continuations.size(), 2u);  // strictly one after another
    // Step 0 is done and step 1 is running: (1 + 1 x 2) / 4 = 0.75.
    EXPECT_FLOAT_EQ(seen.at(1), 0.75f);
    EXPECT_FALSE(complete);
    // The last continuation reports completion inside the call, with no further frame needed.
    continuations[1]();
    EXPECT_TRUE(complete);
    EXPECT_FLOAT_EQ(loader.PercentComplete(), 1.0f);
}

// A batch over remote content where one bundle fails once.
class RemoteBatchTest : public loading_test::LoadingTest {
protected:
    void SetUp() override {
        LoadingTest::SetUp();
        StartManager();
        auto catalog = content::ContentSystem::LoadCatalog(server.Url("/Android/catalog_15.json"));
        // A fatal assertion in SetUp makes GoogleTest skip the test body, so no batch runs against
        // a catalog that did not load.
        ASSERT_TRUE(loading_test::FrameUntil([&] { return catalog.IsDone(); }));
        ASSERT_EQ(catalog.Status(), content::OperationStatus::Succeeded) << catalog.Error();
        catalog.Release();
    }
};

TEST_F(RemoteBatchTest, OneFailureInThreeThenARetryIssuingOnlyThatEntry) {
    server.Fail("/Android/texts.bundle", 1);
    AssetLoader loader;
    std::vector<std::string> journal;
    std::vector<Tovik::AssetRequestPtr> kept;
    auto keep = [&](std::string name) {
        auto entry = Entry(name, name == "JavaScripts");
        // The name is captured by value because the parameter is gone once keep returns, while
        // journal and kept live as long as the test.
        entry.Completed = [&, name](const Tovik::AssetRequestPtr& request) {
            journal.push_back(name);
            kept.push_back(request);
        };
        return entry;
    };
    loader.Load({keep("JavaScripts"), keep("Texts/one.txt"), keep("Scripts/main.js.txt")},
                [&](bool ok) { journal.push_back(ok ? "batch ok" : "batch failed"); });
    ASSERT_TRUE(loading_test::FrameUntil([&] { return loader.IsDone; }));
    // Two successful entries plus the batch result make three; a failure neither stops the other
    // entries nor runs its own Completed handler.
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal.back(), "batch failed");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Texts/one.txt"), 0);
    EXPECT_EQ(loader.FailedCount(), 1u);
    ASSERT_EQ(kept.size(), 2u);
    // This baseline is taken after the first pass, so an equal count after the retry means the
    // scripts bundle was not fetched again.
    const int scriptHits = server.Hits("/Android/scripts.bundle");

    journal.clear();
    loader.RetryLoad();
    // IsDone must drop inside the call, otherwise the wait below would end at once on the old
    // result.
    EXPECT_FALSE(loader.IsDone);
    ASSERT_TRUE(loading_test::FrameUntil([&] { return loader.IsDone; }));
    EXPECT_EQ(journal, (std::vector<std::string>{"Texts/one.txt", "batch ok"}));
    EXPECT_EQ(server.Hits("/Android/scripts.bundle"), scriptHits);
    EXPECT_EQ(server.Hits("/Android/texts.bundle"), 2);
    ASSERT_EQ(kept.size(), 3u);
    // The retry adds no reference to the two entries that had already succeeded.
    for (const auto& request : kept) EXPECT_EQ(request->RefCount(), 1) << request->Key;
    EXPECT_EQ(loader.FailedCount(), 0u);
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <condition_variable>
#include <unistd.h>

#include "game/scene/load_image.h"
#include "presentation/capture/capture_task_host.h"
#include "game/scene/load_image_module.h"
#include "game/scene/ui_loader_ex.h"
#include "presentation/capture/rt_helper.h"
#include "runtime/engine/application.h"
#include "runtime/engine/behaviour.h"
#include "runtime/engine/scene_object.h"
#include "runtime/ui/graph.h"
#include "runtime/ui/loader.h"
#include "services/load_image_manager.h"
#include "tests/runtime/engine/capture_fixture.h"
#include "tests/runtime/engine/image_fixture.h"
#include "tests/runtime/net/loopback_server.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace {

namespace fs = std::filesystem;
using Game::LoadImage;
using Game::LoadImageModule;
using Game::UiLoaderEx;
using Tovik::LoadImageManager;
using Entry = std::shared_ptr<LoadImageManager::TextureRef>;

class Bootstrap : public engine::Behaviour {};

// A 4 x 4 picture: orange on the top half, teal below, a white pixel at the top left.
imagetest::Bytes Picture(engine::Color8 top = {240, 140, 30, 255}, engine::Color8 bottom = {20, 150, 160, 255}) {
    std::vector<engine::Color8> pixels(16, top);
    for (int i = 8; i < 16; ++i) pixels[static_cast<std::size_t>(i)] = bottom;
    pixels[0] = {255, 255, 255, 255};
    return imagetest::EncodePng(4, 4, pixels);
}

// Image loaders on the stage of a 900 x 1600 screen, remote pictures from a loopback server
// ("/img/<name>" answers the picture, "/slow/<name>" once released), the cache's load tasks on a
// start-up component of the test's own.
class LoadImageTest : public uitest::UiCaptureTest {
protected:
    LoadImageManager& cache = LoadImageManager::Instance();
    nettest::LoopbackServer http;
    std::mutex mutex;
    std::map<std::string, int> hits;
    bool released = false;
    std::condition_variable cv;
    imagetest::Bytes png = Picture();

    void SetUp() override {
        uitest::UiCaptureTest::SetUp();
        cache.Reset();
        Tovik::CaptureTaskHost::Instance = engine::SceneObject::Create("Bootstrap")->AddComponent<Bootstrap>();
        http.server.Get(R"(/img/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            count(req.path);
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        http.server.Get(R"(/slow/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            count(req.path);
            std::unique_lock lock(mutex);
            cv.wait_for(lock, std::chrono::seconds(10), [this] { return released; });
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        http.Start();
    }
    void TearDown() override {
        Release();
        http.Stop();
        cache.Reset();
        Tovik::CaptureTaskHost::Instance = nullptr;
        Tovik::RTHelper::SaveTexture = nullptr;
        uitest::UiCaptureTest::TearDown();
    }
    void count(const std::string& path) {
        std::lock_guard lock(mutex);
        ++hits[path];
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex);
        return hits[path];
    }
    void Release() {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        cv.notify_all();
    }
    std::string Url(const std::string& path) const { return http.Url(path); }

    // Frames until done holds (the HTTP client polls as a frame update), bounded.
    bool FramesUntil(const std::function<bool()>& done, int bound = 2000) {
        for (int i = 0; i < bound; ++i) {
            if (done()) return true;
            step();
            net::HttpClient::Instance().WaitForActivity(10);
        }
        return done();
    }
    // Frames until the cache has settled every address it was asked for (held or waiting).
    bool Settled(std::size_t entries) {
        return FramesUntil([&] { return cache.LoadedCount() + static_cast<std::size_t>(cache.WaitingCount()) == entries; });
    }
    std::shared_ptr<ui::Loader> MakeLoader(float x = 0, float y = 0, float w = 100, float h = 100) {
        return add<ui::Loader>(root, x, y, w, h);
    }
    // The cache's holder count of an address it holds (asked and given back here).
    int RefsOf(const std::string& url) {
        Entry entry;
        TaskHost()->StartTask(cache.LoadImage(url, [&entry](const Entry& e) { entry = e; }));
        if (!entry) return -1;
        const int count = entry->RefCount() - 1;
        entry->DecRef();
        return count;
    }
    static engine::Component* TaskHost() { return Tovik::CaptureTaskHost::Instance.Get(); }
    static bool Shows(const ui::Loader& loader, const Entry& entry) {
        return loader.GetTexture() && loader.GetTexture()->NativeTexture() == entry->Texture;
    }
    static engine::Ref<LoadImage> RemoteOf(ui::Loader& loader) {
        return loader.Display().GetSceneObject()->GetComponent<LoadImage>();
    }
};

TEST_F(LoadImageTest, ARemotePictureShowsOnceStartedAndHoldsOneReferenceWhileShown) {
    auto loader = MakeLoader();
    const std::string url = Url("/img/a.png");
    UiLoaderEx::Load(*loader, url);
    auto remote = RemoteOf(*loader);
    ASSERT_TRUE(remote);
    EXPECT_EQ(Hits("/img/a.png"), 0);  // not before the component starts
    ASSERT_TRUE(FramesUntil([&] { return loader->GetTexture() != nullptr; }));
    EXPECT_EQ(Hits("/img/a.png"), 1);
    EXPECT_EQ(RefsOf(url), 1);
    EXPECT_EQ(loader->Url(), "");
    EXPECT_EQ(loader->GetTexture()->Width(), 4);

    // Later addresses reuse the component and load at once; a cached one shows inside the call.
    auto second = MakeLoader(0, 200);
    UiLoaderEx::Load(*second, url);
    step();
    EXPECT_EQ(RefsOf(url), 2);
    EXPECT_EQ(second->GetTexture()->NativeTexture(), loader->GetTexture()->NativeTexture());
    UiLoaderEx::Load(*loader, url + "?again");
    EXPECT_EQ(RemoteOf(*loader), remote);

    // Letting go of the picture gives its reference back; the cache keeps it 600 frames more.
    loader->Dispose();
    ASSERT_TRUE(Settled(2));
    EXPECT_EQ(RefsOf(url), 1);
    second->SetUrl("ui://none/x");
    EXPECT_EQ(cache.LoadedCount(), 0u);  // nobody shows either picture: both wait
    EXPECT_EQ(cache.WaitingCount(), 2);
    for (int i = 0; i < 600; ++i) cache.Update();
    EXPECT_EQ(cache.WaitingCount(), 0);
}

TEST_F(LoadImageTest, OnlyTheLastRemoteAddressShows) {
    auto loader = MakeLoader();
    const std::string first = Url("/img/first.png"), second = Url("/img/second.png");
    UiLoaderEx::Load(*loader, first);
    step();  // started: the first is on its way
    UiLoaderEx::Load(*loader, second);
    ASSERT_TRUE(Settled(2));
    ASSERT_TRUE(loader->GetTexture());
    EXPECT_EQ(RemoteOf(*loader)->Url(), second);
    EXPECT_EQ(RefsOf(second), 1);
    EXPECT_EQ(cache.WaitingCount(), 1);  // the first went straight back: nobody holds it
    EXPECT_EQ(Hits("/img/first.png"), 1);
}

TEST_F(LoadImageTest, WhatIsNoWebAddressBecomesTheLoadersOwn) {
    const std::string cases[] = {"HTTP://127.0.0.1/img/a.png", "Https://x/y.png", "ui://pack/item", "icons/a.png", ""};
    for (const auto& url : cases) {
        SCOPED_TRACE(url);
        auto loader = MakeLoader();
        loader->SetUrl("before");
        UiLoaderEx::Load(*loader, url);
        EXPECT_EQ(loader->Url(), url);
        EXPECT_FALSE(RemoteOf(*loader));
    }
    EXPECT_TRUE(UiLoaderEx::IsRemote("https://x/y.png"));
    // An empty address on the component shows nothing new.
    auto loader = MakeLoader();
    UiLoaderEx::Load(*loader, Url("/img/a.png"));
    ASSERT_TRUE(FramesUntil([&] { return loader->GetTexture() != nullptr; }));
    const auto shown = loader->GetTexture();
    RemoteOf(*loader)->Load(loader, "");
    step(3);
    EXPECT_EQ(loader->GetTexture(), shown);
    // A disposed loader takes nothing.
    loader->Dispose();
    UiLoaderEx::Load(*loader, Url("/img/b.png"));
    step(3);
    EXPECT_EQ(Hits("/img/b.png"), 0);
}

TEST_F(LoadImageTest, WithoutAStartUpComponentTheLoadRunsOnTheLoadersOwnComponent) {
    Tovik::CaptureTaskHost::Instance = nullptr;
    auto loader = MakeLoader();
    UiLoaderEx::Load(*loader, Url("/img/alone.png"));
    ASSERT_TRUE(FramesUntil([&] { return loader->GetTexture() != nullptr; }));
    // Its component gone mid-load, the load goes with it and nothing is held.
    UiLoaderEx::Load(*loader, Url("/slow/alone"));
    ASSERT_TRUE(FramesUntil([&] { return Hits("/slow/alone") == 1; }));
    engine::Object::Destroy(RemoteOf(*loader));
    step();
    Release();
    step(20);
    loader->Dispose();
    EXPECT_EQ(cache.LoadedCount(), 0u);
}

// Results that arrive too late go straight back to the cache and change nothing.
TEST_F(LoadImageTest, LateResultsAreGivenBackAtOnce) {
    enum class Then { DisposeLoader, DestroyComponent, OwnAddressByLoad, OwnAddressSetDirectly };
    const Then cases[] = {Then::DisposeLoader, Then::DestroyComponent, Then::OwnAddressByLoad,
                          Then::OwnAddressSetDirectly};
    int n = 0;
    for (Then then : cases) {
        SCOPED_TRACE(n);
        auto loader = MakeLoader();
        const std::string url = Url("/slow/" + std::to_string(n++));
        UiLoaderEx::Load(*loader, url);
        ASSERT_TRUE(FramesUntil([&] { return Hits(url.substr(url.find("/slow"))) == 1; }));
        switch (then) {
            case Then::DisposeLoader: loader->Dispose(); break;
            case Then::DestroyComponent:
                engine::Object::Destroy(RemoteOf(*loader));
                step();
                break;
            case Then::OwnAddressByLoad: UiLoaderEx::Load(*loader, "ui://pack/newer"); break;
            case Then::OwnAddressSetDirectly: loader->SetUrl("ui://pack/newer"); break;
        }
        Release();
        ASSERT_TRUE(FramesUntil([&] { return cache.WaitingCount() == 1; }));
        EXPECT_EQ(cache.LoadedCount(), 0u);  // nobody holds it
        EXPECT_FALSE(loader->GetTexture());
        if (then == Then::OwnAddressByLoad || then == Then::OwnAddressSetDirectly) {
            EXPECT_EQ(loader->Url(), "ui://pack/newer");
        }
        cache.Reset();
        std::lock_guard lock(mutex);
        released = false;
    }
}

TEST_F(LoadImageTest, TheModuleStoresPicturesInItsFolderAndReadsThemBack) {
    const fs::path folder = fs::temp_directory_path() / ("tovik-images-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder.string());
    auto module = engine::SceneObject::Create("Images")->AddComponent<LoadImageModule>();
    EXPECT_EQ(module->ArchivePath(), folder.string() + "/Images/");
    ASSERT_TRUE(cache.ReadFile && cache.WriteFile && Tovik::RTHelper::SaveTexture);

    // A fresh installation: the first read makes the folder and finds nothing.
    EXPECT_FALSE(cache.ReadFile("0123456789ABCDEF0123456789ABCDEF"));
    EXPECT_TRUE(fs::is_directory(folder / "Images"));

    auto loader = MakeLoader();
    const std::string url = Url("/img/stored.png");
    UiLoaderEx::Load(*loader, url);
    ASSERT_TRUE(FramesUntil([&] { return loader->GetTexture() != nullptr; }));
    std::vector<fs::path> stored;
    for (const auto& f : fs::directory_iterator(folder / "Images")) stored.push_back(f.path());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].filename().string().size(), 32u);
    EXPECT_EQ(fs::file_size(stored[0]), png.size());

    // Gone from memory, the picture comes from the disk without a download.
    loader->Dispose();
    auto hooks = std::make_pair(cache.ReadFile, cache.WriteFile);
    cache.Reset();
    std::tie(cache.ReadFile, cache.WriteFile) = hooks;
    auto again = MakeLoader();
    UiLoaderEx::Load(*again, url);
    ASSERT_TRUE(FramesUntil([&] { return again->GetTexture() != nullptr; }));
    EXPECT_EQ(Hits("/img/stored.png"), 1);

    // The hooks outlive the module.
    engine::Object::Destroy(module);
    step();
    EXPECT_TRUE(cache.ReadFile(stored[0].filename().string()));

    // Saves land in the data folder; names that lead out of it are refused and write nothing.
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(Tovik::RTHelper::SaveTexture("shot.png", bytes), folder.string() + "/shot.png");
    EXPECT_EQ(fs::file_size(folder / "shot.png"), 3u);
    for (const char* name : {"../x.png", "../../tmp/x.png", "a/../../x.png", "", "."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Tovik::RTHelper::SaveTexture(name, bytes));
    }
    EXPECT_FALSE(fs::exists(folder.parent_path() / "x.png"));
    EXPECT_FALSE(Tovik::RTHelper::SaveTexture("missing/folder/x.png", bytes));  // a failed write: null
    cache.WriteFile("../escaped", bytes);  // logged, nothing written
    EXPECT_FALSE(fs::exists(folder / "escaped"));
    fs::remove_all(folder);
}

TEST(LoadImageModulePaths, NamesThatStayInsideTheFolder) {
    struct Case {
        const char* folder;
        const char* name;
        const char* path;  // null: refused
    };
    const Case cases[] = {
        {"/data/Images/", "ABC", "/data/Images/ABC"},
        {"/data", "shot.png", "/data/shot.png"},
        {"/data", "sub/shot.png", "/data/sub/shot.png"},
        {"/data", "a/../shot.png", "/data/a/../shot.png"},
        {"/data", "/etc/passwd", "/data//etc/passwd"},  // joined, so still below the folder
        {"/data", "../shot.png", nullptr},
        {"/data/Images/", "../../etc/passwd", nullptr},
        {"/data", "a/../../shot.png", nullptr},
        {"/data", "..", nullptr},
        {"/data", "", nullptr},
        {"/data", ".", nullptr},
        {"data", "../x", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
        auto path = LoadImageModule::PathInside(c.folder, c.name);
        if (c.path) {
            ASSERT_TRUE(path);
            EXPECT_EQ(*path, c.path);
        } else {
            EXPECT_FALSE(path);
        }
    }
}

// A picture served by a loopback server, shown by an image loader on the stage, as the stage draws it.
TEST_F(LoadImageTest, ARemotePictureAsTheStageDrawsIt) {
    auto back = add<ui::Graph>(root, 0, 0, 600, 1067);
    back->DrawRect(600, 1067, 0, engine::Color::Black(), {0.93f, 0.9f, 0.82f, 1});
    auto loader = MakeLoader(100, 100, 400, 400);
    loader->SetFill(ui::FillType::Scale);
    UiLoaderEx::Load(*loader, Url("/img/avatar.png"));
    ASSERT_TRUE(FramesUntil([&] { return loader->GetTexture() != nullptr; }));
    step();
    render();
    enginetest::KeepCapture("remote_image_loader", 900, 1600, target->Pixels());
    // 100 design pixels a picture pixel: orange above, teal below, the white corner at the top left.
    const auto topLeft = at({150, 150}), top = at({350, 150}), bottom = at({300, 450}), outside = at({50, 50});
    EXPECT_NEAR(topLeft.r, 255, 2);
    EXPECT_NEAR(topLeft.b, 255, 2);
    EXPECT_NEAR(top.r, 240, 2);
    EXPECT_NEAR(top.g, 140, 2);
    EXPECT_NEAR(bottom.g, 150, 2);
    EXPECT_NEAR(bottom.b, 160, 2);
    EXPECT_NEAR(outside.r, 237, 2);
}

}  // namespace

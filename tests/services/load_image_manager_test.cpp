/*
 * Exercises a reference-counted texture cache against a local HTTP server and in-memory disk
 * hooks. A load looks in the cache's table first, then asks ReadFile, and downloads when neither
 * yields a picture; a good download goes to WriteFile and becomes an entry. Every successful load
 * hands its callback one reference, which the holder gives back with DecRef. The last DecRef moves
 * the entry to a waiting heap, where a new load can revive it until 600 calls of Update have
 * passed. The cache is a singleton, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "runtime/engine/behaviour.h"
#include "runtime/engine/log.h"
#include "runtime/engine/object.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/task_scheduler.h"
#include "services/load_image_manager.h"
#include "tests/runtime/engine/image_fixture.h"
#include "tests/runtime/net/loopback_server.h"

namespace {

using engine::Object;
using engine::Ref;
using engine::Texture2D;
using imagetest::Bytes;
using Tovik::LoadImageManager;
using Entry = std::shared_ptr<LoadImageManager::TextureRef>;

// A concrete behaviour for the fixture to attach to a scene object, since load tasks are started
// and stopped through one.
class Host : public engine::Behaviour {};

// Destruction is deferred: a texture stays alive but marked until pending objects are processed,
// so both states count as gone. Alive is tested first so that Get is reached only for a live
// texture.
bool Gone(const Ref<Texture2D>& texture) { return !texture.Alive() || texture.Get()->IsDestroyPending(); }

struct LoadImageManagerTest : ::testing::Test {
    LoadImageManager& cache = LoadImageManager::Instance();
    Ref<Host> host;
    nettest::LoopbackServer http;
    // Guards hits and flakyBody, which the server's handlers use on their own threads while the
    // test reads or changes them.
    std::mutex mutex;
    std::map<std::string, int> hits;
    // Red, green and blue in one row; tests recognise the picture by its width of 3 or its green
    // middle pixel.
    Bytes png = imagetest::EncodePng(3, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}});
    // Disk hooks over a map, recording their calls.
    std::map<std::string, Bytes> disk;
    std::vector<std::string> reads, writes;
    std::string flakyBody;  // what "/flaky" answers

    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Player::Reset();
        cache.Reset();
        host = engine::SceneObject::Create("host")->AddComponent<Host>();
        // The handlers below capture this by value, because the local is gone once SetUp returns
        // while the handlers go on being called.
        auto count = [this](const httplib::Request& req) {
            std::lock_guard lock(mutex);
            ++hits[req.path];
        };
        http.server.Get(R"(/img/.*)", [this, count](const httplib::Request& req, httplib::Response& res) {
            count(req);
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        http.server.Get("/text", [count](const httplib::Request& req, httplib::Response& res) {
            count(req);
            res.set_content("not a picture", "text/plain");
        });
        http.server.Get("/flaky", [this, count](const httplib::Request& req, httplib::Response& res) {
            // count releases the mutex before returning. Taking the lock ahead of this call would
            // deadlock, as std::mutex is not recursive.
            count(req);
            std::lock_guard lock(mutex);
            res.set_content(flakyBody, "application/octet-stream");
        });
        http.server.Get("/missing", [count](const httplib::Request& req, httplib::Response& res) {
            count(req);
            res.status = 404;
        });
        http.Start();
    }
    // The cache and the player outlive the fixture, so entries and tasks left by a test must not
    // reach the next one.
    void TearDown() override {
        cache.Reset();
        engine::Player::Reset();
    }

    // A name that is not in the map gives nullopt, which sends the load on to the download. The
    // write hook copies the bytes out of the span, because a span does not own them.
    void InstallDisk() {
        cache.ReadFile = [this](const std::string& name) -> std::optional<Bytes> {
            reads.push_back(name);
            auto it = disk.find(name);
            if (it == disk.end()) return std::nullopt;
            return it->second;
        };
        cache.WriteFile = [this](const std::string& name, std::span<const std::uint8_t> bytes) {
            writes.push_back(name);
            disk[name] = Bytes(bytes.begin(), bytes.end());
        };
    }

    // Indexing the map creates a zero for a path not requested yet, so this also works before the
    // first request.
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex);
        return hits[path];
    }

    // Starts a load; the entry lands in *out.
    engine::TaskHandle Load(const std::string& url, Entry* out, int* calls = nullptr) {
        // The callback keeps raw pointers, so out and calls must outlive the task. It does not run
        // for a failed load, so tests of failures watch the task count instead.
        return host->StartTask(cache.LoadImage(url, [out, calls](const Entry& entry) {
            *out = entry;
            if (calls) ++*calls;
        }));
    }

    // Frames until done holds (the HTTP client polls as a frame update), bounded.
    bool Frames(const std::function<bool()>& done, int bound = 2000) {
        for (int i = 0; i < bound; ++i) {
            // Checked before stepping, so a condition that already holds costs no frame; the check
            // after the loop covers the last frame.
            if (done()) return true;
            engine::Player::Step(1.0f / 60);
            // Waits for network traffic between frames. Without it the loop could use up its bound
            // before the local server has answered.
            net::HttpClient::Instance().WaitForActivity(10);
        }
        return done();
    }

    // An entry for url made from its disk copy (every address has one), at once.
    Entry FromDisk(const std::string& url) {
        // Replaces whatever read hook was installed and stays in place after the return, so later
        // loads in the same test find a disk copy too.
        cache.ReadFile = [this](const std::string& name) -> std::optional<Bytes> {
            reads.push_back(name);
            return png;
        };
        Entry entry;
        // StartTask runs the task's first step at once, and a load served from disk finishes
        // within it; no frame is needed.
        Load(url, &entry);
        EXPECT_TRUE(entry);
        return entry;
    }

    // The file name the hooks get for an address.
    std::string NameOf(const std::string& url) {
        std::string name;
        cache.ReadFile = [this, &name](const std::string& n) -> std::optional<Bytes> {
            name = n;
            return png;
        };
        Entry entry;
        Load(url, &entry);
        entry->DecRef();
        // Giving back the reference only moves the entry to the waiting heap. Without the reset, a
        // second call for the same address would revive it, skip the read hook and return an empty
        // name.
        cache.Reset();
        return name;
    }
};

TEST_F(LoadImageManagerTest, FileNameIsTheUpperCaseMd5OfTheAddress) {
    EXPECT_EQ(NameOf("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(NameOf(""), "D41D8CD98F00B204E9800998ECF8427E");
    // A non-ASCII address gives the same name every time; below, a change of letter case alone
    // gives another one.
    EXPECT_EQ(NameOf("http://h/\xe5\x9b\xbe.png"), NameOf("http://h/\xe5\x9b\xbe.png"));
    EXPECT_NE(NameOf("http://h/a.png"), NameOf("http://h/A.png"));
}

TEST_F(LoadImageManagerTest, TwoHoldersThenTheReleaseHeap) {
    const std::string url = "http://images/one.png";
    Entry first = FromDisk(url);
    EXPECT_EQ(first->Url, url);
    EXPECT_EQ(first->Texture->Width(), 3);
    EXPECT_EQ(first->RefCount(), 1);

    // From the table: the same entry, in the task's first step.
    int calls = 0;
    Entry second;
    // The address is already in the table, so the callback runs inside StartTask and the disk is
    // not read again.
    Load(url, &second, &calls);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->RefCount(), 2);
    EXPECT_EQ(reads.size(), 1u);

    first->DecRef();
    EXPECT_EQ(cache.LoadedCount(), 1u);
    EXPECT_EQ(cache.WaitingCount(), 0);
    // Moves the clock on, so the release tick checked below is shown to count from the last DecRef
    // and not from the load.
    for (int i = 0; i < 3; ++i) cache.Update();
    const int t = LoadImageManager::CurrentTick();
    second->DecRef();
    EXPECT_EQ(cache.LoadedCount(), 0u);
    EXPECT_EQ(cache.WaitingCount(), 1);
    EXPECT_EQ(second->ReleaseTick, t + 600);
    EXPECT_FALSE(Gone(second->Texture));

    // One reference too many given back changes nothing.
    second->DecRef();
    // The count stops at 0 instead of going to -1, and the entry is not queued a second time.
    EXPECT_EQ(second->RefCount(), 0);
    EXPECT_EQ(cache.WaitingCount(), 1);
}

TEST_F(LoadImageManagerTest, DestroyedExactlySixHundredUpdatesAfterRelease) {
    Entry entry = FromDisk("http://images/one.png");
    const Ref<Texture2D> texture = entry->Texture;
    entry->DecRef();
    // Stops one update short: an entry released at tick t is still whole at t + 599 and goes at t
    // + 600.
    for (int i = 0; i < 599; ++i) cache.Update();
    EXPECT_FALSE(Gone(texture));
    EXPECT_EQ(cache.WaitingCount(), 1);
    cache.Update();
    EXPECT_TRUE(Gone(texture));
    EXPECT_EQ(cache.WaitingCount(), 0);
    // Update merely marks the texture; this call is what ends its life.
    Object::DestroyPending();
    EXPECT_FALSE(texture.Alive());

    // Gone from memory: the next load reads the disk copy again and makes a new texture.
    Entry again;
    Load("http://images/one.png", &again);
    ASSERT_TRUE(again);
    // The test still holds the expired entry, but the cache no longer knows it, so a load builds a
    // new one rather than handing out a dead texture.
    EXPECT_NE(again, entry);
    EXPECT_TRUE(again->Texture.Alive());
    EXPECT_EQ(reads.size(), 2u);
}

TEST_F(LoadImageManagerTest, LoadRevivesAWaitingEntry) {
    Entry entry = FromDisk("http://images/one.png");
    const Ref<Texture2D> texture = entry->Texture;
    entry->DecRef();
    // Half of the waiting time.
    for (int i = 0; i < 300; ++i) cache.Update();

    int calls = 0;
    Entry revived;
    Load("http://images/one.png", &revived, &calls);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(revived, entry);
    EXPECT_EQ(revived->Texture, texture);
    EXPECT_EQ(revived->RefCount(), 1);
    EXPECT_EQ(cache.LoadedCount(), 1u);
    EXPECT_EQ(cache.WaitingCount(), 0);
    EXPECT_EQ(reads.size(), 1u);
    // Runs well past the tick at which the first release would have expired, to show that the old
    // deadline no longer applies to a revived entry.
    for (int i = 0; i < 1000; ++i) cache.Update();
    EXPECT_FALSE(Gone(texture));

    // AddRef passes the entry on: two DecRefs are needed to release it.
    revived->AddRef();
    revived->DecRef();
    EXPECT_EQ(cache.WaitingCount(), 0);
    revived->DecRef();
    EXPECT_EQ(cache.WaitingCount(), 1);
}

TEST_F(LoadImageManagerTest, ReleasedEntriesGoInReleaseFrameOrder) {
    Entry a = FromDisk("http://images/a.png");
    Entry b = FromDisk("http://images/b.png");
    Entry c = FromDisk("http://images/c.png");
    Entry d = FromDisk("http://images/d.png");
    // a at T; c and b (in that order) at T + 2; d at T + 5.
    a->DecRef();
    cache.Update();
    cache.Update();
    c->DecRef();
    b->DecRef();
    for (int i = 0; i < 3; ++i) cache.Update();
    d->DecRef();
    EXPECT_EQ(cache.WaitingCount(), 4);

    auto gone = [&] {
        std::string out;
        for (auto* e : {&a, &b, &c, &d}) out += Gone((*e)->Texture) ? (*e)->Url.substr(14, 1) : "";
        return out;
    };
    std::vector<std::string> seen;
    // Five updates have already passed since a was released. It therefore goes at the 595th pass,
    // b and c at the 597th, and d at the 600th, the last one.
    for (int i = 0; i < 600; ++i) {
        cache.Update();
        // Records changes only, so the 600 passes shrink to four states.
        if (seen.empty() || seen.back() != gone()) seen.push_back(gone());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "a", "abc", "abcd"}));
    EXPECT_EQ(cache.WaitingCount(), 0);
}

TEST_F(LoadImageManagerTest, DiskCopyDecidesWhetherToDownload) {
    const std::string url = http.Url("/img/x.png");
    struct Case {
        const char* name;
        std::function<std::optional<Bytes>(const std::string&)> read;
        bool downloads;
    } cases[] = {
        {"null", [](const std::string&) -> std::optional<Bytes> { return std::nullopt; }, true},
        {"raises", [](const std::string&) -> std::optional<Bytes> { throw std::runtime_error("disk"); }, true},
        {"bytes", [this](const std::string&) -> std::optional<Bytes> { return png; }, false},
        // A copy that does not decode is no copy: the picture is fetched again.
        {"empty bytes", [](const std::string&) -> std::optional<Bytes> { return Bytes{}; }, true},
        {"a stored portal page", [](const std::string&) -> std::optional<Bytes> { return Bytes{'<', 'h', '>'}; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cache.Reset();
        int readCalls = 0, writeCalls = 0, calls = 0;
        cache.ReadFile = [&](const std::string& name) {
            ++readCalls;
            return c.read(name);
        };
        cache.WriteFile = [&](const std::string&, std::span<const std::uint8_t>) { ++writeCalls; };
        // The server's count runs on across the cases, so each case compares with its own starting
        // value.
        const int before = Hits("/img/x.png");
        Entry entry;
        Load(url, &entry, &calls);
        // A download needs at least one frame, while a usable disk copy calls back within
        // StartTask.
        EXPECT_EQ(calls, c.downloads ? 0 : 1) << "first step";
        ASSERT_TRUE(Frames([&] { return calls > 0; }));
        EXPECT_EQ(readCalls, 1);
        EXPECT_EQ(Hits("/img/x.png") - before, c.downloads ? 1 : 0);
        // A download is stored even if ReadFile had returned bytes, so an undecodable copy gets
        // replaced.
        EXPECT_EQ(writeCalls, c.downloads ? 1 : 0);
        EXPECT_EQ(entry->RefCount(), 1);
        entry->DecRef();
    }
}

TEST_F(LoadImageManagerTest, DownloadStoresTheBodyThenDecodesIt) {
    InstallDisk();
    const std::string url = http.Url("/img/y.png");
    int calls = 0;
    Entry entry;
    Load(url, &entry, &calls);
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(Frames([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(entry->Url, url);
    EXPECT_EQ(entry->Texture->Width(), 3);
    EXPECT_EQ(entry->Texture->GetPixel(1, 0), (engine::Color8{0, 255, 0, 255}));
    ASSERT_EQ(writes.size(), 1u);
    // The name that missed on reading is the one written, so a later load will find the file.
    EXPECT_EQ(writes[0], reads[0]);
    // The body is stored byte for byte as received, not encoded again from the texture.
    EXPECT_EQ(disk[writes[0]], png);

}

TEST_F(LoadImageManagerTest, AnAnswerThatIsNotAPictureIsAFailedLoadThatALaterLoadRetries) {
    InstallDisk();
    // Half a PNG still begins with a valid signature, so looking at the leading bytes would not be
    // enough to refuse it.
    const std::string truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    for (const std::string& body : {std::string("<html>sign in to the network</html>"), std::string("{\"ok\":1}"), truncated}) {
        SCOPED_TRACE(body.substr(0, 12));
        cache.Reset();
        InstallDisk();
        writes.clear();
        disk.clear();
        {
            std::lock_guard lock(mutex);
            flakyBody = body;
        }
        engine::LogCapture log;
        int calls = 0;
        Entry entry;
        const int before = Hits("/flaky");
        Load(http.Url("/flaky"), &entry, &calls);
        // The handler counts the request before the answer reaches the client, so the hit alone is
        // too early; the load is over when no task is left.
        ASSERT_TRUE(Frames([&] { return Hits("/flaky") == before + 1 && engine::TaskScheduler::Count() == 0; }));
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(writes.empty()) << "nothing stored";
        EXPECT_EQ(cache.LoadedCount(), 0u);
        EXPECT_TRUE(log.Contains("is not an image"));

        {
            std::lock_guard lock(mutex);
            flakyBody = std::string(png.begin(), png.end());
        }
        // The failed load left neither a table entry nor a disk copy, so this one goes to the
        // network again.
        Load(http.Url("/flaky"), &entry, &calls);
        ASSERT_TRUE(Frames([&] { return calls > 0; }));
        EXPECT_EQ(entry->Texture->Width(), 3) << "the later load fetched the picture";
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(disk[writes[0]], png);
        entry->DecRef();
    }
}

TEST_F(LoadImageManagerTest, ConcurrentLoadsOfOneAddressShareOneEntry) {
    const std::string url = http.Url("/img/z.png");
    const std::size_t objectsBefore = Object::LiveCount();
    Entry first, second;
    int calls = 0;
    Load(url, &first, &calls);
    // Starts before the first load has an entry in the table, so it misses as well and sends its
    // own request. Whichever finishes second finds the other's entry and takes a reference to it,
    // dropping its own texture.
    Load(url, &second, &calls);
    ASSERT_TRUE(Frames([&] { return calls == 2; }));
    EXPECT_EQ(Hits("/img/z.png"), 2);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->RefCount(), 2);
    EXPECT_EQ(cache.LoadedCount(), 1u);
    // The texture that arrived second was made and destroyed; the entry's one lives.
    EXPECT_TRUE(first->Texture.Alive());
    EXPECT_FALSE(first->Texture.Get()->IsDestroyPending());
    // One frame carries out the pending destruction; after it, the entry's texture is the sole
    // object added.
    engine::Player::Step(1.0f / 60);
    EXPECT_EQ(Object::LiveCount(), objectsBefore + 1);
}

TEST_F(LoadImageManagerTest, FailedDownloadLogsOnceAndCallsNothing) {
    InstallDisk();
    engine::LogCapture log;
    int calls = 0;
    Entry entry;
    Load(http.Url("/missing"), &entry, &calls);
    ASSERT_TRUE(Frames([&] { return Hits("/missing") == 1 && engine::TaskScheduler::Count() == 0; }));
    // Extra frames, to catch a late callback, a retry or a second log line.
    for (int i = 0; i < 5; ++i) engine::Player::Step(1.0f / 60);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "HTTP/1.1 404 Not Found");
    // A failed download is logged as an ordinary message, not as an error.
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Log);
    EXPECT_EQ(cache.LoadedCount(), 0u);
    EXPECT_TRUE(writes.empty());

    // A store that raises fails the download the same way.
    log.Clear();
    cache.WriteFile = [](const std::string&, std::span<const std::uint8_t>) { throw std::runtime_error("disk full"); };
    Load(http.Url("/img/w.png"), &entry, &calls);
    // The body is a good picture here, yet an exception from the hook still ends the load without
    // an entry or a callback.
    ASSERT_TRUE(Frames([&] { return engine::TaskScheduler::Count() == 0; }));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Count(engine::LogType::Log), 1u);
    EXPECT_TRUE(log.Contains("disk full"));
    EXPECT_EQ(cache.LoadedCount(), 0u);
}

TEST_F(LoadImageManagerTest, StoppedTaskReleasesItsRequestAndReportsNothing) {
    engine::LogCapture log;
    int calls = 0;
    Entry entry;
    nettest::StallingServer slow;
    auto task = Load(slow.Url("/stall"), &entry, &calls);
    // Waits until the server has the request, so that the task is stopped in the middle of a
    // transfer.
    ASSERT_TRUE(Frames([&] { return slow.Arrived() == 1; }));
    EXPECT_EQ(net::HttpClient::Instance().RunningCount(), 1);
    host->StopTask(task);
    // Checked without a frame in between: stopping the task frees the request at once.
    EXPECT_EQ(net::HttpClient::Instance().RunningCount(), 0);
    for (int i = 0; i < 5; ++i) engine::Player::Step(1.0f / 60);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(cache.LoadedCount(), 0u);
}

}  // namespace

// The demo game booted twice against the published demo, as tools/demo runs it: every step of the
// story prints its line and captures a picture that shows something, the main scene's script
// component is updated, and the second run reads back the game the first one saved.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/tovik/boot_session.h"
#include "apps/tovik/static_file_server.h"
#include "runtime/engine/application.h"
#include "runtime/engine/log.h"
#include "runtime/engine/object.h"
#include "runtime/engine/texture.h"

namespace {

namespace fs = std::filesystem;

struct BootRun {
    std::vector<std::string> lines;  // the log: console lines of the scripts among them
    std::vector<fs::path> captures;  // the scripts' step pictures, in step order
    bool quit = false;
    int exitCode = -1;

    bool Has(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // The texts appear in this order, each on a line of its own.
    ::testing::AssertionResult InOrder(const std::vector<std::string>& texts) const {
        std::size_t at = 0;
        for (const auto& text : texts) {
            while (at < lines.size() && lines[at].find(text) == std::string::npos) ++at;
            if (at == lines.size()) return ::testing::AssertionFailure() << "missing, or out of order: " << text;
            ++at;
        }
        return ::testing::AssertionSuccess();
    }
};

class DemoGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tovik-demo-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        temp = mkdtemp(buffer.data());
        server = std::make_unique<tovik::StaticFileServer>(TOVIK_DEMO_SERVED);
        ASSERT_TRUE(server->Bind(port));
        server->Start();
    }
    void TearDown() override {
        server->Stop();
        fs::remove_all(temp);
    }

    BootRun Boot(const std::string& name) {
        BootRun run;
        tovik::RunnerOptions options;
        options.server = "http://127.0.0.1:" + std::to_string(port);
        options.dataDir = (temp / "data").string();
        options.capturesDir = (temp / name).string();
        engine::Log::SetEcho(false);
        const int token = engine::Log::AddMessageHandler(
            [&](const std::string& message, const std::string&, engine::LogType) { run.lines.push_back(message); });
        {
            tovik::BootSession session(options, TOVIK_RUNNER_RESOURCES, [&](const std::string& line) { run.lines.push_back(line); });
            while (!session.QuitRequested() && session.Frames() < 3600) session.Frame();
            run.quit = session.QuitRequested();
            run.exitCode = engine::Application::ExitCode();
        }
        engine::Log::RemoveHandler(token);
        for (const auto& entry : fs::directory_iterator(options.capturesDir))
            if (entry.path().filename().string().starts_with("step-")) run.captures.push_back(entry.path());
        std::sort(run.captures.begin(), run.captures.end());
        return run;
    }

    static std::vector<engine::Color8> Pixels(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        auto picture = engine::Object::Make<engine::Texture2D>(1, 1);
        if (!picture->LoadImage(bytes)) return {};
        return picture->GetPixels();
    }

    fs::path temp;
    std::unique_ptr<tovik::StaticFileServer> server;
    int port = 0;
};

// The steps, in the order the story plays them, and whether each captures the screen.
struct Step {
    const char* text;
    bool captured;
};
const std::vector<Step> kSteps = {
    {"tweens play from their creation again (auto-play true)", false},
    {"the board shows 6 items: ", true},
    {"dragging dough onto dough", true},
    {"two dough merged into bread at cell 1,1", true},
    {"the oven dropped dough and cools down", true},
    {"the speed-up runs the oven's cooldown 3 times as fast", true},
    {"coins fly from the bread to the counter", true},
    {"the counter went from ", true},
    {"Mira waits for bread: the order marker is up", true},
    {"a plant is being placed", true},
    {"the cake sits in a bubble", true},
    {"a tap broke the bubble: the cake is free", false},
    {"the merge tip hovers over the bread", true},
    {"the tutorial hand points at the oven", true},
    {"the guided tap baked more dough: 6 items on the board", true},
};

TEST_F(DemoGameTest, PlaysEveryStepCapturesItAndReadsTheSavedGameBackOnTheNextRun) {
    const BootRun first = Boot("first");
    ASSERT_TRUE(first.quit) << ::testing::PrintToString(first.lines);
    EXPECT_EQ(first.exitCode, 0) << ::testing::PrintToString(first.lines);
    EXPECT_TRUE(first.Has("main.js: no saved game yet"));
    std::vector<std::string> story;
    std::size_t captured = 0;
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        story.push_back("step " + std::to_string(i + 1) + ": " + kSteps[i].text);
        captured += kSteps[i].captured;
    }
    story.push_back("saved run 1 in the archive: ");
    story.push_back("main.js: closing the kitchen");
    EXPECT_TRUE(first.InOrder(story)) << ::testing::PrintToString(first.lines);
    // The kitchen's script component was made with the scene, before the scripts ran.
    EXPECT_TRUE(first.Has("kitchen: ")) << ::testing::PrintToString(first.lines);
    EXPECT_FALSE(first.Has("kitchen: 0 updates"));
    EXPECT_FALSE(first.Has("the demo stopped"));

    // A capture per step that shows something, each of many colours and unlike the one before it.
    ASSERT_EQ(first.captures.size(), captured) << ::testing::PrintToString(first.captures);
    std::vector<engine::Color8> previous;
    for (const auto& file : first.captures) {
        SCOPED_TRACE(file.filename().string());
        const auto pixels = Pixels(file);
        ASSERT_EQ(pixels.size(), 720u * 1280u);
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i < pixels.size(); i += 7)
            colours.insert(pixels[i].r << 16 | pixels[i].g << 8 | pixels[i].b);
        EXPECT_GT(colours.size(), 64u) << "a blank or nearly blank picture";
        EXPECT_NE(pixels, previous) << "the same picture as the step before";
        previous = pixels;
    }

    const BootRun second = Boot("second");
    ASSERT_TRUE(second.quit) << ::testing::PrintToString(second.lines);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.InOrder({"main.js: read back the saved game of run 1: ", "saved run 2 in the archive: "}))
        << ::testing::PrintToString(second.lines);
}

}  // namespace

/*
 * Exercises three small host pieces without a script environment: log calls forwarded to whichever
 * logger is set, a module component called through its interface, and the compile-time mark that
 * hides a member from scripts. The two run-time tests record calls as strings and compare the
 * whole list at the end, so a missing, extra or reordered call fails. The visibility checks are
 * static_asserts, so a wrong result stops the build.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/ignore_script_attribute.h"
#include "host/logger.h"
#include "host/module_base.h"
#include "runtime/engine/log.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"

namespace {

struct Journal : Tovik::ILogger {
    std::vector<std::string> lines;
    void Log(const std::string& m) override { lines.push_back("log:" + m); }
    void Warn(const std::string& m) override { lines.push_back("warn:" + m); }
    void Error(const std::string& m) override { lines.push_back("error:" + m); }
    // The condition goes into the entry, so an Assert that holds is recorded as well: Assert(true,
    // "d") becomes "true:d".
    void Assert(bool c, const std::string& m) override { lines.push_back(std::string(c ? "true:" : "false:") + m); }
};

TEST(LoggerTest, ForwardsUnchangedToTheLoggerSetAndNothingWithout) {
    Tovik::Logger::SetLogger(nullptr);
    Tovik::Logger::Log("lost");
    Tovik::Logger::Assert(false, "lost");
    auto journal = std::make_shared<Journal>();
    Tovik::Logger::SetLogger(journal);
    Tovik::Logger::Log("a");
    Tovik::Logger::Warn("b");
    Tovik::Logger::Error("c");
    Tovik::Logger::Assert(true, "d");
    Tovik::Logger::Assert(false, "e");
    Tovik::Logger::SetLogger(nullptr);
    Tovik::Logger::Error("after");
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"log:a", "warn:b", "error:c", "true:d", "false:e"}));
}

// A module is a component driven through its interface.
struct Counter : Tovik::ModuleBase {
    std::vector<std::string> calls;
    void Init() override { calls.push_back("Init"); }
    void Step() override { calls.push_back("Step"); }
    void Destroy() override { calls.push_back("Destroy"); }
};

TEST(ModuleBaseTest, ModulesLiveOnSceneObjectsAndRunThroughIModule) {
    engine::Log::SetEcho(false);
    engine::Player::Reset();
    auto counter = engine::SceneObject::Create("Modules")->AddComponent<Counter>();
    Tovik::IModule& module = *counter;
    module.Init();
    module.Step();
    module.Destroy();
    EXPECT_EQ(counter->calls, (std::vector<std::string>{"Init", "Step", "Destroy"}));
    EXPECT_TRUE(counter->IsAlive());  // the interface's Destroy is the module's own, not the engine's
    engine::Player::Reset();
}

struct Secretive {
    int Shown = 0;
    int Hidden = 0;
};

}  // namespace

// Stands outside the unnamed namespace, since a template of Tovik can only be specialised from a
// namespace that encloses it, and ahead of the asserts that depend on it.
template <>
struct Tovik::IgnoreScript<&Secretive::Hidden> : Tovik::IgnoreScriptAttribute {};

static_assert(Tovik::ScriptVisible<&Secretive::Shown>);
static_assert(!Tovik::ScriptVisible<&Secretive::Hidden>);

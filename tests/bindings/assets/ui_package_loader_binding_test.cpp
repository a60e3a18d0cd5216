/*
 * Drives the package loader from script code and checks the outcome on the C++ side through
 * ui::Package. Every snippet goes through Error, which gives an empty string on success, so one
 * comparison covers both a clean run and an expected failure. A load reports to its callback only
 * once frames have run.
 */
#include <gtest/gtest.h>

#include "assets/ui_package_loader.h"
#include "bindings/register_bindings.h"
#include "runtime/engine/log.h"
#include "runtime/ui/package.h"
#include "tests/assets/asset_fixture.h"
#include "tests/runtime/script/script_fixture.h"

namespace {

using assets_test::AssetTest;

class UIPackageLoaderBindingTest : public AssetTest {
protected:
    void AddContent() override {
        Add("UI/Tiny/Tiny_fui.bytes",
            R"({"name": "Tiny", "id": "t", "items": [{"id": "c", "name": "Main", "type": 1}]})");
    }
    void SetUp() override {
        AssetTest::SetUp();
        env = fx.Make(ScriptBindings::RegisterGameBindings);
        // The load callback receives a bool, so that action signature is declared before a script
        // passes a function for it.
        env->UsingAction<bool>();
    }
    void TearDown() override {
        // The environment goes first, so that nothing in script outlives the package state cleared
        // below.
        env.reset();
        Tovik::UIPackageLoader::Reset();
        ui::Package::RemoveAllPackages();
        AssetTest::TearDown();
    }
    std::string Error(const std::string& source) { return fx.ErrorOf(*env, source); }

    script::testing::ScriptFixture fx;
    std::unique_ptr<script::ScriptEnv> env;
};

TEST_F(UIPackageLoaderBindingTest, ScriptsLoadAndRemovePackagesByName) {
    const std::string L = "Host.Tovik.UIPackageLoader";
    EXPECT_EQ(Error("new " + L + "();"), "invalid arguments to Tovik.UIPackageLoader constructor");
    EXPECT_EQ(Error("globalThis.results = []; " + L + ".LoadPackage('Tiny', 'UI/Tiny', ok => results.push(ok));"), "");
    EXPECT_EQ(Error("if (results.length !== 0) throw new Error('called at once');"), "");
    Frame(5);
    EXPECT_EQ(Error("if (results.join() !== 'true') throw new Error(results.join());"), "");
    EXPECT_TRUE(ui::Package::GetByName("Tiny"));
    EXPECT_EQ(Error(L + ".RemovePackage('Tiny', 'UI/Tiny'); " + L + ".RemovePackage('Tiny');"), "");
    EXPECT_FALSE(ui::Package::GetByName("Tiny"));
}

}  // namespace

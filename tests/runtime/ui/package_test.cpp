/*
 * Tests how packages are registered, refused, replaced and removed, and how an item's resource is
 * fetched. AddPackage takes the bytes of a description, a name prefix and a look-up; it checks the
 * description and registers the package under its name and id without loading anything.
 * GetItemAsset later calls the look-up on first need and stores the result in the item. The
 * registry is static and shared by the tests, so the fixture empties it around each one, and its
 * recording look-up notes each request in lookups, which is how the tests count loads.
 */
#include "runtime/ui/package.h"

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/content/text_asset.h"
#include "runtime/engine/log.h"
#include "runtime/engine/object.h"
#include "runtime/engine/texture.h"
#include "tests/runtime/ui/package_fixture.h"

namespace ui {
namespace {

using nlohmann::json;
using testing::BytesOf;
using testing::LoadDescription;

// One request to the look-up. The type is kept as std::type_index because std::type_info itself
// cannot be copied.
struct Lookup {
    std::string name, extension;
    std::type_index type;
};

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        Package::RemoveAllPackages();
    }
    // Packages are removed while the engine objects they refer to still exist; DestroyAll then
    // ends whatever a package with DestroyMethod::None left alive.
    void TearDown() override {
        Package::RemoveAllPackages();
        engine::Object::DestroyAll();
    }

    // A look-up that serves every resource of the fixture (a 64x32 atlas) and records each call.
    Package::ResourceLoader recordingLoader(DestroyMethod method = DestroyMethod::None) {
        // The package calls this function on later loads, so it uses the fixture's members long
        // after recordingLoader has returned. destroy is an output that tells the package how to
        // give the resource back on removal. The request is recorded before missing is consulted,
        // so failed look-ups count too.
        return [this, method](const std::string& name, const std::string& ext, std::type_index type, DestroyMethod& destroy) {
            lookups.push_back({name, ext, type});
            destroy = method;
            // Keys are the full name with its extension, such as atlas0.png; a prefix given to
            // AddPackage would be part of that name.
            if (missing.count(name + ext)) return engine::Ref<engine::Object>();
            if (type == typeid(engine::Texture2D)) return engine::Ref<engine::Object>(engine::Object::Make<engine::Texture2D>(64, 32));
            if (type == typeid(engine::AudioClip))
                return engine::Ref<engine::Object>(engine::Object::Make<engine::AudioClip>(name, 100, 44100, 1));
            if (type == typeid(content::TextAsset))
                return engine::Ref<engine::Object>(engine::Object::Make<content::TextAsset>(name, std::vector<std::uint8_t>{1, 2}));
            // Types not listed above get an empty reference. The curtain skeleton ends up here,
            // and the test of missing resources relies on it.
            return engine::Ref<engine::Object>();
        };
    }

    std::vector<Lookup> lookups;
    std::set<std::string> missing;
};

TEST_F(PackageTest, RegistersEveryItemFindableByNameIdAndURL) {
    auto package = Package::AddPackage(BytesOf(LoadDescription()), "", recordingLoader());
    ASSERT_TRUE(package);
    EXPECT_EQ(package->Name(), "Load");
    EXPECT_EQ(package->Id(), "ld01");
    EXPECT_EQ(Package::GetByName("Load"), package);
    EXPECT_EQ(Package::GetById("ld01"), package);
    EXPECT_EQ(package->Items().size(), 10u);

    // The numbers are those a description writes as type, so renumbering the enumeration would
    // misread descriptions and fails here.
    const std::vector<std::tuple<std::string, PackageItemType, int>> expected = {
        {"atlas0", PackageItemType::Atlas, 2},   {"bar_fill", PackageItemType::Image, 0},
        {"click", PackageItemType::Sound, 3},    {"curtain", PackageItemType::Skeleton, 9},
        {"notes", PackageItemType::Misc, 4},     {"Native/Load", PackageItemType::Component, 1}};
    for (const auto& [name, type, code] : expected) {
        auto item = package->GetItemByName(name);
        ASSERT_TRUE(item) << name;
        EXPECT_EQ(item->Type, type) << name;
        EXPECT_EQ(static_cast<int>(item->Type), code) << name;
        EXPECT_EQ(item->GetPackage(), package);
        EXPECT_EQ(Package::GetItemByURL(item->URL()), item) << item->URL();
        EXPECT_EQ(Package::GetItemByURL("ui://ld01/" + item->Id), item);
    }
    auto bar = package->GetItemByName("bar_fill");
    EXPECT_EQ(bar->Atlas, package->GetItem("a0"));
    EXPECT_EQ(bar->Region, (engine::IntRect{0, 0, 16, 8}));
    EXPECT_EQ(bar->Width, 16);  // no size: the region's
    auto bg = package->GetItemByName("bg");
    EXPECT_EQ(bg->Width, 750);
    auto curtain = package->GetItemByName("curtain");
    // Only the last extension is split off, so the earlier dot stays in the name:
    // curtain.skeleton-data.json gives curtain.skeleton-data and .json.
    EXPECT_EQ(curtain->FileName(), "curtain.skeleton-data");
    EXPECT_EQ(curtain->FileExtension(), ".json");
    EXPECT_EQ(curtain->AnchorX, 375);
    auto screen = package->GetItemByName("Native/Load");
    EXPECT_EQ(screen->Width, 750);
    EXPECT_EQ(screen->Desc["children"].size(), 13u);
    EXPECT_EQ(package->GetItemByName("Bar")->Extension, "progressBar");
    EXPECT_EQ(Package::GetItemURL("Load", "bg"), "ui://Load/bg");

    // In turn: no such item, no such package, one slash too few, no scheme, no item part, nothing
    // at all. Each gives null rather than an exception.
    for (const char* url : {"ui://Load/none", "ui://Other/bg", "ui:/Load/bg", "Load/bg", "ui://Load", ""})
        EXPECT_FALSE(Package::GetItemByURL(url)) << url;
    EXPECT_TRUE(lookups.empty()) << "registration loads nothing";
}

TEST_F(PackageTest, BadDescriptionsNameThePackageAndItemAndRegisterNothing) {
    using Edit = std::function<void(json&)>;
    // The explicit json& return type matters: without it the lambda would return a copy and the
    // edit would be lost. An id that is not found throws, so a misspelt edit stops the test
    // instead of passing the description on unchanged.
    auto item = [](json& d, const std::string& id) -> json& {
        for (auto& i : d["items"])
            if (i["id"] == id) return i;
        throw std::logic_error(id);
    };
    // Searches the children of the screen component c0 only; those of other components are reached
    // by index through item.
    auto child = [&](json& d, const std::string& name) -> json& {
        for (auto& c : item(d, "c0")["children"])
            if (c["name"] == name) return c;
        throw std::logic_error(name);
    };
    // Each entry pairs one edit of the valid description with a piece of the message it must
    // cause. The region edit puts x at 2147483640, and with the width 16 that reaches 2147483656,
    // past 2^31 = 2147483648. Self-containment is tried directly (c1 in c1), through another
    // component (c0 holds c3, which then holds c0) and through a list's defaultItem. That last url
    // also shows that an item name may contain a slash of its own.
    const std::vector<std::pair<Edit, std::string>> cases = {
        {[](json& d) { d = json::array(); }, "must be a JSON object"},
        {[](json& d) { d.erase("id"); }, "\"id\" is missing"},
        {[](json& d) { d["format"] = 2; }, "\"format\" must be 1"},
        {[](json& d) { d["extra"] = 1; }, "unknown member \"extra\""},
        {[](json& d) { d["items"] = json::object(); }, "\"items\" must be an array"},
        {[&](json& d) { item(d, "a0")["type"] = 12; }, "item \"atlas0\" (\"a0\"): member \"type\" must be an item type code"},
        {[&](json& d) { item(d, "s0")["id"] = "a0"; }, "another item has the id \"a0\""},
        {[&](json& d) { item(d, "s0")["name"] = "atlas0"; }, "another item has the name \"atlas0\""},
        {[&](json& d) { item(d, "a0").erase("file"); }, "item \"atlas0\" (\"a0\"): member \"file\" is missing"},
        {[&](json& d) { item(d, "i0")["atlas"] = "s0"; }, "item \"bar_fill\" (\"i0\"): member \"atlas\" names an item of type sound"},
        {[&](json& d) { item(d, "i0")["region"]["width"] = 0; }, "region: member \"width\" must be an integer of 1 or more"},
        {[&](json& d) { item(d, "i0")["region"]["x"] = 2147483640; }, "reaches past 2^31"},
        {[&](json& d) { item(d, "c1")["mode"] = "check"; }, "\"mode\" belongs to button components only"},
        {[&](json& d) { child(d, "bg")["kind"] = "movie"; }, "children[0] \"bg\": member \"kind\" must be one of"},
        {[&](json& d) { child(d, "bg")["alpha"] = 1.5; }, "children[0] \"bg\": member \"alpha\" must be a number from 0 to 1"},
        {[&](json& d) { child(d, "bg")["x"] = 1e300; }, "member \"x\" must be a number"},
        {[&](json& d) { child(d, "bg")["item"] = "nope"; }, "member \"item\" names no item: \"nope\""},
        {[&](json& d) { child(d, "txt_tips")["fontSize"] = 0; }, "\"txt_tips\": member \"fontSize\" must be an integer in its range (1 to 1000)"},
        {[&](json& d) { child(d, "txt_tips")["color"] = "#FFFFFF"; }, "member \"color\" must be a colour"},
        {[&](json& d) { child(d, "txt_tips")["color"] = {1, 1, 2}; }, "member \"color\" must be a colour"},
        {[&](json& d) { child(d, "bg")["fillMethod"] = 6; }, "member \"fillMethod\" must be an integer in its range (0 to 5)"},
        {[&](json& d) { child(d, "txt_tips")["value"] = 3; }, "\"txt_tips\": unknown member \"value\""},
        {[&](json& d) { child(d, "btn_clear")["value"] = 3; }, "\"btn_clear\": unknown member \"value\""},
        {[&](json& d) { child(d, "bar_load")["value"] = "full"; }, "\"bar_load\": member \"value\" must be a number"},
        {[&](json& d) { child(d, "btn_age_ok")["group"] = "group_load2"; }, "member \"group\" names no other group"},
        {[&](json& d) { child(d, "group_age")["group"] = "group_load"; child(d, "group_load")["group"] = "group_age"; },
         "belongs to itself through other groups"},
        {[&](json& d) { child(d, "btn_age_16")["gears"][0]["controller"] = "age"; }, "names no controller of the component"},
        {[&](json& d) { child(d, "btn_age_16")["gears"][0]["pages"] = {2}; }, "holds an index that is not a page"},
        {[&](json& d) { item(d, "c3")["children"][0]["gears"][0]["values"] = {"8+"}; }, "item \"AgeTip\" (\"c3\"): children[0] \"text\": gears[0]: member \"values\" must hold one value per page"},
        {[&](json& d) { item(d, "c0")["controllers"][0]["selected"] = 2; }, "controllers[0]: member \"selected\" is not a page"},
        {[&](json& d) { item(d, "c0")["controllers"][0]["pages"] = json::array(); }, "at least one page"},
        {[&](json& d) { item(d, "c0")["controllers"][0]["actions"][0]["transition"] = "open"; }, "names no transition of the component"},
        {[&](json& d) { item(d, "c0")["controllers"][0]["actions"].push_back({{"type", "changePage"}, {"controller", "age"}}); }, "actions[2]: member \"page\" is missing"},
        {[&](json& d) { item(d, "c0")["controllers"][0]["actions"].push_back({{"type", "changePage"}, {"object", "tip"}, {"controller", "age"}, {"page", "16"}}); }, "member \"object\" names no child"},
        {[&](json& d) { item(d, "c0")["controllers"][0]["actions"][0]["page"] = "16"; }, "member \"page\" belongs to changePage actions only"},
        {[&](json& d) { item(d, "c0")["transitions"][1]["name"] = "show"; }, "another transition has the name \"show\""},
        {[&](json& d) { item(d, "c0")["transitions"][0]["items"][0]["target"] = "bar"; }, "transitions[0]: items[0]: member \"target\" names no child"},
        {[&](json& d) { item(d, "c0")["transitions"][0]["items"][0]["end"] = 2; }, "member \"end\" of a alpha item must be a number from 0 to 1"},
        {[&](json& d) { item(d, "c0")["transitions"][0]["items"][0].erase("start"); }, "member \"start\" is missing"},
        {[&](json& d) { item(d, "c0")["transitions"][0]["items"][0]["ease"] = "wobble"; }, "member \"ease\" must be one of the listed names"},
        {[&](json& d) { item(d, "c0")["transitions"][0]["items"][2]["value"] = "a0"; }, "member \"value\" names an item of type atlas"},
        {[&](json& d) { item(d, "c0")["transitions"][0]["items"][1]["value"] = 1; }, "a label only"},
        {[&](json& d) { item(d, "c1")["children"].push_back({{"kind", "component"}, {"item", "c1"}}); }, "item \"Bar\" (\"c1\"): the component contains itself"},
        {[&](json& d) { item(d, "c3")["children"].push_back({{"kind", "component"}, {"item", "c0"}}); }, "the component contains itself"},
        {[&](json& d) { child(d, "tips")["defaultItem"] = "ui://Load/Native/Load"; }, "the component contains itself"},
    };
    // Another package stays registered through every refusal.
    json other = LoadDescription();
    // Both must change: with the same name a later package would replace this one, and with the
    // same id the cases would fail for the wrong reason.
    other["name"] = "Other";
    other["id"] = "ot01";
    auto kept = Package::AddPackage(BytesOf(other), "", recordingLoader());

    for (const auto& [edit, expected] : cases) {
        json description = LoadDescription();
        // The edit works on a fresh description, so changes do not add up over the cases. It
        // stands outside the try block, so an exception from the edit itself is not taken for a
        // refusal.
        edit(description);
        try {
            Package::AddPackage(BytesOf(description), "", recordingLoader());
            ADD_FAILURE() << "accepted; expected: " << expected;
        } catch (const PackageError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(expected), std::string::npos) << message;
            // A description that is an array has no name to report. For the others the message has
            // to begin with the package name, which rfind with position 0 checks.
            if (description.is_object()) {
                EXPECT_EQ(message.rfind("UI package \"Load\"", 0), 0u) << message;
            }
        }
        EXPECT_FALSE(Package::GetByName("Load"));
        // The one package left is Other: a refusal must leave neither a half-registered Load nor a
        // changed registry.
        EXPECT_EQ(Package::GetPackages().size(), 1u);
        EXPECT_EQ(Package::GetByName("Other"), kept);
    }
}

TEST_F(PackageTest, RefusesTextsThatAreNotDescriptionsAndItemsThatWouldBuildTooMuch) {
    // Empty, cut off, followed by extra text, and 600 arrays deep. The last is well-formed JSON,
    // but it is not an object.
    for (const std::string& text : std::vector<std::string>{"", "{", "{\"name\": \"x\"} trailing", std::string(600, '[') + std::string(600, ']')}) {
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        EXPECT_THROW(Package::AddPackage(bytes, "", nullptr), PackageError) << text.substr(0, 20);
    }
    // Six components, each holding ten of the next: a million objects from 60 children.
    json d = {{"name", "Bomb"}, {"id", "b"}, {"items", json::array()}};
    // c0 to c4 hold ten children each and c5 none, so below the outermost object there are 10 +
    // 100 + 1000 + 10000 + 100000 = 111110, above the limit of 100000. The text stays small, so
    // its length says nothing about the cost of building it.
    for (int level = 0; level < 6; ++level) {
        json children = json::array();
        // Without level < 5, the last component would refer to an item c6 that does not exist.
        for (int i = 0; i < 10 && level < 5; ++i) children.push_back({{"kind", "component"}, {"item", "c" + std::to_string(level + 1)}});
        d["items"].push_back({{"id", "c" + std::to_string(level)}, {"name", "n" + std::to_string(level)}, {"type", 1}, {"children", children}});
    }
    try {
        Package::AddPackage(BytesOf(d), "", nullptr);
        ADD_FAILURE() << "accepted";
    } catch (const PackageError& e) {
        EXPECT_NE(std::string(e.what()).find("would build more than 100000 objects"), std::string::npos) << e.what();
    }
    // One child is left in c0, which gives 1 + 10 + 100 + 1000 + 10000 = 11111 objects below it.
    // The look-up can be null because registering does not call it.
    d["items"][0]["children"].erase(d["items"][0]["children"].begin(), d["items"][0]["children"].begin() + 9);
    EXPECT_TRUE(Package::AddPackage(BytesOf(d), "", nullptr)) << "11111 objects fit";

    // A chain of 65 components, one inside the next.
    json chain = {{"name", "Chain"}, {"id", "ch"}, {"items", json::array()}};
    // c0 holds c1 and so on down to c64, which is empty. With one object per level the count stays
    // far below its limit, so the depth alone gets this package refused.
    for (int level = 0; level < 65; ++level) {
        json children = json::array();
        if (level < 64) children.push_back({{"kind", "component"}, {"item", "c" + std::to_string(level + 1)}});
        chain["items"].push_back({{"id", "c" + std::to_string(level)}, {"name", "n" + std::to_string(level)}, {"type", 1}, {"children", children}});
    }
    try {
        Package::AddPackage(BytesOf(chain), "", nullptr);
        ADD_FAILURE() << "accepted";
    } catch (const PackageError& e) {
        EXPECT_NE(std::string(e.what()).find("item \"n0\" (\"c0\"): components nest more than 64 deep"), std::string::npos) << e.what();
    }
    // Emptying c63 cuts the link to c64, so the longest chain runs from c0 to c63, which is 64
    // components. c64 remains as an item of its own.
    chain["items"][63]["children"] = json::array();
    EXPECT_TRUE(Package::AddPackage(BytesOf(chain), "", nullptr)) << "64 deep fit";
}

TEST_F(PackageTest, SameNameReplacesAndAnotherPackagesIdIsRefused) {
    auto first = Package::AddPackage(BytesOf(LoadDescription()), "", recordingLoader(DestroyMethod::Destroy));
    auto atlas = first->GetItemByName("atlas0");
    // Registering loads nothing, so without this request there would be no texture to give back.
    first->GetItemAsset(*atlas);
    // A second reference, kept because removal clears the one in the item; it can still tell
    // afterwards whether the texture is alive.
    auto texture = atlas->Texture;
    ASSERT_TRUE(texture);

    auto second = Package::AddPackage(BytesOf(LoadDescription()), "", recordingLoader());
    EXPECT_NE(first, second);
    EXPECT_EQ(Package::GetByName("Load"), second);
    EXPECT_EQ(Package::GetPackages().size(), 1u);
    EXPECT_TRUE(first->Removed());
    EXPECT_FALSE(atlas->Texture) << "the replaced package gave its resources back";
    // Carries out any destruction still pending, so that Alive shows the final state.
    engine::Object::DestroyPending();
    EXPECT_FALSE(texture.Alive()) << "its destroy method was Destroy";

    // A different name, but the id ld01 is still in use. Replacement goes by name, so this is a
    // clash, and the package that holds the id must stay.
    json clash = LoadDescription();
    clash["name"] = "Clash";
    EXPECT_THROW(Package::AddPackage(BytesOf(clash), "", nullptr), PackageError);
    EXPECT_FALSE(Package::GetByName("Clash"));
    EXPECT_EQ(Package::GetById("ld01"), second);
}

TEST_F(PackageTest, RemoveGivesBackResourcesByTheirDestroyMethod) {
    // The same steps with both destroy methods: on removal, Destroy has to end the texture and
    // None has to leave it alive.
    for (auto method : {DestroyMethod::Destroy, DestroyMethod::None}) {
        auto package = Package::AddPackage(BytesOf(LoadDescription()), "", recordingLoader(method));
        auto image = package->GetItemByName("bar_fill");
        package->GetItemAsset(*image);
        // The image shares the texture of its atlas, so the destroy method that counts is the one
        // given with the atlas look-up.
        auto texture = image->Texture;
        ASSERT_TRUE(texture);
        EXPECT_FALSE(Package::RemovePackage("Nope"));
        // Removal accepts a name or an id; each round of the loop tries one of them.
        EXPECT_TRUE(Package::RemovePackage(method == DestroyMethod::None ? "ld01" : "Load"));
        EXPECT_FALSE(Package::GetByName("Load"));
        EXPECT_FALSE(Package::GetItemByURL("ui://Load/bar_fill"));
        engine::Object::DestroyPending();
        EXPECT_EQ(texture.Alive(), method == DestroyMethod::None);
        // A removed package loads nothing more.
        lookups.clear();
        package->GetItemAsset(*image);
        // The item outlives its package through the pointer held here, so a late request must
        // neither bring a texture back nor start a look-up.
        EXPECT_FALSE(image->Texture);
        EXPECT_TRUE(lookups.empty());
    }
}

TEST_F(PackageTest, ItemAssetsComeThroughTheLookupOnce) {
    // The prefix goes straight in front of the file name with no separator added, so UI/Load/Load_
    // and atlas0 make UI/Load/Load_atlas0.
    auto package = Package::AddPackage(BytesOf(LoadDescription()), "UI/Load/Load_", recordingLoader());
    auto bar = package->GetItemByName("bar_fill");
    auto bg = package->GetItemByName("bg");
    package->GetItemAsset(*bar);
    package->GetItemAsset(*bg);
    package->GetItemAsset(*bar);
    // Three requests for two images lead to one look-up, because both take their texture from the
    // atlas item, which keeps it.
    ASSERT_EQ(lookups.size(), 1u) << "one atlas, looked up once";
    EXPECT_EQ(lookups[0].name, "UI/Load/Load_atlas0");
    EXPECT_EQ(lookups[0].extension, ".png");
    EXPECT_EQ(lookups[0].type, std::type_index(typeid(engine::Texture2D)));
    EXPECT_TRUE(bar->Texture);
    EXPECT_EQ(bar->Texture, bg->Texture);
    EXPECT_EQ(bar->Texture, package->GetItemByName("atlas0")->Texture);

    auto click = package->GetItemByName("click");
    package->GetItemAsset(*click);
    EXPECT_TRUE(click->Audio);
    EXPECT_EQ(lookups.back().type, std::type_index(typeid(engine::AudioClip)));
    EXPECT_EQ(lookups.back().extension, ".wav");
    auto notes = package->GetItemByName("notes");
    package->GetItemAsset(*notes);
    // The asset of a misc item is read from the general Resource member, so the caller has to cast
    // it to the type it expects.
    EXPECT_TRUE(notes->Resource.As<content::TextAsset>());
    EXPECT_EQ(lookups.back().type, std::type_index(typeid(content::TextAsset)));
    package->GetItemAsset(*package->GetItemByName("Native/Load"));
    // The three are the atlas, the sound and the notes; the request for the screen component added
    // none.
    EXPECT_EQ(lookups.size(), 3u) << "components look nothing up";
}

TEST_F(PackageTest, MissingOrUnfitResourceShowsNothingAndLogsOnce) {
    engine::LogCapture log;
    missing = {"atlas0.png"};
    auto package = Package::AddPackage(BytesOf(LoadDescription()), "", recordingLoader());
    auto bar = package->GetItemByName("bar_fill");
    auto bg = package->GetItemByName("bg");
    // Asking again and again shows that a failure is remembered: neither the look-up nor the
    // warnings may repeat.
    for (int i = 0; i < 3; ++i) {
        package->GetItemAsset(*bar);
        package->GetItemAsset(*bg);
    }
    EXPECT_FALSE(bar->Texture);
    EXPECT_EQ(lookups.size(), 1u);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 3u) << "once for the atlas, once per image";
    EXPECT_TRUE(log.Contains("item \"atlas0\" (\"a0\") shows nothing: no resource \"atlas0.png\""));
    EXPECT_TRUE(log.Contains("item \"bar_fill\" (\"i0\") shows nothing: its atlas \"atlas0\" has no texture"));

    // The skeleton look-up answers nothing here; an image whose region leaves its texture.
    log.Clear();
    missing.clear();
    json d = LoadDescription();
    // items[1] is bar_fill. Its region now ends at 60 + 8 = 68, past the 64 wide texture.
    // Registration accepts this, since the size of the texture is known only once it is loaded.
    d["items"][1]["region"] = {{"x", 60}, {"y", 0}, {"width", 8}, {"height", 8}};
    package = Package::AddPackage(BytesOf(d), "", recordingLoader());
    auto skeleton = package->GetItemByName("curtain");
    // The new package has replaced the first Load, so its items have to be fetched again; the old
    // pointers belong to a removed package.
    bar = package->GetItemByName("bar_fill");
    for (int i = 0; i < 2; ++i) {
        package->GetItemAsset(*skeleton);
        package->GetItemAsset(*bar);
    }
    EXPECT_FALSE(skeleton->Skeleton);
    EXPECT_FALSE(bar->Texture);
    // The atlas loads this time and causes no warning: one is for the skeleton and one for the
    // image, although each was requested twice.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);
    EXPECT_TRUE(log.Contains("no resource \"curtain.skeleton-data.json\""));
    EXPECT_TRUE(log.Contains("its region lies outside the atlas texture (64x32)"));
}

}  // namespace
}  // namespace ui

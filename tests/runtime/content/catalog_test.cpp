/*
 * Packs a small content folder and checks that the catalogue written beside the bundles leads back
 * to each file. The fixture writes the files and the packing rules, Pack produces bundles and a
 * catalogue, and Parse turns that catalogue into locations that Locate finds by key and type.
 * Further tests feed broken files to the packer and malformed text to the parser, and compare the
 * error messages. The last one covers how bundle paths and asset names are derived from strings.
 */
#include "runtime/content/catalog.h"

#include <set>

#include <gtest/gtest.h>

#include "content_fixture.h"
#include "runtime/content/builtin_kinds.h"
#include "runtime/content/text_asset.h"
#include "runtime/engine/texture.h"

namespace content {
namespace {

class CatalogTest : public content_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        RegisterBuiltInKinds();
        // A label or bundle rule ending in a slash takes a whole folder, while Hero names a single
        // file. main.js.txt gets a new address, and Textures/ goes to the bundle shared; folders
        // without a rule get a bundle named after them in lower case, such as prefabs.
        Add("content.json", R"({
            "labels": {"JavaScripts": ["Scripts/"], "Hero": ["Textures/hero.png"]},
            "addresses": {"Scripts/main.js.txt": "main.js"},
            "bundles": {"shared": ["Textures/"]}
        })");
        Add("Scripts/main.js.txt", "main");
        Add("Scripts/lib/tovik.js.txt", "tovik");
        // These bytes are no picture, yet packing must accept them and file them as a Texture2D,
        // so the tests locate this asset without loading it.
        Add("Textures/hero.png", "not really a picture");
        // The reference to hero.png sits deep inside a component's fields; the dependency test
        // relies on the packer finding it there.
        Add("Prefabs/Hero.template", R"({"objects": [{"name": "Hero", "components": [
            {"type": "Look", "fields": {"Picture": {"asset": "Textures/hero.png"}}}]}]})");
        Add("readme.txt", "top level");
        Add(".hidden/secret.txt", "never packed");
    }
    // The catalogue's own path is passed as its source, since bundle file names are resolved
    // against it.
    std::shared_ptr<ContentCatalog> PackAndParse() {
        auto packed = Pack();
        return ContentCatalog::Parse(content_test::ReadText(packed.CatalogPath), packed.CatalogPath);
    }
    static std::vector<std::string> Keys(const std::vector<LocationPtr>& found) {
        std::vector<std::string> keys;
        for (const auto& l : found) keys.push_back(l->PrimaryKey);
        return keys;
    }
};

TEST_F(CatalogTest, PackedFolderIsFoundByAddressLabelFolderAndBundle) {
    auto catalog = PackAndParse();
    EXPECT_EQ(catalog->LocatorId(), "catalog");
    std::vector<LocationPtr> found;

    ASSERT_TRUE(catalog->Locate("main.js", typeid(TextAsset), found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->ResourceType, "TextAsset");
    EXPECT_EQ(found[0]->EntryName, "Scripts/main.js.txt");
    EXPECT_EQ(found[0]->BundleName, "scripts");

    // Emptied before the next lookup so that results of an earlier key cannot satisfy these
    // checks.
    found.clear();
    ASSERT_TRUE(catalog->Locate("JavaScripts", typeid(TextAsset), found));
    // The label reaches into the subfolder lib, and the renamed script is listed by its address
    // instead of its path.
    EXPECT_EQ(Keys(found), (std::vector<std::string>{"Scripts/lib/tovik.js.txt", "main.js"}));

    found.clear();
    // A folder works as a key without its trailing slash and does not bring in main.js.txt from
    // the parent folder.
    EXPECT_TRUE(catalog->Locate("Scripts/lib", AnyType(), found));
    EXPECT_EQ(Keys(found), (std::vector<std::string>{"Scripts/lib/tovik.js.txt"}));

    found.clear();
    // Asking for BundleResource makes the same kind of key give the bundle itself rather than an
    // asset inside it.
    ASSERT_TRUE(catalog->Locate("shared", typeid(BundleResource), found));
    ASSERT_TRUE(found[0]->IsBundle());
    EXPECT_EQ(found[0]->Data->BundleName, "shared");
    EXPECT_EQ(found[0]->InternalId, (Out() / "shared.bundle").string());

    found.clear();
    EXPECT_FALSE(catalog->Locate("Textures/hero.png", typeid(TextAsset), found));  // wrong type
    EXPECT_TRUE(catalog->Locate("Textures/hero.png", typeid(engine::Texture2D), found));
    EXPECT_FALSE(catalog->Locate(".hidden/secret.txt", AnyType(), found));
    // The rules file steers the packing and is not content itself. AnyType rules out a type
    // mismatch as the reason for the miss.
    EXPECT_FALSE(catalog->Locate("content.json", AnyType(), found));
}

TEST_F(CatalogTest, AssetDependsOnItsBundleAndTheBundlesOfWhatItRefersTo) {
    auto catalog = PackAndParse();
    std::vector<LocationPtr> found;
    ASSERT_TRUE(catalog->Locate("Prefabs/Hero.template", AnyType(), found));
    EXPECT_EQ(found[0]->ResourceType, "SceneObject");
    std::vector<std::string> bundles;
    for (const auto& dep : found[0]->Dependencies) bundles.push_back(dep->Data->BundleName);
    // The template's own bundle comes first, then shared, which holds the picture it refers to.
    EXPECT_EQ(bundles, (std::vector<std::string>{"prefabs", "shared"}));
    EXPECT_EQ(found[0]->Dependencies[1]->Data->BundleSize,
              static_cast<std::int64_t>(std::filesystem::file_size(Out() / "shared.bundle")));
}

TEST_F(CatalogTest, KeysAreEnumeratedOnce) {
    auto keys = PackAndParse()->Keys();
    std::set<std::string> unique(keys.begin(), keys.end());
    // The set drops repeats, so equal sizes mean that no key was listed twice.
    EXPECT_EQ(unique.size(), keys.size());
    // One key of each sort: an address, labels, a folder, bundle names and a top-level file.
    for (std::string key : {"main.js", "JavaScripts", "Hero", "Scripts", "prefabs", "default", "readme.txt"})
        EXPECT_TRUE(unique.count(key)) << key;
}

TEST_F(CatalogTest, PackerRefusesBrokenContent) {
    // The brackets are balanced, so depth is the only fault: 200000 levels against a limit of 512.
    // The string must outlive the table below, which keeps a pointer into it.
    const std::string nestedArrays = R"({"objects": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    } cases[] = {
        {"Prefabs/Bad.template", R"({"objects": [{"x": {"asset": "Nowhere/none.png"}}]})",
         "'Prefabs/Bad.template' refers to the address 'Nowhere/none.png', which no file has"},
        {"Data/Config.asset", R"({"fields": {}})", "'Data/Config.asset' names no data type"},
        {"Data/Broken.scene", "{ not json", "'Data/Broken.scene' is not a JSON object"},
        {"Prefabs/Deep.template", nestedArrays.c_str(), "'Prefabs/Deep.template' is not a JSON object: JSON nesting deeper than 512"},
    };
    // Each round adds one broken file to otherwise good content and expects Pack to throw with a
    // message that contains the given text.
    for (const auto& c : cases) {
        Add(c.file, c.text);
        try {
            Pack();
            ADD_FAILURE() << c.file << " was packed";
        } catch (const PackError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // Removed so that the next round fails because of its own file and not this one.
        std::filesystem::remove(Content() / c.file);
    }
}

TEST(ContentCatalog, MalformedCataloguesAreRefusedWithTheirSource) {
    // A valid bundle record, its hash being 64 hex digits, so that the cases using it get past the
    // bundle checks to the fault they are about. Listed twice, it becomes the duplicate case.
    const std::string bundle = R"({"name":"b","file":"b.bundle","size":1,"sha256":")" + std::string(64, 'a') + R"("})";
    // The bundle without a size also has the malformed hash x, and the message expected is about
    // the size, so the size has to be checked first.
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"[]", "is not a JSON object"},
        {R"({"catalog":1,"bundles":)" + std::string(200000, '[') + std::string(200000, ']') + "}",
         "is not a JSON object: JSON nesting deeper than 512"},
        {R"({"catalog": 7})", "is not a content catalogue of format 1"},
        {R"({"catalog":1,"bundles":[{"name":"b","file":"b.bundle","sha256":"x"}]})", "bundle 'b' has no size"},
        {R"({"catalog":1,"bundles":[{"name":"b","file":"b.bundle","size":1,"sha256":"abc"}]})", "malformed SHA-256"},
        {R"({"catalog":1,"assets":[{"address":"a","type":"TextAsset","bundle":"nope","entry":"a"}]})",
         "asset 'a' lies in the unknown bundle 'nope'"},
        {R"({"catalog":1,"bundles":[)" + bundle + R"(],"assets":[{"address":"a","type":"TextAsset","bundle":"b","entry":"a","dependencies":["z"]}]})",
         "asset 'a' depends on the unknown address 'z'"},
        {R"({"catalog":1,"bundles":[)" + bundle + "," + bundle + "]}", "bundle 'b' is listed twice"},
    };
    for (const auto& c : cases) {
        try {
            // The text is handed over directly; remote.json is the source name that each message
            // must repeat.
            ContentCatalog::Parse(c.text, "remote.json");
            ADD_FAILURE() << c.text;
        } catch (const CatalogError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("catalogue 'remote.json'"), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST(ContentCatalog, BundleFilesResolveAgainstWhereTheCatalogueCameFrom) {
    // The last path segment is replaced and the query ?x=1 is dropped with it.
    EXPECT_EQ(ResolveAgainst("http://127.0.0.1:8080/Android/catalog_15.json?x=1", "ui.bundle"),
              "http://127.0.0.1:8080/Android/ui.bundle");
    EXPECT_EQ(ResolveAgainst("/data/content/catalog.json", "ui.bundle"), "/data/content/ui.bundle");
    // A bundle file that is a full URL is used as it stands, even when the catalogue is local.
    EXPECT_EQ(ResolveAgainst("/data/catalog.json", "https://cdn/x.bundle"), "https://cdn/x.bundle");
    // A remote catalogue cannot point at local files.
    EXPECT_EQ(ResolveAgainst("http://127.0.0.1:8080/Android/catalog.json", "/etc/passwd"), "http://127.0.0.1:8080/etc/passwd");
    // Drops the folders and only the last extension, so main.js.txt keeps its .js.
    EXPECT_EQ(AssetNameOf("Scripts/main.js.txt"), "main.js");
    EXPECT_EQ(AssetNameOf("UI/Main/Main_fui.bytes"), "Main_fui");
    EXPECT_EQ(AssetNameOf("noext"), "noext");
}

}  // namespace
}  // namespace content

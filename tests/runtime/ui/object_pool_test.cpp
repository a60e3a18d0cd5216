#include <string>
#include <vector>

#include "runtime/ui/object_pool.h"
#include "runtime/ui/package.h"
#include "runtime/ui/package_item.h"
#include "tests/runtime/ui/widget_fixture.h"

namespace {

class ObjectPoolTest : public uitest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        pool.SetCreator([this](const std::string& url) -> std::shared_ptr<ui::Object> {
            if (url.rfind("ui://P/", 0) != 0) return nullptr;
            made.push_back(url);
            auto c = std::make_shared<ui::Component>();
            c->SetName(url.substr(7));
            return c;
        });
    }
    ui::ObjectPool pool;
    std::vector<std::string> made;
};

TEST_F(ObjectPoolTest, ObjectsComeBackByTheUrlTheyWereMadeFrom) {
    std::vector<std::string> inited;
    pool.InitCallback = [&](ui::Object* o) { inited.push_back(o->Name()); };
    auto a = pool.GetObject("ui://P/a");
    auto b = pool.GetObject("ui://P/b");
    ASSERT_TRUE(a && b);
    ui::Root::Instance()->AddChild(a);
    pool.ReturnObject(a);
    pool.ReturnObject(a);  // twice: kept once
    pool.ReturnObject(b);
    EXPECT_FALSE(a->Parent());
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.GetObject("ui://P/b"), b);
    EXPECT_EQ(pool.GetObject("ui://P/a"), a);
    EXPECT_EQ(pool.GetObject("ui://P/a")->Name(), "a");  // the pool is empty for it: a new one
    EXPECT_EQ(made, (std::vector<std::string>{"ui://P/a", "ui://P/b", "ui://P/a"}));
    // InitCallback runs on each of the five GetObject calls, reused objects included, while made
    // grew only three times.
    EXPECT_EQ(inited, (std::vector<std::string>{"a", "b", "b", "a", "a"}));
    EXPECT_EQ(pool.Count(), 0);
}

TEST_F(ObjectPoolTest, UnknownUrlsDisposedObjectsAndClearing) {
    EXPECT_FALSE(pool.GetObject("ui://Q/x"));  // the url makes nothing
    auto stray = std::make_shared<ui::Component>();
    pool.ReturnObject(stray);  // made by no one: disposed
    EXPECT_TRUE(stray->IsDisposed());
    EXPECT_EQ(pool.Count(), 0);

    auto a = pool.GetObject("ui://P/a");
    auto b = pool.GetObject("ui://P/a");
    pool.ReturnObject(a);
    pool.ReturnObject(b);
    b->Dispose();  // disposed while waiting: never handed out again
    EXPECT_EQ(pool.GetObject("ui://P/a"), a);
    pool.ReturnObject(a);
    pool.Clear();
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_EQ(pool.Count(), 0);

    // An object whose item belongs to no package has no url either.
    auto item = std::make_shared<ui::PackageItem>(ui::PackageItemType::Component);
    auto packaged = std::make_shared<ui::Component>();
    packaged->SetPackageItem(item);
    pool.ReturnObject(packaged);
    EXPECT_TRUE(packaged->IsDisposed());
}

}  // namespace

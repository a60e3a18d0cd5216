/*
 * Exercises the streaming JSON writer and the typed Serialize and Deserialize calls built around
 * registered converters. An exporter or importer registered for a type takes over from the default
 * handling, and the newest registration wins. The registry is global, so the fixture clears it
 * after each test.
 */
#include <gtest/gtest.h>

#include "runtime/json/converters.h"

namespace {

struct Point {
    float x, y;
};

struct JsonTest : ::testing::Test {
    // Without this a float exporter from one test would change the default output that another
    // expects.
    void TearDown() override { json::Converters::Clear(); }
};

TEST_F(JsonTest, WriterPlacesSeparators) {
    json::Writer w;
    w.BeginObject();
    w.Name("a");
    w.Int(1);
    w.Name("b");
    w.BeginArray();
    w.Bool(true);
    w.Null();
    w.String("q\"\n");
    w.EndArray();
    w.Name("c");
    w.BeginObject();
    w.EndObject();
    w.EndObject();
    EXPECT_EQ(w.Text(), R"({"a":1,"b":[true,null,"q\"\n"],"c":{}})");
    // Parsing with exceptions off returns a discarded value on bad text, so this confirms the
    // output with an independent parser.
    EXPECT_FALSE(nlohmann::json::parse(w.Text(), nullptr, false).is_discarded());
}

TEST_F(JsonTest, SingleIsShortestFloatText) {
    json::Writer w;
    w.BeginArray();
    w.Single(0.1f);
    // Widening 0.1f to double exposes its rounding error, while Single prints the shortest text
    // that identifies the float. Infinity has no JSON form and becomes null.
    w.Number(static_cast<double>(0.1f));
    w.Single(1.0f / 0.0f);
    w.EndArray();
    EXPECT_EQ(w.Text(), "[0.1,0.10000000149011612,null]");
}

TEST_F(JsonTest, RegisteredExporterReplacesDefaultAndSecondReplacesFirst) {
    EXPECT_EQ(json::Serialize(0.1f), "0.10000000149011612");  // default: widened
    // A type with neither a default nor a registered exporter is refused.
    EXPECT_THROW(json::Serialize(Point{1, 2}), json::Error);

    json::Converters::Export<float>([](json::Writer& w, const float& v) { w.Single(v); });
    json::Converters::Export<Point>([](json::Writer& w, const Point&) { w.String("first"); });
    json::Converters::Export<Point>([](json::Writer& w, const Point& p) {
        w.BeginObject();
        w.Name("x");
        w.Single(p.x);
        w.Name("y");
        w.Single(p.y);
        w.EndObject();
    });
    EXPECT_EQ(json::Serialize(0.1f), "0.1");
    EXPECT_EQ(json::Serialize(Point{1, 2.5f}), R"({"x":1,"y":2.5})");
}

TEST_F(JsonTest, ImporterOverridesDefaultRead) {
    EXPECT_EQ(json::Deserialize<int>("42"), 42);
    EXPECT_THROW(json::Deserialize<int>("\"x\""), json::Error);
    EXPECT_THROW(json::Deserialize<int>("{"), json::Error);
    json::Converters::Import<int>([](const nlohmann::json& j) { return j.is_string() ? -1 : j.get<int>(); });
    // The same text threw above; now the importer sees the parsed string and decides the result
    // itself.
    EXPECT_EQ(json::Deserialize<int>("\"x\""), -1);
}

}  // namespace

/*
 * Parses a clip's JSON and checks it before any engine object is made. Read goes through the wrap
 * mode, the curves and the events in turn, gathering them in plain vectors, while a Reader turns a
 * failed check into an AuthoredDataException. Only when nothing has thrown is the clip created and
 * filled from those vectors, so a bad file leaves no half-built clip behind.
 */
#include "runtime/engine/clip_file.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/engine/authored_data.h"

namespace engine {

namespace {

using nlohmann::json;

const std::pair<const char*, ClipChannel> Channels[] = {
    {"LocalPositionX", ClipChannel::LocalPositionX}, {"LocalPositionY", ClipChannel::LocalPositionY},
    {"LocalPositionZ", ClipChannel::LocalPositionZ}, {"LocalEulerX", ClipChannel::LocalEulerX},
    {"LocalEulerY", ClipChannel::LocalEulerY},       {"LocalEulerZ", ClipChannel::LocalEulerZ},
    {"LocalScaleX", ClipChannel::LocalScaleX},       {"LocalScaleY", ClipChannel::LocalScaleY},
    {"LocalScaleZ", ClipChannel::LocalScaleZ},
};

const std::pair<const char*, ClipWrap> Wraps[] = {
    {"Once", ClipWrap::Once}, {"Loop", ClipWrap::Loop}, {"ClampForever", ClipWrap::ClampForever}};

struct Curve {
    std::string path;
    ClipChannel channel;
    AnimationCurve keys;
};

// Remembers the file and the item being read, so that a check need only say what is wrong. The
// item stays as set until the next at().
class Reader {
public:
    explicit Reader(std::string file) : _file(std::move(file)) {}

    // Before the first at() the message reads "file: problem", later "file: curve 2, key 5:
    // problem". Since this never returns, callers go on as if their check had held, and named()
    // can end without a value.
    [[noreturn]] void fail(const std::string& problem) const {
        throw AuthoredDataException(_file + (_item.empty() ? "" : ": " + _item) + ": " + problem);
    }
    void at(std::string item) { _item = std::move(item); }

    // Catches misspelled optional members, which would otherwise be ignored silently. It does not
    // check that a member is present.
    void members(const json& object, std::initializer_list<const char*> allowed) const {
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (const char* a : allowed) known = known || key == a;
            if (!known) fail("unknown member '" + key + "'");
        }
    }
    // An absent or null member counts as an empty array. The result refers into `object` or to the
    // shared empty array, so `object` must outlive it.
    const json& array(const json& object, const char* member, std::size_t max) const {
        static const json empty = json::array();
        auto it = object.find(member);
        if (it == object.end() || it->is_null()) return empty;
        if (!it->is_array()) fail(std::string("\"") + member + "\" must be an array");
        if (it->size() > max) fail(std::string("more than ") + std::to_string(max) + " entries in \"" + member + "\"");
        return *it;
    }
    float number(const json& v, const char* what) const {
        if (!v.is_number()) fail(std::string("expected a number for ") + what);
        double d = v.get<double>();
        // The bound lies just under the largest float, about 3.4e38, so the cast below cannot
        // overflow: 1e39 is finite as a double but fails here.
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38) fail(std::string("expected a finite number for ") + what);
        return static_cast<float>(d);
    }
    // Names match exactly, case included, so "loop" is refused. A value that is not a string fails
    // too, and dump() shows it as it stands in the file.
    template <class E, std::size_t N>
    E named(const json& v, const std::pair<const char*, E> (&names)[N], const char* what) const {
        if (v.is_string())
            for (const auto& [name, value] : names)
                if (v.get<std::string>() == name) return value;
        fail(std::string("unknown ") + what + " " + v.dump());
    }

private:
    std::string _file;
    std::string _item;
};

}  // namespace

Ref<AnimationClip> ClipFile::Read(std::span<const std::uint8_t> bytes, const std::string& file, const std::string& name) {
    json root = authored::ParseFile(bytes, file);
    Reader r(file);
    r.members(root, {"wrap", "curves", "events"});
    // An absent "wrap" means Once, but an explicit null reaches named() and fails.
    ClipWrap wrap = ClipWrap::Once;
    if (auto it = root.find("wrap"); it != root.end()) wrap = r.named(*it, Wraps, "wrap mode");

    std::vector<Curve> curves;
    const json& curveList = r.array(root, "curves", MaxCurves);
    for (std::size_t i = 0; i < curveList.size(); ++i) {
        r.at("curve " + std::to_string(i));
        const json& c = curveList[i];
        if (!c.is_object()) r.fail("expected an object with \"path\", \"channel\" and \"keys\"");
        r.members(c, {"path", "channel", "keys"});
        Curve curve{};
        if (auto p = c.find("path"); p != c.end() && !p->is_null()) {
            if (!p->is_string()) r.fail("\"path\" must be a string");
            curve.path = p->get<std::string>();
        }
        auto channel = c.find("channel");
        if (channel == c.end()) r.fail("no \"channel\"");
        curve.channel = r.named(*channel, Channels, "channel");
        const json& keys = r.array(c, "keys", MaxKeys);
        // A missing or null "keys" ends here as well, since array() returns an empty array for it.
        if (keys.empty()) r.fail("a curve needs at least one key");
        for (std::size_t k = 0; k < keys.size(); ++k) {
            r.at("curve " + std::to_string(i) + ", key " + std::to_string(k));
            if (!keys[k].is_array() || keys[k].size() != 2) r.fail("expected a key as [time, value]");
            // Zero is allowed. Keys are added in file order, and their times are not required to
            // rise.
            float time = r.number(keys[k][0], "the time");
            if (time < 0) r.fail("a key time cannot be negative");
            curve.keys.AddKey(time, r.number(keys[k][1], "the value"));
        }
        curves.push_back(std::move(curve));
    }

    std::vector<AnimationEvent> events;
    const json& eventList = r.array(root, "events", MaxEvents);
    for (std::size_t i = 0; i < eventList.size(); ++i) {
        r.at("event " + std::to_string(i));
        const json& e = eventList[i];
        if (!e.is_object()) r.fail("expected an object with \"time\" and \"operation\"");
        r.members(e, {"time", "operation"});
        auto time = e.find("time");
        auto operation = e.find("operation");
        if (time == e.end()) r.fail("no \"time\"");
        // The type is tested before get<std::string>(), which would otherwise throw the JSON
        // library's own exception, without the file and item.
        if (operation == e.end() || !operation->is_string() || operation->get<std::string>().empty())
            r.fail("expected the name of an operation in \"operation\"");
        float t = r.number(*time, "the time");
        if (t < 0) r.fail("an event time cannot be negative");
        events.push_back(AnimationEvent{t, operation->get<std::string>()});
    }

    auto clip = Object::Make<AnimationClip>(name);
    clip->SetWrap(wrap);
    for (auto& c : curves) clip->SetCurve(std::move(c.path), c.channel, std::move(c.keys));
    for (auto& e : events) clip->AddEvent(e.Time, std::move(e.Operation));
    return clip;
}

}  // namespace engine

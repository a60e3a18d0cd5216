/*
 * Reads typed members out of parsed JSON and turns each problem into a SkeletonException that says
 * where it is. Parse yields the root object, and the typed readers then look up one key at a time,
 * treating a member that is absent and one that is none alike. A member of the wrong kind is an
 * error even when it is optional, so a fallback never hides a mistyped value. Errors found after
 * parsing go through Fail, which does not return, and the readers rely on that to go on without
 * further checks.
 */
#include "runtime/skeleton/file_reader.h"

#include <cmath>
#include <limits>

#include "runtime/skeleton/skeleton_data.h"

namespace skeleton {
namespace {

bool isNumber(const json::Value& v) { return v.IsInt() || v.IsLong() || v.IsDouble() || v.IsFloat(); }

// Expects a value that isNumber accepted. Whole numbers beyond 2^53 may be rounded in the double.
double numberOf(const json::Value& v) {
    if (v.IsInt() || v.IsLong()) return static_cast<double>(v.ToLong());
    if (v.IsFloat()) return v.ToFloat();
    return v.ToDouble();
}

}  // namespace

json::Value FileReader::Parse(std::span<const std::uint8_t> bytes) const {
    json::Value root;
    try {
        root = json::Value::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception& e) {
        // Parser errors are rethrown as SkeletonException, so callers have one type to catch and
        // the message carries the file name.
        throw SkeletonException(_file + ": not readable JSON: " + e.what());
    }
    if (!root.IsObject()) throw SkeletonException(_file + ": the file is not a JSON object");
    return root;
}

void FileReader::Fail(const std::string& item, const std::string& what) const {
    // Gives messages such as "file: region 'arm': starts outside its page".
    throw SkeletonException(_file + ": " + item + ": " + what);
}

// Hands back the pointer that Find gave, so the caller must keep `object` alive while using it.
const json::Value* FileReader::Object(const json::Value& object, const char* key, const std::string& item,
                                      bool required) const {
    const json::Value* v = object.Find(key);
    if (!v || v->IsNone()) {
        if (required) Fail(item, std::string("\"") + key + "\" is missing");
        return nullptr;
    }
    if (!v->IsObject()) Fail(item, std::string("\"") + key + "\" is not an object");
    return v;
}

const json::Value* FileReader::Array(const json::Value& object, const char* key, const std::string& item,
                                     bool required) const {
    const json::Value* v = object.Find(key);
    if (!v || v->IsNone()) {
        if (required) Fail(item, std::string("\"") + key + "\" is missing");
        return nullptr;
    }
    if (!v->IsArray()) Fail(item, std::string("\"") + key + "\" is not a list");
    return v;
}

std::string FileReader::String(const json::Value& object, const char* key, const std::string& item,
                               bool required) const {
    const json::Value* v = object.Find(key);
    if (!v || v->IsNone()) {
        if (required) Fail(item, std::string("\"") + key + "\" is missing");
        // An absent optional string looks the same as an empty one; a caller that must tell them
        // apart has to pass `required` or test for it.
        return {};
    }
    if (!v->IsString()) Fail(item, std::string("\"") + key + "\" is not a string");
    return v->ToString();
}

float FileReader::Number(const json::Value& object, const char* key, const std::string& item, float fallback) const {
    const json::Value* v = object.Find(key);
    if (!v || v->IsNone()) return fallback;
    if (!isNumber(*v)) Fail(item, std::string("\"") + key + "\" is not a number");
    const double d = numberOf(*v);
    // The range is tested on the double before narrowing: 1e39 is a finite double but lies beyond
    // the float maximum of about 3.4e38, and converting it would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Fail(item, std::string("\"") + key + "\" is not a finite number");
    return static_cast<float>(d);
}

int FileReader::Integer(const json::Value& object, const char* key, const std::string& item, int fallback) const {
    const json::Value* v = object.Find(key);
    if (!v || v->IsNone()) return fallback;
    // Values held as long or floating point are refused rather than cut down to an int.
    if (!v->IsInt()) Fail(item, std::string("\"") + key + "\" is not a 32-bit integer");
    return v->ToInt();
}

bool FileReader::Boolean(const json::Value& object, const char* key, const std::string& item, bool fallback) const {
    const json::Value* v = object.Find(key);
    if (!v || v->IsNone()) return fallback;
    if (!v->IsBoolean()) Fail(item, std::string("\"") + key + "\" is not true or false");
    return v->ToBool();
}

engine::Color FileReader::Color(const json::Value& object, const char* key, const std::string& item,
                                engine::Color fallback) const {
    const json::Value* v = object.Find(key);
    if (!v || v->IsNone()) return fallback;
    // The list must have exactly four elements, so alpha cannot be left out. The fallback replaces
    // the whole colour, never a single channel.
    if (!v->IsArray() || v->Count() != 4) Fail(item, std::string("\"") + key + "\" is not a list of four numbers");
    float c[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const json::Value& n = (*v)[i];
        if (!isNumber(n) || !std::isfinite(numberOf(n)))
            Fail(item, std::string("\"") + key + "\" is not a list of four finite numbers");
        c[i] = static_cast<float>(numberOf(n));
    }
    return {c[0], c[1], c[2], c[3]};
}

std::string FileReader::AssetAddress(const json::Value& object, const char* key, const std::string& item) const {
    const json::Value* ref = Object(object, key, item, true);
    // The key is added to the item, so a missing address reads like: page 0 "texture": "asset" is
    // missing.
    std::string address = String(*ref, "asset", item + " \"" + key + "\"", true);
    // `required` only proves that the member is there; an empty string still passes String and is
    // caught here.
    if (address.empty()) Fail(item, std::string("\"") + key + "\" names an empty address");
    return address;
}

void FileReader::Limit(const json::Value& list, std::size_t limit, const std::string& item) const {
    // A list of exactly `limit` entries is accepted.
    if (list.Count() > limit) Fail(item, "more than " + std::to_string(limit) + " entries");
}

}  // namespace skeleton

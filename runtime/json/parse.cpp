#include "runtime/json/parse.h"

#include <string>

namespace json {

namespace {
struct TooDeep {};
}  // namespace

nlohmann::json ParseText(std::string_view text) {
    // The callback sees each container as it opens, before anything below it is read, so a deep text
    // is refused after MaxDepth levels, not after building them all.
    auto depthCheck = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
            depth >= MaxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), depthCheck);
    } catch (const TooDeep&) {
        throw Error("JSON nesting deeper than " + std::to_string(MaxDepth));
    } catch (const nlohmann::json::exception& e) {
        throw Error(e.what());
    }
}

nlohmann::json ParseText(std::span<const std::uint8_t> bytes) {
    return ParseText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace json

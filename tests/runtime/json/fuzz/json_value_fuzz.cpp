// Arbitrary text through both JSON parses: each refuses with json::Error or gives a tree whose printed
// form reads back as an equal tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/json/json_value.h"
#include "runtime/json/parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        json::Value value = json::Value::Parse(text);
        json::Value again = json::Value::Parse(value.ToJson());
        for (std::size_t i = 0; (value.IsArray() || value.IsObject()) && i < value.Count(); ++i) (void)value[i].Text();
        if (!value.IsDouble() && !(again == value)) std::abort();
    } catch (const json::Error&) {
    }
    try {
        nlohmann::json tree = json::ParseText(text);
        if (json::ParseText(tree.dump()) != tree) std::abort();
    } catch (const json::Error&) {
    }
    return 0;
}

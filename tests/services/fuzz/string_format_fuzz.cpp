// Arbitrary text as a composite format over arguments of every kind, and as the format of each
// argument alone: either text or FormatException.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "services/string_helper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first eight bytes, when there are that many, give the numbers their bits.
    std::uint64_t bits = 0;
    std::size_t head = size < 8 ? size : 8;
    std::memcpy(&bits, data, head);
    std::string_view format(reinterpret_cast<const char*>(data) + head, size - head);
    double d;
    float f;
    std::memcpy(&d, &bits, sizeof d);
    std::memcpy(&f, &bits, sizeof f);
    const std::vector<Tovik::FormatArg> args = {
        Tovik::FormatArg(static_cast<std::int32_t>(bits)), Tovik::FormatArg(static_cast<std::int64_t>(bits)),
        Tovik::FormatArg(bits), Tovik::FormatArg(static_cast<std::int8_t>(bits)), Tovik::FormatArg(d),
        Tovik::FormatArg(f), Tovik::FormatArg(std::numeric_limits<double>::quiet_NaN()),
        Tovik::FormatArg(-std::numeric_limits<double>::infinity()), Tovik::FormatArg("text"),
        Tovik::FormatArg(true), Tovik::FormatArg(nullptr), Tovik::FormatArg(std::numeric_limits<std::int64_t>::min()),
    };
    std::string out;
    try {
        Tovik::AppendComposite(out, format, args);
    } catch (const Tovik::FormatException&) {
    }
    for (const auto& arg : args) {
        out.clear();
        try {
            Tovik::AppendFormatted(out, arg, format);
        } catch (const Tovik::FormatException&) {
        }
    }
    return 0;
}

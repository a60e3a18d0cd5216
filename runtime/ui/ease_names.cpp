/*
 * Turns an ease name into its enum value by its position in a fixed table.
 */
#include "runtime/ui/ease_names.h"

#include <array>

namespace ui {

tween::Ease EaseByName(std::string_view name) {
    static constexpr std::array<std::string_view, 31> names{
        "linear",      "sineIn",   "sineOut",    "sineInOut",  "quadIn",    "quadOut",   "quadInOut", "cubicIn",
        "cubicOut",    "cubicInOut", "quartIn",  "quartOut",   "quartInOut", "quintIn",  "quintOut",  "quintInOut",
        "expoIn",      "expoOut",  "expoInOut",  "circIn",     "circOut",   "circInOut", "elasticIn", "elasticOut",
        "elasticInOut", "backIn",  "backOut",    "backInOut",  "bounceIn",  "bounceOut", "bounceInOut"};
    // The position plus one is the enum's number, so the table's order matters: "linear" at 0
    // gives 1, "quadOut" at 5 gives 6.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<tween::Ease>(static_cast<int>(i) + 1);
    return tween::Ease::OutQuad;
}

}  // namespace ui

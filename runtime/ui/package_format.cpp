/*
 * Turns the bytes of a package description into a JSON tree and refuses one that breaks the
 * format, so that readers of the tree can rely on its members and their types. ParseDescription
 * bounds the size, parses and runs a Checker, which first gathers the items by id, then checks
 * each against member tables, and last counts the objects that components would build. The tables
 * pair a member's name with a Rule; fits judges single values, and the Checker handles what spans
 * several members. The first problem found ends the run with a PackageError.
 */
#include "runtime/ui/package_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/json/parse.h"
#include "runtime/ui/package_item.h"
#include "runtime/ui/text/char_class.h"

namespace ui {

namespace {

using nlohmann::json;
using Choices = std::span<const std::string_view>;

// The Choice rule compares with these name lists exactly, case included. Each length is written
// out, so adding a name means raising the number too. A number larger than the list would leave
// empty names at the end, and an empty string would then pass as a choice.
constexpr std::array<std::string_view, 6> Extensions{"button", "progressBar", "label", "comboBox", "slider", "scrollBar"};
constexpr std::array<std::string_view, 3> ButtonModes{"common", "check", "radio"};
// checkChild tests against this list and then branches by name, treating whatever is left as a
// list. A kind added here therefore needs its own branch there.
constexpr std::array<std::string_view, 12> Kinds{"image",     "graph",     "text", "group",    "loader",   "loader3d",
                                                 "component", "list",      "tree", "richtext", "input",    "movieclip"};
constexpr std::array<std::string_view, 3> PopupDirections{"auto", "up", "down"};
constexpr std::array<std::string_view, 25> RelationNames{
    "left-left",     "left-center",    "left-right",    "center-center", "right-left",      "right-center", "right-right",
    "leftext-left",  "leftext-right",  "rightext-left", "rightext-right", "width",          "top-top",      "top-middle",
    "top-bottom",    "middle-middle",  "bottom-top",    "bottom-middle", "bottom-bottom",   "topext-top",   "topext-bottom",
    "bottomext-top", "bottomext-bottom", "height",      "size"};
constexpr std::array<std::string_view, 6> Shapes{"rect", "ellipse", "empty", "roundRect", "polygon", "regularPolygon"};
constexpr std::array<std::string_view, 3> Aligns{"left", "center", "right"};
constexpr std::array<std::string_view, 3> VerticalAligns{"top", "middle", "bottom"};
constexpr std::array<std::string_view, 4> TextAutoSizes{"none", "both", "height", "shrink"};
// Rich text and input fields do not take "shrink", which is why they have a list of their own.
constexpr std::array<std::string_view, 3> RichTextAutoSizes{"none", "both", "height"};
constexpr std::array<std::string_view, 6> Fills{"none", "scale", "scaleMatchHeight", "scaleMatchWidth", "scaleFree", "scaleNoBorder"};
constexpr std::array<std::string_view, 4> Layouts{"column", "row", "flowHorizontal", "flowVertical"};
constexpr std::array<std::string_view, 4> SelectionModes{"single", "multiple", "multipleSingleClick", "none"};
constexpr std::array<std::string_view, 4> TitleTypes{"percent", "valueAndMax", "value", "max"};
constexpr std::array<std::string_view, 3> Overflows{"visible", "hidden", "scroll"};
constexpr std::array<std::string_view, 3> Scrolls{"vertical", "horizontal", "both"};
constexpr std::array<std::string_view, 3> ActionTypes{"playTransition", "stopTransition", "changePage"};
constexpr std::array<std::string_view, 11> TransitionTypes{"xy",    "size", "scale", "pivot", "alpha", "rotation",
                                                            "color", "visible", "text", "sound", "animation"};
// checkChild sorts these kinds into groups: display and display2 take no values, and only xy,
// size, look and color may tween. checkGearValue then decides what the values of a kind look like.
constexpr std::array<std::string_view, 10> GearKinds{"display", "display2", "xy",   "size", "look",
                                                     "color",   "animation", "text", "icon", "fontSize"};
constexpr std::array<std::string_view, 2> GearConditions{"and", "or"};
constexpr std::array<std::string_view, 31> Eases{
    "linear",     "sineIn",     "sineOut",     "sineInOut",  "quadIn",    "quadOut",     "quadInOut",   "cubicIn",
    "cubicOut",   "cubicInOut", "quartIn",     "quartOut",   "quartInOut", "quintIn",    "quintOut",    "quintInOut",
    "expoIn",     "expoOut",    "expoInOut",   "circIn",     "circOut",   "circInOut",   "elasticIn",   "elasticOut",
    "elasticInOut", "backIn",   "backOut",     "backInOut",  "bounceIn",  "bounceOut",   "bounceInOut"};

// As many as a combo box holds.
constexpr std::size_t ComboBoxItemLimit = 10000;

// What one value must look like by itself. A new rule needs a case in fits, which accepts or
// refuses the value, and one in describe, which words the error. Without them fits refuses the
// value and describe says only "valid".
enum class Rule {
    Number, Size, Unit, Int, Count, Positive, Range, Bool, String, Name, Pair, SizePair, Color, Choice,
    // Arrays of low..high numbers: any, of 0 or more, from 0 to 1.
    NumberList, SizeList, UnitList,
    // Passes fits whatever the value, so the Checker code behind such a member has to test its
    // type before using it.
    Custom
};

// One row of a member table. low and high matter only for Range and the three list rules, choices
// only for Choice. Both ends are included: Range 0 to 5 takes 0 and 5, and a list of 4 to 4 must
// hold exactly four numbers. choices is a view, so it has to point at an array that lives as long
// as the row.
struct Member {
    std::string_view name;
    Rule rule;
    Choices choices = {};
    int low = 0, high = 0;  // Range: the integers low..high; lists: their length
};

// Members every child object may have (read by the base object), then each kind's own.
const Member BaseMembers[] = {
    {"kind", Rule::Custom},       {"id", Rule::String},       {"name", Rule::String},    {"x", Rule::Number},
    {"y", Rule::Number},          {"width", Rule::Size},      {"height", Rule::Size},    {"pivot", Rule::Pair},
    {"anchor", Rule::Bool},       {"scale", Rule::Pair},      {"rotation", Rule::Number}, {"alpha", Rule::Unit},
    {"visible", Rule::Bool},      {"touchable", Rule::Bool},  {"grayed", Rule::Bool},    {"sortingOrder", Rule::Int},
    {"data", Rule::String},       {"group", Rule::Custom},    {"gears", Rule::Custom},    {"relations", Rule::Custom},
};
const Member RelationMembers[] = {{"target", Rule::String}, {"types", Rule::Custom}};
const Member MovieClipMembers[] = {{"item", Rule::Custom}, {"playing", Rule::Bool}, {"frame", Rule::Count},
                                   {"color", Rule::Color}, {"timeScale", Rule::Size}};
const Member ImageMembers[] = {{"item", Rule::Custom},          {"color", Rule::Color},
                               {"fillMethod", Rule::Range, {}, 0, 5}, {"fillOrigin", Rule::Range, {}, 0, 3},
                               {"fillAmount", Rule::Unit},      {"fillClockwise", Rule::Bool},
                               {"scale9Grid", Rule::SizeList, {}, 4, 4}, {"scaleByTile", Rule::Bool}};
// points needs at least 6 numbers, which is three x, y corners. That the count is even is tested
// in checkChild, because the rule sees only the length range.
const Member GraphMembers[] = {{"shape", Rule::Choice, Shapes}, {"fillColor", Rule::Color}, {"lineSize", Rule::Size},
                               {"lineColor", Rule::Color},      {"cornerRadius", Rule::SizeList, {}, 1, 4},
                               {"points", Rule::NumberList, {}, 6, 8192}, {"sides", Rule::Range, {}, 3, 1024},
                               {"startAngle", Rule::Number},    {"distances", Rule::UnitList, {}, 0, 1024}};
const Member TextMembers[] = {
    {"text", Rule::String},       {"font", Rule::String},      {"fontSize", Rule::Range, {}, 1, 1000},
    {"color", Rule::Color},       {"align", Rule::Choice, Aligns}, {"verticalAlign", Rule::Choice, VerticalAligns},
    {"autoSize", Rule::Choice, TextAutoSizes}, {"singleLine", Rule::Bool}, {"leading", Rule::Number},
    {"letterSpacing", Rule::Number}, {"bold", Rule::Bool},     {"italic", Rule::Bool},
    {"underline", Rule::Bool},    {"strokeColor", Rule::Color}, {"stroke", Rule::Size}};
const Member RichTextMembers[] = {
    {"text", Rule::String},       {"font", Rule::String},      {"fontSize", Rule::Range, {}, 1, 512},
    {"color", Rule::Color},       {"align", Rule::Choice, Aligns}, {"verticalAlign", Rule::Choice, VerticalAligns},
    {"autoSize", Rule::Choice, RichTextAutoSizes}, {"singleLine", Rule::Bool}, {"wordWrap", Rule::Bool},
    {"leading", Rule::Number},    {"letterSpacing", Rule::Number}, {"bold", Rule::Bool},
    {"italic", Rule::Bool},       {"underline", Rule::Bool},   {"strokeColor", Rule::Color},
    {"stroke", Rule::Size},       {"shadowColor", Rule::Color}, {"shadowOffset", Rule::Pair}};
const Member InputMembers[] = {{"prompt", Rule::String},   {"maxLength", Rule::Count}, {"restrict", Rule::Custom},
                               {"password", Rule::Bool},   {"keyboardType", Rule::Range, {}, 0, 6},
                               {"editable", Rule::Bool}};
const Member LoaderMembers[] = {{"url", Rule::String},          {"align", Rule::Choice, Aligns},
                                {"verticalAlign", Rule::Choice, VerticalAligns}, {"fill", Rule::Choice, Fills},
                                {"autoSize", Rule::Bool},       {"shrinkOnly", Rule::Bool},
                                {"color", Rule::Color}};
const Member Loader3DMembers[] = {{"url", Rule::String},        {"animation", Rule::String},
                                  {"loop", Rule::Bool},         {"align", Rule::Choice, Aligns},
                                  {"verticalAlign", Rule::Choice, VerticalAligns}, {"fill", Rule::Choice, Fills},
                                  {"autoSize", Rule::Bool},     {"color", Rule::Color}};
const Member ComponentMembers[] = {{"item", Rule::Custom}};
// These rows apply to a child of kind "component" by the extension of the item it builds, not by
// anything the child says about itself.
const Member ButtonInstanceMembers[] = {{"title", Rule::String},        {"selectedTitle", Rule::String},
                                        {"icon", Rule::String},         {"selectedIcon", Rule::String},
                                        {"selected", Rule::Bool},       {"sound", Rule::String},
                                        {"volume", Rule::Unit}};
// Progress bars and sliders.
const Member ProgressBarInstanceMembers[] = {{"value", Rule::Number}, {"min", Rule::Number}, {"max", Rule::Number}};
const Member ListMembers[] = {{"defaultItem", Rule::String},    {"layout", Rule::Choice, Layouts},
                              {"lineGap", Rule::Number},        {"columnGap", Rule::Number},
                              {"lineCount", Rule::Count},       {"columnCount", Rule::Count},
                              {"selectionMode", Rule::Choice, SelectionModes},
                              {"overflow", Rule::Choice, Overflows}, {"scroll", Rule::Choice, Scrolls},
                              {"bounceBack", Rule::Bool},       {"items", Rule::Custom},
                              {"margin", Rule::Custom},         {"verticalScrollBar", Rule::String},
                              {"horizontalScrollBar", Rule::String}};
const Member MarginMembers[] = {{"left", Rule::Number}, {"top", Rule::Number}, {"right", Rule::Number}, {"bottom", Rule::Number}};
const Member LabelInstanceMembers[] = {{"title", Rule::String}, {"icon", Rule::String}, {"titleColor", Rule::Color},
                                       {"titleFontSize", Rule::Range, {}, 1, 1000}};
const Member ComboBoxInstanceMembers[] = {{"title", Rule::String},           {"icon", Rule::String},
                                          {"items", Rule::Custom},           {"selectedIndex", Rule::Range, {}, -1, 10000},
                                          {"visibleItemCount", Rule::Range, {}, 1, 10000},
                                          {"direction", Rule::Choice, PopupDirections}};
const Member ComboBoxItemMembers[] = {{"title", Rule::String}, {"value", Rule::String}, {"icon", Rule::String}};
const Member TreeMembers[] = {{"defaultItem", Rule::String},  {"lineGap", Rule::Number},
                              {"selectionMode", Rule::Choice, SelectionModes},
                              {"overflow", Rule::Choice, Overflows}, {"scroll", Rule::Choice, Scrolls},
                              {"bounceBack", Rule::Bool},     {"indent", Rule::Range, {}, 0, 10000},
                              {"clickToExpand", Rule::Bool}};
const Member ListItemMembers[] = {{"url", Rule::String},   {"name", Rule::String}, {"title", Rule::String},
                                  {"icon", Rule::String},  {"selected", Rule::Bool}};

const Member RootMembers[] = {{"format", Rule::Custom}, {"name", Rule::Name}, {"id", Rule::Name}, {"items", Rule::Custom}};
// Run checks these on their own and lets unknown members through. checkItem repeats them together
// with the table of the item's type, and an unknown member is caught there.
const Member ItemCommonMembers[] = {{"id", Rule::Name}, {"name", Rule::Name}, {"type", Rule::Custom}};
const Member ImageItemMembers[] = {{"atlas", Rule::Custom}, {"region", Rule::Custom}, {"size", Rule::SizePair}};
// One table for components of all extensions; checkComponent then refuses members that do not go
// with the item's own extension.
const Member ComponentItemMembers[] = {{"size", Rule::SizePair},     {"extension", Rule::Choice, Extensions},
                                       {"mode", Rule::Choice, ButtonModes}, {"sound", Rule::String},
                                       {"volume", Rule::Unit},       {"titleType", Rule::Choice, TitleTypes},
                                       {"reverse", Rule::Bool},      {"dropdown", Rule::String},
                                       {"visibleItemCount", Rule::Range, {}, 1, 10000},
                                       {"direction", Rule::Choice, PopupDirections}, {"children", Rule::Custom},
                                       {"controllers", Rule::Custom}, {"transitions", Rule::Custom},
                                       {"wholeNumbers", Rule::Bool}, {"changeOnClick", Rule::Bool},
                                       {"canDrag", Rule::Bool},      {"fixedGripSize", Rule::Bool}};
const Member FileItemMembers[] = {{"file", Rule::Name}};
const Member FontItemMembers[] = {{"atlas", Rule::Custom},     {"fontSize", Rule::Range, {}, 1, 512}, {"lineHeight", Rule::Size},
                                  {"base", Rule::Size},        {"tint", Rule::Bool},              {"glyphs", Rule::Custom}};
// Width and height may be 0 here, unlike in RegionMembers, so a glyph can have an advance without
// any picture.
const Member GlyphMembers[] = {{"char", Rule::Custom}, {"x", Rule::Count},    {"y", Rule::Count},     {"width", Rule::Count},
                               {"height", Rule::Count}, {"offset", Rule::Pair}, {"advance", Rule::Number}};
const Member MovieClipItemMembers[] = {{"atlas", Rule::Custom},   {"frames", Rule::Custom}, {"interval", Rule::Size},
                                       {"repeatDelay", Rule::Size}, {"swing", Rule::Bool},  {"size", Rule::SizePair}};
const Member MovieClipFrameMembers[] = {{"region", Rule::Custom}, {"delay", Rule::Size}};
const Member SkeletonItemMembers[] = {{"file", Rule::Name}, {"size", Rule::SizePair}, {"anchor", Rule::Pair}};
const Member RegionMembers[] = {{"x", Rule::Count}, {"y", Rule::Count}, {"width", Rule::Positive}, {"height", Rule::Positive}};
const Member ControllerMembers[] = {{"name", Rule::Name}, {"pages", Rule::Custom}, {"selected", Rule::Count},
                                    {"actions", Rule::Custom}};
// The action types share this table, and checkComponent sorts out which members go with which
// type.
const Member ActionMembers[] = {{"type", Rule::Choice, ActionTypes}, {"fromPage", Rule::Custom},
                                {"toPage", Rule::Custom}, {"transition", Rule::Custom}, {"playTimes", Rule::Int},
                                {"delay", Rule::Size}, {"stopOnExit", Rule::Bool}, {"object", Rule::String},
                                {"controller", Rule::String}, {"page", Rule::String}};
const Member TransitionMembers[] = {{"name", Rule::Name}, {"autoPlay", Rule::Bool}, {"autoPlayTimes", Rule::Int},
                                    {"autoPlayDelay", Rule::Size}, {"items", Rule::Custom}};
// start, end and value are open here because their shape depends on the item's type; checkValue
// picks it.
const Member TransitionItemMembers[] = {{"time", Rule::Size},     {"label", Rule::String}, {"target", Rule::Custom},
                                        {"type", Rule::Choice, TransitionTypes}, {"duration", Rule::Size},
                                        {"ease", Rule::Choice, Eases}, {"repeat", Rule::Int}, {"yoyo", Rule::Bool},
                                        {"start", Rule::Custom},  {"end", Rule::Custom},  {"value", Rule::Custom}};
// What an animation item sets on a loader: playing or not, the frame, a 3D loader's animation and loop.
const Member AnimationValueMembers[] = {{"playing", Rule::Bool}, {"frame", Rule::Count}, {"animation", Rule::String},
                                        {"loop", Rule::Bool}};
const Member GearMembers[] = {{"kind", Rule::Choice, GearKinds}, {"controller", Rule::Custom}, {"pages", Rule::Custom},
                              {"values", Rule::Custom},  {"default", Rule::Custom}, {"tween", Rule::Bool},
                              {"ease", Rule::Choice, Eases}, {"duration", Rule::Size}, {"delay", Rule::Size},
                              {"condition", Rule::Choice, GearConditions}};
// What a look gear sets; members left out keep the object's own.
const Member GearLookMembers[] = {{"alpha", Rule::Unit}, {"rotation", Rule::Number}, {"grayed", Rule::Bool},
                                  {"touchable", Rule::Bool}};
// What an animation gear sets on a loader.
const Member GearAnimationMembers[] = {{"playing", Rule::Bool}, {"frame", Rule::Count}, {"animation", Rule::String}};

// Makes text from the description fit for a one-line message. Control characters turn into '?' and
// what lies past 80 bytes is cut, so a string of 100 bytes shows its first 80 and then "...". The
// cast matters where char is signed: bytes of 0x80 and up would otherwise be negative and count as
// control characters.
std::string inQuotes(std::string_view text) {
    std::string out = "\"";
    for (char c : text.substr(0, 80)) out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (text.size() > 80) out += "...";
    return out + "\"";
}

// The value has to be finite and within plus or minus package_limits::Magnitude, the limit itself
// included. The rules for numbers that need not be whole go through here, so sizes, pairs, colours
// and lists share the bound.
bool isNumber(const json& v) { return v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= package_limits::Magnitude; }
// Accepts what fits a signed 32-bit integer. Unsigned values are compared as unsigned, because
// 18446744073709551615 read as a signed 64-bit number would become -1 and pass. A number stored as
// floating point is refused even when it is whole.
bool isInt(const json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= 0x7fffffffu;
    return v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX;
}
bool isPair(const json& v, bool nonNegative) {
    return v.is_array() && v.size() == 2 && isNumber(v[0]) && isNumber(v[1]) &&
           (!nonNegative || (v[0].get<double>() >= 0 && v[1].get<double>() >= 0));
}
// Three or four parts pass, so whoever reads a colour has to cope with a missing alpha.
bool isColor(const json& v) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    return std::all_of(v.begin(), v.end(), [](const json& c) { return isNumber(c) && c.get<double>() >= 0 && c.get<double>() <= 1; });
}

// Words the end of "member ... must be ...". Range, Choice and the lists stay vague because their
// limits are in the Member and not in the Rule; Checker::members adds them for Range and Choice.
const char* describe(Rule rule) {
    switch (rule) {
        case Rule::Number: return "a number";
        case Rule::Size: return "a number of 0 or more";
        case Rule::Unit: return "a number from 0 to 1";
        case Rule::Int: return "a 32-bit integer";
        case Rule::Count: return "an integer of 0 or more";
        case Rule::Positive: return "an integer of 1 or more";
        case Rule::Bool: return "true or false";
        case Rule::String: return "a string";
        case Rule::Name: return "a non-empty string";
        case Rule::Pair: return "an array of two numbers";
        case Rule::SizePair: return "an array of two numbers of 0 or more";
        case Rule::Color: return "a colour [r, g, b] or [r, g, b, a] of numbers from 0 to 1";
        case Rule::Range: return "an integer in its range";
        case Rule::Choice: return "one of the listed names";
        case Rule::NumberList: return "an array of numbers of its length";
        case Rule::SizeList: return "an array of numbers of 0 or more of its length";
        case Rule::UnitList: return "an array of numbers from 0 to 1 of its length";
        case Rule::Custom: break;
    }
    return "valid";
}

// Judges one value by its row alone. The type test stands before the conversion in these
// conditions, since converting a value of another type would throw the JSON library's own
// exception instead of a PackageError.
bool fits(const json& v, const Member& m) {
    switch (m.rule) {
        case Rule::Number: return isNumber(v);
        case Rule::Size: return isNumber(v) && v.get<double>() >= 0;
        case Rule::Unit: return isNumber(v) && v.get<double>() >= 0 && v.get<double>() <= 1;
        case Rule::Int: return isInt(v);
        case Rule::Count: return isInt(v) && v.get<std::int64_t>() >= 0;
        case Rule::Positive: return isInt(v) && v.get<std::int64_t>() >= 1;
        case Rule::Range: return isInt(v) && v.get<std::int64_t>() >= m.low && v.get<std::int64_t>() <= m.high;
        case Rule::Bool: return v.is_boolean();
        case Rule::String: return v.is_string();
        case Rule::Name: return v.is_string() && !v.get_ref<const std::string&>().empty();
        case Rule::Pair: return isPair(v, false);
        case Rule::SizePair: return isPair(v, true);
        case Rule::Color: return isColor(v);
        case Rule::Choice:
            return v.is_string() && std::find(m.choices.begin(), m.choices.end(), v.get_ref<const std::string&>()) != m.choices.end();
        case Rule::NumberList:
        case Rule::SizeList:
        case Rule::UnitList: {
            if (!v.is_array() || v.size() < static_cast<std::size_t>(m.low) || v.size() > static_cast<std::size_t>(m.high))
                return false;
            // One loop serves the three lists: NumberList takes any number that isNumber accepts,
            // SizeList adds a lower bound of 0, and UnitList an upper bound of 1 as well. So 1.5
            // passes in a SizeList and fails in a UnitList.
            return std::all_of(v.begin(), v.end(), [&](const json& n) {
                if (!isNumber(n)) return false;
                const double d = n.get<double>();
                return m.rule == Rule::NumberList || (d >= 0 && (m.rule == Rule::SizeList || d <= 1));
            });
        }
        case Rule::Custom: return true;
    }
    return false;
}

std::string choicesText(Choices choices) {
    std::string out;
    for (auto c : choices) out += (out.empty() ? "" : ", ") + std::string(c);
    return out;
}

// extension is empty for an item without one. desc points into the tree being checked, so an
// ItemInfo is good only while that tree stands unchanged.
struct ItemInfo {
    PackageItemType type;
    std::string extension;
    const json* desc;
};

// Checks one parsed description in one call of Run and changes nothing in it. Failures are thrown
// through fail, so code after a check may count on it having held. The usual order is members,
// then require, then access: members proves the types of what is there, require proves that it is
// there, and operator[] on a const object needs the key to exist.
class Checker {
public:
    explicit Checker(const json& root) : _root(root) {}

    // Works from the outside in: the root, then the id, name and type of each item, then each item
    // in full. The object counts come last because they read children and item references without
    // testing them again.
    void Run() {
        if (!_root.is_object()) fail("", "the description must be a JSON object");
        // Read ahead of its own check so that errors in the root can already name the package. A
        // name of the wrong type leaves _package empty and is refused just below.
        if (auto it = _root.find("name"); it != _root.end() && it->is_string()) _package = it->get<std::string>();
        members(_root, "", {RootMembers});
        // "format" may be left out, as require does not ask for it; if present it must be the
        // integer 1.
        if (auto it = _root.find("format"); it != _root.end() && !(isInt(*it) && it->get<int>() == 1))
            fail("", "member \"format\" must be 1");
        require(_root, "", {"name", "id", "items"});
        const json& items = _root["items"];
        if (!items.is_array()) fail("", "member \"items\" must be an array");
        if (items.size() > package_limits::Items) fail("", "more than " + std::to_string(package_limits::Items) + " items");

        // Ids and names first, so that references may point forwards.
        std::set<std::string> names;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const json& item = items[i];
            // The index serves as the label until id and name are known to be strings; after that
            // itemLabel takes its place.
            std::string where = "items[" + std::to_string(i) + "]";
            if (!item.is_object()) fail(where, "an item must be an object");
            // Not strict, because which other members are allowed depends on the item's type, and
            // that has not been read yet.
            members(item, where, {ItemCommonMembers}, false);
            require(item, where, {"id", "name", "type"});
            const auto& id = item["id"].get_ref<const std::string&>();
            const auto& name = item["name"].get_ref<const std::string&>();
            where = itemLabel(item);
            const json& type = item["type"];
            // The code is tested as a 64-bit value before it is cast to the enum: 4294967296 cut
            // down to 32 bits would be 0 and pass as a listed code.
            if (!type.is_number_integer() || !IsPackageItemType(type.get<std::int64_t>()))
                fail(where, "member \"type\" must be an item type code (0, 1, 2, 3, 4, 5, 7 or 9)");
            auto ext = item.find("extension");
            // Stored without a check, for component children that look up what they build.
            // checkItem refuses a bad extension when it gets to this item.
            std::string extension = ext != item.end() && ext->is_string() ? ext->get<std::string>() : std::string();
            if (!_items.emplace(id, ItemInfo{static_cast<PackageItemType>(type.get<int>()), extension, &item}).second)
                fail(where, "another item has the id " + inQuotes(id));
            if (!names.insert(name).second) fail(where, "another item has the name " + inQuotes(name));
        }
        for (const json& item : items) checkItem(item);
        countObjects();
    }

private:
    // The Checker's refusals leave through here. where is empty for errors of the root. A full
    // message reads: UI package "Main": item "ok" ("i1"): member "atlas" is missing.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        std::string message = "UI package " + (_package.empty() ? std::string("(no name)") : inQuotes(_package));
        if (!where.empty()) message += ": " + where;
        throw PackageError(message + ": " + what);
    }

    // Needs id and name to be strings already; Run proves both before the first call.
    static std::string itemLabel(const json& item) {
        return "item " + inQuotes(item["name"].get_ref<const std::string&>()) + " (" +
               inQuotes(item["id"].get_ref<const std::string&>()) + ")";
    }

    // Every member of `object` must be in one of the tables and fit its rule.
    void members(const json& object, const std::string& where, std::initializer_list<std::span<const Member>> tables,
                 bool strict = true) const {
        // All the tables are searched and the last match wins, so tables that are passed together
        // must not give one name two different rules.
        for (const auto& [key, value] : object.items()) {
            const Member* found = nullptr;
            for (auto table : tables)
                for (const auto& m : table)
                    if (m.name == key) found = &m;
            if (!found) {
                if (!strict) continue;
                fail(where, "unknown member " + inQuotes(key));
            }
            if (!fits(value, *found)) {
                std::string what = "member " + inQuotes(key) + " must be " + describe(found->rule);
                if (found->rule == Rule::Choice) what += " (" + choicesText(found->choices) + ")";
                if (found->rule == Rule::Range) what += " (" + std::to_string(found->low) + " to " + std::to_string(found->high) + ")";
                fail(where, what);
            }
        }
    }

    // Tests presence only. A member whose value is null counts as present, so its type is left to
    // members or to the caller.
    void require(const json& object, const std::string& where, std::initializer_list<const char*> names) const {
        for (const char* name : names)
            if (!object.contains(name)) fail(where, std::string("member \"") + name + "\" is missing");
    }

    // Resolves an item id and narrows it to the types the caller can use. It fails in turn on a
    // value that is no string, on an unknown id and on an item of another type. The returned
    // reference points into _items, which no longer changes once Run's first loop is done.
    const ItemInfo& reference(const json& value, const std::string& where, const char* member,
                              std::initializer_list<PackageItemType> types) const {
        if (!value.is_string()) fail(where, std::string("member \"") + member + "\" must be an item id");
        auto it = _items.find(value.get<std::string>());
        if (it == _items.end()) fail(where, std::string("member \"") + member + "\" names no item: " + inQuotes(value.get<std::string>()));
        if (std::find(types.begin(), types.end(), it->second.type) == types.end())
            fail(where, std::string("member \"") + member + "\" names an item of type " + PackageItemTypeName(it->second.type));
        return it->second;
    }

    // A missing member counts as an empty array, so callers can loop without a test; exactly limit
    // entries still pass. The empty array is static because a reference to it is returned.
    const json& array(const json& object, const char* member, const std::string& where, std::size_t limit) const {
        static const json empty = json::array();
        auto it = object.find(member);
        if (it == object.end()) return empty;
        if (!it->is_array()) fail(where, std::string("member \"") + member + "\" must be an array");
        if (it->size() > limit) fail(where, std::string("member \"") + member + "\" has more than " + std::to_string(limit) + " entries");
        return *it;
    }

    // Checks the common table again together with the one for the type, this time strictly. The
    // cast relies on Run having accepted the type code.
    void checkItem(const json& item) {
        const std::string where = itemLabel(item);
        const auto type = static_cast<PackageItemType>(item["type"].get<int>());
        switch (type) {
            case PackageItemType::Image: {
                members(item, where, {ItemCommonMembers, ImageItemMembers});
                require(item, where, {"atlas", "region"});
                reference(item["atlas"], where, "atlas", {PackageItemType::Atlas});
                checkRegion(item["region"], where);
                break;
            }
            case PackageItemType::MovieClip: {
                members(item, where, {ItemCommonMembers, MovieClipItemMembers});
                require(item, where, {"atlas", "frames"});
                reference(item["atlas"], where, "atlas", {PackageItemType::Atlas});
                const json& frames = array(item, "frames", where, package_limits::MovieClipFrames);
                if (frames.empty()) fail(where, "a movie clip needs at least one frame");
                for (std::size_t i = 0; i < frames.size(); ++i) {
                    const std::string at = where + ": frames[" + std::to_string(i) + "]";
                    if (!frames[i].is_object()) fail(at, "a frame must be an object");
                    members(frames[i], at, {MovieClipFrameMembers});
                    require(frames[i], at, {"region"});
                    checkRegion(frames[i]["region"], at);
                }
                break;
            }
            case PackageItemType::Component: checkComponent(item, where); break;
            case PackageItemType::Atlas:
            case PackageItemType::Sound:
            case PackageItemType::Misc:
                members(item, where, {ItemCommonMembers, FileItemMembers});
                require(item, where, {"file"});
                break;
            case PackageItemType::Skeleton:
                members(item, where, {ItemCommonMembers, SkeletonItemMembers});
                require(item, where, {"file"});
                break;
            case PackageItemType::Font: checkFont(item, where); break;
        }
    }

    // The table and presence checks come first for each glyph, so that the sums at the end can
    // convert x, y, width and height without a type test.
    void checkFont(const json& item, const std::string& where) const {
        members(item, where, {ItemCommonMembers, FontItemMembers});
        require(item, where, {"atlas", "fontSize", "glyphs"});
        reference(item["atlas"], where, "atlas", {PackageItemType::Atlas});
        const json& glyphs = array(item, "glyphs", where, package_limits::Glyphs);
        std::set<std::string> chars;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const json& g = glyphs[i];
            const std::string at = where + ": glyphs[" + std::to_string(i) + "]";
            if (!g.is_object()) fail(at, "a glyph must be an object");
            members(g, at, {GlyphMembers});
            require(g, at, {"char", "x", "y", "width", "height"});
            const json& c = g["char"];
            if (!c.is_string() || !isOneCharacter(c.get_ref<const std::string&>())) fail(at, "member \"char\" must be a string of one character");
            if (!chars.insert(c.get<std::string>()).second) fail(at, "another glyph is the character " + inQuotes(c.get<std::string>()));
            // Each number may be as large as 2147483647, so the sums are made in 64 bits: x
            // 2147483647 with width 1 gives 2147483648, one past INT32_MAX, and is refused.
            if (g["x"].get<std::int64_t>() + g["width"].get<std::int64_t>() > INT32_MAX ||
                g["y"].get<std::int64_t>() + g["height"].get<std::int64_t>() > INT32_MAX)
                fail(at, "the region reaches past 2^31 pixels");
        }
    }

    // One UTF-8 encoded character, nothing more.
    static bool isOneCharacter(const std::string& s) {
        // The lead byte says how long the sequence is, and that must match the length of the whole
        // string. "é" as C3 A9 passes: C3 announces two bytes and there are two. An "e" followed
        // by a combining accent is three bytes whose first announces one, so it is refused.
        if (s.empty() || s.size() > 4) return false;
        const auto c = static_cast<unsigned char>(s[0]);
        const std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (length != s.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) return false;
        return true;
    }

    // Used for images and for each movie clip frame. The size must be at least 1 by 1, and the far
    // edges must still fit a signed 32-bit integer. Whether the region lies inside the texture
    // cannot be told from the description, which does not give the size of the atlas.
    void checkRegion(const json& region, const std::string& where) const {
        if (!region.is_object()) fail(where, "member \"region\" must be an object");
        members(region, where + ": region", {RegionMembers});
        require(region, where + ": region", {"x", "y", "width", "height"});
        if (region["x"].get<std::int64_t>() + region["width"].get<std::int64_t>() > INT32_MAX ||
            region["y"].get<std::int64_t>() + region["height"].get<std::int64_t>() > INT32_MAX)
            fail(where, "the region reaches past 2^31 pixels");
    }

    // The order of the steps matters. Controllers come before children, as gears need the page
    // counts. The names of the children are gathered before any child is checked, as relations may
    // point to later siblings. Transitions come before the controllers' actions, which name them,
    // so the actions get a second loop over the controllers.
    void checkComponent(const json& item, const std::string& where) {
        members(item, where, {ItemCommonMembers, ComponentItemMembers});
        const std::string extension = item.value("extension", std::string());
        // From here on members are tied to the extensions that use them: "volume" on a component
        // with the extension "label" is refused, although the shared table lists it. A component
        // without an extension has an empty string here and may have none of these members.
        for (const char* member : {"mode", "sound", "volume"})
            if (item.contains(member) && extension != "button")
                fail(where, "member " + inQuotes(member) + " belongs to button components only");
        for (const char* member : {"titleType", "reverse"})
            if (item.contains(member) && extension != "progressBar" && extension != "slider")
                fail(where, "member " + inQuotes(member) + " belongs to progress bar and slider components only");
        for (const char* member : {"dropdown", "visibleItemCount", "direction"})
            if (item.contains(member) && extension != "comboBox")
                fail(where, "member " + inQuotes(member) + " belongs to combo box components only");
        for (const char* member : {"wholeNumbers", "changeOnClick", "canDrag"})
            if (item.contains(member) && extension != "slider")
                fail(where, "member " + inQuotes(member) + " belongs to slider components only");
        if (item.contains("fixedGripSize") && extension != "scrollBar")
            fail(where, "member \"fixedGripSize\" belongs to scroll bar components only");

        // Controllers: names, pages and the selected page.
        std::map<std::string, std::size_t> controllers;  // name -> page count
        const json& controllerList = array(item, "controllers", where, package_limits::Controllers);
        for (std::size_t i = 0; i < controllerList.size(); ++i) {
            const json& c = controllerList[i];
            std::string at = where + ": controllers[" + std::to_string(i) + "]";
            if (!c.is_object()) fail(at, "a controller must be an object");
            members(c, at, {ControllerMembers});
            require(c, at, {"name", "pages"});
            const json& pages = array(c, "pages", at, package_limits::Pages);
            if (pages.empty()) fail(at, "a controller needs at least one page");
            for (const json& page : pages)
                if (!page.is_string()) fail(at, "page names must be strings");
            // Pages count from 0, so with three pages 0 to 2 pass. Without the member 0 is
            // assumed, which exists because an empty page list was refused above.
            if (c.value("selected", 0) >= static_cast<std::int64_t>(pages.size())) fail(at, "member \"selected\" is not a page");
            if (!controllers.emplace(c["name"].get<std::string>(), pages.size()).second)
                fail(at, "another controller has the name " + inQuotes(c["name"].get<std::string>()));
        }

        // Children: members by kind, items they build, groups they belong to.
        const json& children = array(item, "children", where, package_limits::Children);
        std::set<std::string> childNames, groups;
        for (const json& child : children) {
            if (!child.is_object()) continue;
            if (auto n = child.find("name"); n != child.end() && n->is_string()) {
                childNames.insert(n->get<std::string>());
                // The json default keeps value from converting to a string, so a kind that is
                // missing or of another type compares unequal instead of throwing.
                if (child.value("kind", json()) == "group") groups.insert(n->get<std::string>());
            }
        }
        for (std::size_t i = 0; i < children.size(); ++i) checkChild(children[i], where, i, controllers, groups, childNames);
        // Runs after the loop over the children because it reads their groups as strings, which
        // checkChild has proved by then.
        checkGroupChains(children, where);

        // Transitions (checked before actions, which name them).
        std::set<std::string> transitionNames;
        const json& transitions = array(item, "transitions", where, package_limits::Transitions);
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            const json& t = transitions[i];
            std::string at = where + ": transitions[" + std::to_string(i) + "]";
            if (!t.is_object()) fail(at, "a transition must be an object");
            members(t, at, {TransitionMembers});
            require(t, at, {"name"});
            if (!transitionNames.insert(t["name"].get<std::string>()).second)
                fail(at, "another transition has the name " + inQuotes(t["name"].get<std::string>()));
            const json& entries = array(t, "items", at, package_limits::TransitionItems);
            for (std::size_t j = 0; j < entries.size(); ++j) checkTransitionItem(entries[j], at + ": items[" + std::to_string(j) + "]", childNames);
        }

        for (std::size_t i = 0; i < controllerList.size(); ++i) {
            const json& c = controllerList[i];
            std::string at = where + ": controllers[" + std::to_string(i) + "]";
            const json& actions = array(c, "actions", at, package_limits::Actions);
            for (std::size_t j = 0; j < actions.size(); ++j) {
                const json& a = actions[j];
                std::string aat = at + ": actions[" + std::to_string(j) + "]";
                if (!a.is_object()) fail(aat, "an action must be an object");
                members(a, aat, {ActionMembers});
                require(a, aat, {"type"});
                // Both lists may be left out; one that is there must hold indexes of this
                // controller's pages.
                pageList(a, "fromPage", aat, c["pages"].size(), false);
                pageList(a, "toPage", aat, c["pages"].size(), false);
                const std::string type = a["type"].get<std::string>();
                // Turns down members that the shared table allows but that do not go with this
                // type of action.
                auto only = [&](std::initializer_list<const char*> names, const char* kind) {
                    for (const char* n : names)
                        if (a.contains(n)) fail(aat, std::string("member \"") + n + "\" belongs to " + kind + " actions only");
                };
                // A page change needs a controller and a page, and both are checked only as
                // strings. Its object may be missing or empty; otherwise it must name a child of
                // this component. The transition checks below do not apply to it.
                if (type == "changePage") {
                    require(a, aat, {"controller", "page"});
                    only({"transition", "playTimes", "delay", "stopOnExit"}, "playTransition");
                    if (auto o = a.find("object"); o != a.end() && !o->get_ref<const std::string&>().empty() &&
                                                   !childNames.count(o->get<std::string>()))
                        fail(aat, "member \"object\" names no child of the component");
                    continue;
                }
                // What is left is playTransition or stopTransition, the other two names in
                // ActionTypes. Both need a transition of this component.
                require(a, aat, {"transition"});
                only({"object", "controller", "page"}, "changePage");
                if (type == "stopTransition") only({"playTimes", "delay", "stopOnExit"}, "playTransition");
                if (!a["transition"].is_string() || !transitionNames.count(a["transition"].get<std::string>()))
                    fail(aat, "member \"transition\" names no transition of the component");
            }
        }
    }

    // required tells a gear, which must list its pages, from an action, which need not. An empty
    // array passes in both cases, and with a page count of 3 the indexes 0 to 2 do.
    void pageList(const json& object, const char* member, const std::string& where, std::size_t pageCount, bool required) const {
        auto it = object.find(member);
        if (it == object.end()) {
            if (required) fail(where, std::string("member \"") + member + "\" is missing");
            return;
        }
        if (!it->is_array() || it->size() > package_limits::Pages) fail(where, std::string("member \"") + member + "\" must be an array of page indexes");
        for (const json& page : *it)
            if (!isInt(page) || page.get<std::int64_t>() < 0 || page.get<std::uint64_t>() >= pageCount)
                fail(where, std::string("member \"") + member + "\" holds an index that is not a page");
    }

    // Groups may belong to groups, but never to themselves through others.
    void checkGroupChains(const json& children, const std::string& where) const {
        // Holds only groups that are inside another group, so a walk ends where find misses, at an
        // outermost group.
        std::map<std::string, std::string> groupOf;
        for (const json& child : children)
            if (child.value("kind", json()) == "group" && child.contains("name") && child.contains("group"))
                groupOf.emplace(child["name"].get<std::string>(), child["group"].get<std::string>());
        // Each chain is walked once: a walk stops at a group an earlier walk passed.
        std::map<std::string, int> walkOf;
        int walk = 0;
        // Starts one numbered walk from each group and marks what it passes. For a in b, b in c
        // and c in b, walk 1 marks a, b and c, comes to b again, finds its own number there and
        // fails.
        for (const auto& start : groupOf) {
            ++walk;
            for (auto at = groupOf.find(start.first); at != groupOf.end(); at = groupOf.find(at->second)) {
                auto [seen, fresh] = walkOf.emplace(at->first, walk);
                if (!fresh) {
                    // A mark from an earlier walk is harmless, as that walk already got to an end.
                    // With a in c, b in c and c in d, walk 1 marks a and c; walk 2 marks b, meets
                    // c with mark 1 and stops.
                    if (seen->second == walk)
                        fail(where, "group " + inQuotes(at->first) + " belongs to itself through other groups");
                    break;
                }
            }
        }
    }

    // The kind is checked first, since it chooses the member tables, and then the parts that all
    // kinds share: group, relations and gears. controllers, groups and childNames describe the
    // whole component, so a child may refer to siblings before or after it.
    void checkChild(const json& child, const std::string& item, std::size_t index,
                    const std::map<std::string, std::size_t>& controllers, const std::set<std::string>& groups,
                    const std::set<std::string>& childNames) const {
        std::string where = item + ": children[" + std::to_string(index) + "]";
        if (!child.is_object()) fail(where, "a child must be an object");
        if (auto n = child.find("name"); n != child.end() && n->is_string()) where += " " + inQuotes(n->get<std::string>());
        auto kindIt = child.find("kind");
        if (kindIt == child.end() || !kindIt->is_string() ||
            std::find(Kinds.begin(), Kinds.end(), kindIt->get_ref<const std::string&>()) == Kinds.end())
            fail(where, "member \"kind\" must be one of " + choicesText(Kinds));
        const std::string& kind = kindIt->get_ref<const std::string&>();
        if (kind == "image") {
            members(child, where, {BaseMembers, ImageMembers});
            require(child, where, {"item"});
            reference(child["item"], where, "item", {PackageItemType::Image});
        } else if (kind == "graph") {
            members(child, where, {BaseMembers, GraphMembers});
            // points is required for polygons only. The list rule has assured 6 or more numbers;
            // an odd count would leave an x without its y.
            if (child.value("shape", "") == "polygon") {
                require(child, where, {"points"});
                if (child["points"].size() % 2 != 0) fail(where, "member \"points\" must hold x, y pairs");
            }
        } else if (kind == "text") {
            members(child, where, {BaseMembers, TextMembers});
        } else if (kind == "richtext") {
            members(child, where, {BaseMembers, RichTextMembers});
        } else if (kind == "input") {
            members(child, where, {BaseMembers, RichTextMembers, InputMembers});
            // The pattern is parsed only to see whether it is valid, and the result is dropped. A
            // std::invalid_argument from the parser becomes a PackageError that names the place in
            // the description.
            if (auto r = child.find("restrict"); r != child.end()) {
                if (!r->is_string()) fail(where, "member \"restrict\" must be a string");
                try {
                    CharClass::Parse(r->get_ref<const std::string&>());
                } catch (const std::invalid_argument& e) {
                    fail(where, std::string("member \"restrict\": ") + e.what());
                }
            }
        } else if (kind == "group") {
            members(child, where, {BaseMembers});
        } else if (kind == "loader") {
            members(child, where, {BaseMembers, LoaderMembers});
        } else if (kind == "loader3d") {
            members(child, where, {BaseMembers, Loader3DMembers});
        } else if (kind == "component") {
            // item is resolved before members runs, because the extension of the component it
            // names decides which extra members this child may have. A "title" is accepted on a
            // child that builds a button and unknown on one that builds a plain component.
            require(child, where, {"item"});
            const ItemInfo& target = reference(child["item"], where, "item", {PackageItemType::Component});
            if (target.extension == "button") members(child, where, {BaseMembers, ComponentMembers, ButtonInstanceMembers});
            else if (target.extension == "progressBar" || target.extension == "slider")
                members(child, where, {BaseMembers, ComponentMembers, ProgressBarInstanceMembers});
            else if (target.extension == "label") members(child, where, {BaseMembers, ComponentMembers, LabelInstanceMembers});
            else if (target.extension == "comboBox") {
                members(child, where, {BaseMembers, ComponentMembers, ComboBoxInstanceMembers});
                const json& entries = array(child, "items", where, ComboBoxItemLimit);
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    if (!entries[i].is_object()) fail(where, "combo box items must be objects");
                    members(entries[i], where + ": items[" + std::to_string(i) + "]", {ComboBoxItemMembers});
                }
            } else members(child, where, {BaseMembers, ComponentMembers});
        } else if (kind == "tree") {
            members(child, where, {BaseMembers, TreeMembers});
        } else if (kind == "movieclip") {
            members(child, where, {BaseMembers, MovieClipMembers});
            require(child, where, {"item"});
            reference(child["item"], where, "item", {PackageItemType::MovieClip});
        } else {
            // Only "list" gets here, as the test against Kinds has refused anything without a
            // branch above.
            members(child, where, {BaseMembers, ListMembers});
            if (auto m = child.find("margin"); m != child.end()) {
                if (!m->is_object()) fail(where, "member \"margin\" must be an object");
                members(*m, where + ": margin", {MarginMembers});
            }
            const json& entries = array(child, "items", where, package_limits::ListItems);
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (!entries[i].is_object()) fail(where, "list items must be objects");
                members(entries[i], where + ": items[" + std::to_string(i) + "]", {ListItemMembers});
            }
        }
        // The group must be a sibling of kind "group" and not the child itself. Longer circles are
        // left to checkGroupChains.
        if (auto g = child.find("group"); g != child.end())
            if (!g->is_string() || !groups.count(g->get<std::string>()) || child.value("name", json()) == *g)
                fail(where, "member \"group\" names no other group of the component");

        const json& relations = array(child, "relations", where, package_limits::Relations);
        for (std::size_t i = 0; i < relations.size(); ++i) {
            const json& r = relations[i];
            const std::string at = where + ": relations[" + std::to_string(i) + "]";
            if (!r.is_object()) fail(at, "a relation must be an object");
            members(r, at, {RelationMembers});
            require(r, at, {"types"});
            // A missing and an empty target are treated alike and are not looked up among the
            // children.
            const std::string target = r.value("target", std::string());
            if (!target.empty() && (!childNames.count(target) || child.value("name", json()) == target))
                fail(at, "member \"target\" names no other child of the component");
            const json& types = array(r, "types", at, RelationNames.size());
            if (types.empty()) fail(at, "member \"types\" lists no relation");
            for (const json& t : types)
                if (!t.is_string() || std::find(RelationNames.begin(), RelationNames.end(), t.get_ref<const std::string&>()) == RelationNames.end())
                    fail(at, "member \"types\" must hold relation names (" + choicesText(RelationNames) + ")");
        }

        const json& gears = array(child, "gears", where, package_limits::Gears);
        // A child may have one gear of each kind; display and display2 count as different kinds.
        std::set<std::string> gearKinds;
        for (std::size_t i = 0; i < gears.size(); ++i) {
            const json& gear = gears[i];
            std::string at = where + ": gears[" + std::to_string(i) + "]";
            if (!gear.is_object()) fail(at, "a gear must be an object");
            members(gear, at, {GearMembers});
            require(gear, at, {"kind", "controller", "pages"});
            // A controller that is no string takes the same way as an unknown name, so both end in
            // the same message.
            auto c = gear["controller"].is_string() ? controllers.find(gear["controller"].get<std::string>()) : controllers.end();
            if (c == controllers.end()) fail(at, "member \"controller\" names no controller of the component");
            pageList(gear, "pages", at, c->second, true);
            const std::string& gearKind = gear["kind"].get_ref<const std::string&>();
            if (!gearKinds.insert(gearKind).second) fail(at, "the child has another " + gearKind + " gear");
            if (gear.contains("condition") && gearKind != "display2") fail(at, "member \"condition\" belongs to display2 gears only");
            const bool tweens = gearKind == "xy" || gearKind == "size" || gearKind == "look" || gearKind == "color";
            // For these kinds the mere presence of a tween member is refused, even "tween" set to
            // false.
            if (!tweens)
                for (const char* m : {"tween", "ease", "duration", "delay"})
                    if (gear.contains(m)) fail(at, "a " + gearKind + " gear does not tween (member \"" + m + "\")");
            // A display gear is complete with its list of pages, so it skips the checks of values
            // below.
            if (gearKind == "display" || gearKind == "display2") {
                if (gear.contains("values") || gear.contains("default")) fail(at, "a display gear has no values");
                continue;
            }
            require(gear, at, {"values"});
            // values runs parallel to the gear's own pages, not to those of the controller: pages
            // [0, 2] of a controller with four pages need two values. pageList has already proved
            // that pages is an array.
            if (!gear["values"].is_array() || gear["values"].size() != gear["pages"].size())
                fail(at, "member \"values\" must hold one value per page");
            for (const json& value : gear["values"]) checkGearValue(value, gearKind, at, "values");
            if (auto d = gear.find("default"); d != gear.end()) checkGearValue(*d, gearKind, at, "default");
        }
    }

    // An entry takes one of three forms: without a type it is a label only, with a duration above
    // 0 it is a tween with start and end, and otherwise it sets a single value. Mixing the forms
    // is refused.
    void checkTransitionItem(const json& entry, const std::string& where, const std::set<std::string>& childNames) const {
        if (!entry.is_object()) fail(where, "a transition item must be an object");
        members(entry, where, {TransitionItemMembers});
        if (auto t = entry.find("target"); t != entry.end())
            if (!t->is_string() || (!t->get_ref<const std::string&>().empty() && !childNames.count(t->get<std::string>())))
                fail(where, "member \"target\" names no child of the component");
        auto type = entry.find("type");
        if (type == entry.end()) {
            if (entry.contains("start") || entry.contains("end") || entry.contains("value") || entry.contains("duration"))
                fail(where, "an item without \"type\" is a label only");
            return;
        }
        const std::string& kind = type->get_ref<const std::string&>();
        // A duration of 0 counts as none, so such an item needs value and may not have start or
        // end.
        const bool tween = entry.value("duration", 0.0) > 0;
        if (tween) {
            // True or false, strings, sound ids and objects have nothing in between for a tween to
            // pass through.
            if (kind == "visible" || kind == "text" || kind == "sound" || kind == "animation")
                fail(where, "a " + kind + " item cannot tween");
            require(entry, where, {"start", "end"});
            if (entry.contains("value")) fail(where, "a tween has \"start\" and \"end\", not \"value\"");
            checkValue(entry["start"], kind, where, "start");
            checkValue(entry["end"], kind, where, "end");
        } else {
            require(entry, where, {"value"});
            if (entry.contains("start") || entry.contains("end")) fail(where, "an item without a duration has \"value\" only");
            checkValue(entry["value"], kind, where, "value");
        }
    }

    // Called for gear kinds that have values. look and animation take an object of optional
    // members. The others are fitted by a row made on the spot, which begins as String and stays
    // so for text and icon.
    void checkGearValue(const json& value, const std::string& kind, const std::string& where, const char* member) const {
        if (kind == "look" || kind == "animation") {
            if (!value.is_object()) fail(where, std::string("member \"") + member + "\" of the " + kind + " gear must hold objects");
            if (kind == "look") members(value, where + ": " + member, {GearLookMembers});
            else members(value, where + ": " + member, {GearAnimationMembers});
            return;
        }
        Member rule{member, Rule::String};
        if (kind == "xy") rule.rule = Rule::Pair;
        else if (kind == "size") rule.rule = Rule::SizePair;
        else if (kind == "color") rule.rule = Rule::Color;
        else if (kind == "fontSize") rule = {member, Rule::Range, {}, 1, 1000};
        if (!fits(value, rule)) {
            std::string what = std::string("member \"") + member + "\" of the " + kind + " gear must hold " + describe(rule.rule);
            // describe cannot know the limits, so the font size range is written out here and has
            // to follow the row above if that changes.
            if (rule.rule == Rule::Range) what += " (1 to 1000)";
            fail(where, what);
        }
    }

    // The counterpart for transition items, used for start, end and value alike. Number is the
    // starting rule and remains for rotation. A sound is given as an item id and has to name a
    // sound item of this package.
    void checkValue(const json& value, const std::string& kind, const std::string& where, const char* member) const {
        Member rule{member, Rule::Number};
        if (kind == "xy" || kind == "scale" || kind == "pivot") rule.rule = Rule::Pair;
        else if (kind == "size") rule.rule = Rule::SizePair;
        else if (kind == "alpha") rule.rule = Rule::Unit;
        else if (kind == "color") rule.rule = Rule::Color;
        else if (kind == "visible") rule.rule = Rule::Bool;
        else if (kind == "text") rule.rule = Rule::String;
        else if (kind == "animation") {
            if (!value.is_object()) fail(where, std::string("member \"") + member + "\" of an animation item must be an object");
            members(value, where + ": " + member, {AnimationValueMembers});
            return;
        } else if (kind == "sound") {
            reference(value, where, member, {PackageItemType::Sound});
            return;
        }
        if (!fits(value, rule)) fail(where, std::string("member \"") + member + "\" of a " + kind + " item must be " + describe(rule.rule));
    }

    // Objects each component builds, nested components counted in full; a component that contains
    // itself (directly or through others) is refused. Kahn's order: no recursion.
    void countObjects() {
        // uses lists what each component builds and how many times; usedBy is the same relation
        // turned round. pending counts the uses that are not settled yet, and a component can be
        // counted once its number gets to 0.
        std::map<std::string, std::vector<std::pair<std::string, std::int64_t>>> uses;  // item -> (used item, times)
        std::map<std::string, int> pending;
        std::map<std::string, std::vector<std::string>> usedBy;
        const std::string urlPrefix = "ui://" + _package + "/";
        // Gives the id of the component that a URL names by package name and item name, or an
        // empty string for anything else, which then adds nothing to the count.
        auto sameItem = [&](const std::string& url) -> std::string {
            // A list's default item in this package, by "ui://<package>/<item name>".
            if (url.rfind(urlPrefix, 0) != 0) return {};
            std::string name = url.substr(urlPrefix.size());
            for (const auto& [id, info] : _items)
                if (info.type == PackageItemType::Component && (*info.desc)["name"] == name) return id;
            return {};
        };
        for (const auto& [id, info] : _items) {
            if (info.type != PackageItemType::Component) continue;
            auto& list = uses[id];
            // Creates the entry with 0, so that a component that uses nothing is there to start
            // the order from.
            pending[id];
            for (const json& child : array(*info.desc, "children", "", package_limits::Children)) {
                std::string used;
                std::int64_t times = 1;
                if (child["kind"] == "component") used = child["item"].get<std::string>();
                if (child["kind"] == "list") {
                    // Entries with a url of their own build that item, the others the default item.
                    times = 0;
                    for (const json& e : array(child, "items", "", package_limits::ListItems)) {
                        auto url = e.find("url");
                        if (url == e.end()) ++times;
                        else if (std::string other = sameItem(url->get<std::string>()); !other.empty())
                            list.emplace_back(other, 1);
                    }
                    used = sameItem(child.value("defaultItem", std::string()));
                }
                // With five entries, two of them with a url, times is 3 for the default item. A
                // list without entries builds none, so times is 0 and no use is recorded; a
                // component may then name itself as the default item without counting as a cycle.
                if (!used.empty() && times > 0) list.emplace_back(used, times);
            }
            for (const auto& [used, times] : list) {
                (void)times;
                // Each row in uses adds one to pending and one entry to usedBy, whatever its
                // times. A component used through two children therefore counts twice in both, and
                // the number comes back to exactly 0.
                ++pending[id];
                usedBy[used].push_back(id);
            }
        }
        std::map<std::string, std::int64_t> total;
        std::map<std::string, int> depth;
        std::vector<std::string> ready;
        for (const auto& [id, n] : pending)
            if (n == 0) ready.push_back(id);
        // A component is taken only after all that it uses, so the totals and depths read here are
        // final. Each id gets into ready once, at the moment its pending number is 0.
        while (!ready.empty()) {
            std::string id = std::move(ready.back());
            ready.pop_back();
            // Starts with 1 for the component itself, adds one for each child and then the full
            // totals of what it uses. With three children, one of them a component whose total is
            // 5, the count is 1 + 3 + 5 = 9.
            std::int64_t count = 1;
            const json& children = array(*_items.at(id).desc, "children", "", package_limits::Children);
            count += static_cast<std::int64_t>(children.size());
            // 1 for a component that uses no other. If A uses B and B uses C, then C has 1, B has
            // 2 and A has 3.
            int nesting = 1;
            for (const auto& [used, times] : uses[id]) {
                count += times * total[used];
                nesting = std::max(nesting, depth[used] + 1);
            }
            if (nesting > package_limits::Nesting)
                fail(itemLabel(*_items.at(id).desc), "components nest more than " + std::to_string(package_limits::Nesting) + " deep");
            depth[id] = nesting;
            // Tested before the total is stored, so a count above the limit is not multiplied
            // further up.
            if (count > package_limits::ObjectsPerItem)
                fail(itemLabel(*_items.at(id).desc), "it would build more than " + std::to_string(package_limits::ObjectsPerItem) + " objects");
            total[id] = count;
            for (const auto& user : usedBy[id])
                if (--pending[user] == 0) ready.push_back(user);
        }
        // Whatever is left uses a cycle; walking used items that are left ends on one.
        for (const auto& [id, n] : pending) {
            // A number above 0 means that some used component was not settled, so there is a
            // further step to take from here. After as many steps as there are components the walk
            // is on the cycle, even if the start only leads into it: with A using B, and B and C
            // using each other, A is left over but the error names B or C.
            if (n == 0) continue;
            std::string at = id;
            for (std::size_t step = 0; step < pending.size(); ++step)
                for (const auto& [used, times] : uses[at])
                    if (pending[used] > 0) {
                        at = used;
                        break;
                    }
            fail(itemLabel(*_items.at(at).desc), "the component contains itself");
        }
    }

    // Not owned: the caller of Run keeps the tree alive and unchanged while the Checker works.
    const json& _root;
    std::string _package;
    // Filled by Run's first loop, keyed by item id, and read by the later checks.
    std::map<std::string, ItemInfo> _items;
};

}  // namespace

// The codes 6 and 8 are gaps, so one range test would not do. Run casts to PackageItemType on the
// strength of this answer.
bool IsPackageItemType(std::int64_t code) { return (code >= 0 && code <= 5) || code == 7 || code == 9; }

// Wording for error messages, such as the type that a wrongly referenced item turned out to have.
// With no default case, compilers that check switches over enums can point out a new type that has
// no name yet.
const char* PackageItemTypeName(PackageItemType type) {
    switch (type) {
        case PackageItemType::Image: return "image";
        case PackageItemType::Component: return "component";
        case PackageItemType::Atlas: return "atlas";
        case PackageItemType::Sound: return "sound";
        case PackageItemType::Misc: return "misc";
        case PackageItemType::MovieClip: return "movieclip";
        case PackageItemType::Skeleton: return "skeleton";
        case PackageItemType::Font: return "font";
    }
    return "unknown";
}

// The size is tested before parsing, so an oversized input costs no parsing work. Errors of the
// JSON parser and of the Checker both leave as PackageError, and a caller gets either a checked
// tree or an exception.
nlohmann::json ParseDescription(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > package_limits::DescriptionBytes)
        throw PackageError("UI package description larger than " + std::to_string(package_limits::DescriptionBytes) + " bytes");
    json root;
    try {
        // ::json is the parser's namespace, while json without the colons is this file's alias for
        // nlohmann::json.
        root = ::json::ParseText(bytes);
    } catch (const ::json::Error& e) {
        throw PackageError(std::string("UI package description is not valid JSON: ") + e.what());
    }
    // The Checker lives only for this statement, so none of its pointers into root are left when
    // root is returned.
    Checker(root).Run();
    return root;
}

}  // namespace ui

/*
 * Builds text from arguments and composite patterns such as "{0,6:F2}". appendComposite splits a
 * pattern into literal text and items, and AppendFormatted handles each item by its argument's
 * type. Where a number needs rounding or layout, it becomes decimal digits with a scale (Digits),
 * which a standard specifier or a custom pattern then rounds and prints without further binary
 * arithmetic. The StringHelper functions that build text share one static builder: they clear it,
 * fill it and return a copy. No lock guards it, so calls must not overlap between threads.
 */
#include "services/string_helper.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "host/core/tovik_exception.h"

namespace Tovik {

namespace {

constexpr int MaxPrecision = 99;
// The two limits keep the running value in readNumber far from overflow; MaxAlignment also bounds
// the padding one item can add.
constexpr long MaxIndex = 999'999;
constexpr long MaxAlignment = 1'000'000;
// Custom patterns see doubles with 15 significant digits and floats with 7, so binary noise stays out.
constexpr int DoubleDigits = 15;
constexpr int FloatDigits = 7;

[[noreturn]] void bad(std::string message) { throw FormatException(std::move(message)); }

// These helpers compare plain ASCII ranges, so the result does not depend on the locale and bytes
// of multi-byte UTF-8 characters never match.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// value = 0.d[0]d[1]...d[count-1] x 10^scale, without trailing zeros; zero has no digits.
struct Digits {
    // Left uninitialized: only the first `count` entries hold digits, so reads beyond them must go
    // through at().
    std::array<char, 800> d;  // a double's exact expansion has at most 767 significant digits
    int count = 0;
    int scale = 0;
    bool negative = false;

    // Positions outside the stored digits read as '0' on both sides, which lets the layout code
    // print leading and trailing zeros without bounds checks of its own.
    char at(int index) const { return index >= 0 && index < count ? d[index] : '0'; }
    void trim() {
        while (count > 0 && d[count - 1] == '0') --count;
        // Zero gets one canonical form, no digits and scale 0, which the rounding and sign code
        // relies on.
        if (count == 0) scale = 0;
    }
};

void fromInteger(Digits& n, bool negative, std::uint64_t magnitude) {
    auto [end, ec] = std::to_chars(n.d.data(), n.d.data() + n.d.size(), magnitude);
    n.count = static_cast<int>(end - n.d.data());
    // The point sits after the last digit, so 1200 starts as "1200" with scale 4 and trims to
    // "12", still with scale 4.
    n.scale = n.count;
    n.negative = negative;
    if (magnitude == 0) n.count = 0;
    n.trim();
}

// Shortest round-trip digits, or the exact decimal value of the binary number.
void fromFloating(Digits& n, double value, bool isFloat, bool shortest) {
    // Large enough for the longest output requested below: a sign, 768 digits, the point and an
    // exponent such as e-308.
    char buf[840];
    char* end = buf + sizeof buf;
    std::to_chars_result r;
    // Narrowing back to float makes to_chars look for the shortest float digits, so 0.1f gives "1"
    // and not the longer digits of its widened double.
    if (shortest && isFloat) r = std::to_chars(buf, end, static_cast<float>(value), std::chars_format::scientific);
    else if (shortest) r = std::to_chars(buf, end, value, std::chars_format::scientific);
    else r = std::to_chars(buf, end, value, std::chars_format::scientific, 767);
    const char* p = buf;
    n.negative = std::signbit(value);
    if (*p == '-') ++p;
    n.count = 0;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (isDigit(*p)) n.d[n.count++] = *p;
    int exponent = 0;
    // from_chars does not accept a leading '+', so it is stepped over; a '-' is left for it to
    // read.
    if (p < r.ptr) std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exponent);
    // Scientific output has one digit before the point and Digits has none, hence the extra one:
    // 1234.5 prints as 1.2345e+03 and becomes "12345" with scale 4.
    n.scale = exponent + 1;
    int lead = 0;
    while (lead < n.count && n.d[lead] == '0') ++lead;  // only zero itself has a leading zero
    if (lead == n.count) n.count = 0;
    n.trim();
}

// Keeps `pos` digits, rounding half away from zero.
void round(Digits& n, int pos) {
    // A negative `pos` means the rounding place lies left of the first digit by more than one
    // position. The loop then stops at 0, the test below fails and the number becomes zero, as for
    // 0.0009 with two decimals (scale -3, pos -1).
    int i = 0;
    while (i < pos && i < n.count) ++i;
    // Trailing nines are dropped and the digit before them is raised. 0.996 kept to 2 digits loses
    // both nines, so the other branch makes it "1" with scale 1, which is 1.00.
    if (i == pos && i < n.count && n.d[i] >= '5') {
        while (i > 0 && n.d[i - 1] == '9') --i;
        if (i > 0) {
            ++n.d[i - 1];
        } else {
            ++n.scale;
            n.d[0] = '1';
            i = 1;
        }
    }
    n.count = i;
    n.trim();
}

void appendSign(std::string& out, const Digits& n) {
    // Depends on rounding having been done already: -0.001 with F2 has no digits left by now and
    // prints as 0.00.
    if (n.negative && n.count > 0) out += '-';  // no "-0"
}

void appendExponent(std::string& out, int exponent, char expChar, int minDigits, bool alwaysSign) {
    out += expChar;
    if (exponent < 0) out += '-';
    else if (alwaysSign) out += '+';
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

void appendFixed(std::string& out, const Digits& n, int decimals, bool group) {
    if (n.scale > 0) {
        for (int k = 0; k < n.scale; ++k) {
            out += n.at(k);
            // Counts the integer digits still to come; a comma belongs wherever that count is a
            // multiple of three, so 1234567 gets its first comma with 6 left.
            int left = n.scale - 1 - k;
            if (group && left > 0 && left % 3 == 0) out += ',';
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        // With a negative scale the first indexes are negative and read as '0': 0.05 is "5" with
        // scale -1, so two decimals print '0' and then '5'.
        for (int j = 0; j < decimals; ++j) out += n.at(n.scale + j);
    }
}

void appendScientific(std::string& out, const Digits& n, int decimals, char expChar) {
    out += n.at(0);
    if (decimals > 0) {
        out += '.';
        for (int j = 1; j <= decimals; ++j) out += n.at(j);
    }
    // Zero has scale 0, which would give exponent -1, so it is printed with exponent 0 explicitly.
    appendExponent(out, n.count > 0 ? n.scale - 1 : 0, expChar, 3, true);
}

// Fixed notation unless the exponent is beyond `maxDigits` or below -5.
void appendGeneral(std::string& out, const Digits& n, int maxDigits, char expChar) {
    int digPos = n.scale;
    // 0.0001 has scale -3 and stays fixed, while 0.00001 has scale -4 and becomes 1E-05.
    bool scientific = digPos > maxDigits || digPos < -3;
    if (scientific) digPos = 1;
    int i = 0;
    if (digPos > 0) {
        for (int k = 0; k < digPos; ++k) out += i < n.count ? n.d[i++] : '0';
    } else {
        out += '0';
    }
    // The point appears only when digits remain or zeros must precede them, so whole numbers and
    // zero end without one.
    if (i < n.count || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        while (i < n.count) out += n.d[i++];
    }
    if (scientific) appendExponent(out, n.scale - 1, expChar, 2, true);
}

struct Spec {
    char letter = 'G';
    // -1 means that no precision was written, which is different from an explicit 0.
    int precision = -1;
    bool standard = true;
};

// A letter with up to two digits is a standard format; anything else is a custom pattern.
Spec parseSpec(std::string_view format) {
    Spec spec;
    if (format.empty()) return spec;
    // "F2" passes this test, while "0.00" and "#,##0" do not start with a letter and "E+00" has a
    // character that is no digit, so all three are custom patterns.
    if (!isLetter(format[0]) || !std::all_of(format.begin() + 1, format.end(), isDigit)) {
        spec.standard = false;
        return spec;
    }
    spec.letter = format[0];
    if (format.size() > 1) {
        if (format.size() > 3) bad("precision of format \"" + std::string(format) + "\" is above 99");
        std::from_chars(format.data() + 1, format.data() + format.size(), spec.precision);
    }
    return spec;
}

int orDefault(int precision, int fallback) { return precision < 0 ? fallback : precision; }

// F, N, E, P and G over decimal digits; `shortDigits` is the G width when no precision is given.
void formatStandard(std::string& out, Digits& n, const Spec& spec, int shortDigits) {
    char lowerExp = spec.letter >= 'a' ? 'e' : 'E';
    switch (upper(spec.letter)) {
        case 'F':
        case 'N': {
            int p = orDefault(spec.precision, 2);
            // The digits kept are those before the point plus `p` decimals. Rounding must come
            // before the sign and the layout, because a carry can change the scale and a small
            // value can become zero.
            round(n, n.scale + p);
            appendSign(out, n);
            appendFixed(out, n, p, upper(spec.letter) == 'N');
            return;
        }
        case 'E': {
            int p = orDefault(spec.precision, 6);
            // One digit stands before the point, so `p` decimals need p + 1 digits in total.
            round(n, p + 1);
            appendSign(out, n);
            appendScientific(out, n, p, lowerExp);
            return;
        }
        case 'P': {
            int p = orDefault(spec.precision, 2);
            // Adding 2 to the scale multiplies by 100 without touching the digits: 0.125 goes from
            // scale 0 to 2 and prints as 12.50 %. Zero must keep scale 0.
            if (n.count > 0) n.scale += 2;
            round(n, n.scale + p);
            appendSign(out, n);
            appendFixed(out, n, p, true);
            out += " %";
            return;
        }
        case 'G':
        case 'R': {
            // Without a precision no digit is dropped here; the width only decides where
            // scientific notation starts. R ignores a written precision, and G0 acts like plain G.
            int maxDigits = std::max(n.count, shortDigits);
            if (upper(spec.letter) == 'G' && spec.precision > 0) {
                maxDigits = spec.precision;
                round(n, maxDigits);
            }
            appendSign(out, n);
            appendGeneral(out, n, maxDigits, lowerExp);
            return;
        }
    }
    bad(std::string("format specifier '") + spec.letter + "' is not valid for a number");
}

// --- custom patterns -------------------------------------------------------------------------

// Length of the exponent part at `pattern[i]` ("E0", "e+00", "E-0"), 0 when there is none.
std::size_t exponentLength(std::string_view pattern, std::size_t i) {
    std::size_t j = i + 1;
    if (j < pattern.size() && (pattern[j] == '+' || pattern[j] == '-')) ++j;
    std::size_t zeros = j;
    while (zeros < pattern.size() && pattern[zeros] == '0') ++zeros;
    // At least one '0' is required; otherwise the 'E' is ordinary text and is copied as it stands.
    return zeros > j ? zeros - i : 0;
}

// Length of a quoted literal or escape at `pattern[i]`, 0 for other characters.
std::size_t literalLength(std::string_view pattern, std::size_t i) {
    char c = pattern[i];
    if (c == '\\') return i + 1 < pattern.size() ? 2 : 1;
    if (c == '\'' || c == '"') {
        std::size_t close = pattern.find(c, i + 1);
        // A quote that is never closed takes the rest of the pattern as its literal.
        return (close == std::string_view::npos ? pattern.size() : close + 1) - i;
    }
    return 0;
}

void appendLiteral(std::string& out, std::string_view literal) {
    // Two characters are cut from a closed literal and one from an unclosed one. The size check
    // keeps a lone quote from counting as its own closing quote.
    if (literal[0] == '\\') out += literal.substr(1);
    else out += literal.substr(1, literal.size() - (literal.size() > 1 && literal.back() == literal[0] ? 2 : 1));
}

struct Pattern {
    int intPlaces = 0, fracPlaces = 0;
    // Placeholder positions counted from the left of their part; -1 means there is no '0', so no
    // digits are forced there.
    int firstIntZero = -1, lastFracZero = -1;
    bool grouping = false;
    // Each scaling comma divides by 1000 and each '%' multiplies by 100.
    int scaleCommas = 0, percent = 0;
    bool scientific = false;
};

// Collects the facts about a whole section before anything is printed, since a late '%', comma or
// exponent changes the value of the first digit. It must step over literals and exponents just as
// formatSection does, or the placeholder counts would disagree.
Pattern scanPattern(std::string_view pattern) {
    Pattern p;
    bool seenPoint = false;
    int pendingCommas = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (std::size_t lit = literalLength(pattern, i)) {
            i += lit - 1;
        } else if (c == '0' || c == '#') {
            if (seenPoint) {
                if (c == '0') p.lastFracZero = p.fracPlaces;
                ++p.fracPlaces;
            } else {
                // What a comma means depends on what follows it. Another integer placeholder makes
                // it grouping, as in "#,##0"; the point or the end of the pattern makes it
                // scaling, as in "0,,", which divides by a million.
                if (pendingCommas > 0) p.grouping = true;
                pendingCommas = 0;
                if (c == '0' && p.firstIntZero < 0) p.firstIntZero = p.intPlaces;
                ++p.intPlaces;
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            p.scaleCommas += pendingCommas;
            pendingCommas = 0;
        } else if (c == ',' && !seenPoint && p.intPlaces > 0) {
            ++pendingCommas;
        } else if (c == '%') {
            ++p.percent;
        } else if ((c == 'E' || c == 'e') && !p.scientific) {
            if (std::size_t len = exponentLength(pattern, i)) {
                p.scientific = true;
                i += len - 1;
            }
        }
    }
    if (!seenPoint) p.scaleCommas += pendingCommas;
    return p;
}

// Formats with one section; returns whether the number rounded to zero.
bool formatSection(std::string& out, Digits n, std::string_view pattern, bool withSign) {
    // `n` is a copy, because scaling and rounding change it while formatCustom still needs the
    // original value. For example, 1234567 with "0,.0" goes from scale 7 to 4, is rounded to
    // "12346" and prints 1234.6.
    Pattern p = scanPattern(pattern);
    if (n.count > 0) n.scale += 2 * p.percent - 3 * p.scaleCommas;
    int exponent = 0;
    if (p.scientific) {
        // Rounding precedes the exponent because a carry moves the scale: 9.996 with "0.00E+00"
        // becomes "1" with scale 2, so the exponent is 1 and the result 1.00E+01. At least one
        // digit is kept even when there are no placeholders.
        round(n, std::max(p.intPlaces + p.fracPlaces, 1));
        if (n.count > 0) {
            exponent = n.scale - p.intPlaces;
            n.scale = p.intPlaces;
        }
    } else {
        round(n, n.scale + p.fracPlaces);
    }
    int intDigits = std::max(n.scale, 0);
    // Everything from the first '0' to the point is printed, including any '#' in between: "#00"
    // forces two digits, so 5 prints as 05.
    int minInt = p.firstIntZero < 0 ? 0 : p.intPlaces - p.firstIntZero;
    int printed = std::max(intDigits, minInt);
    // Decimals up to the last '0' are forced, and further ones appear only while digits remain.
    // With "0.0##", 2 prints as 2.0 and 1.25 as 1.25.
    int fracNeeded = std::max(p.lastFracZero + 1, std::min(p.fracPlaces, std::max(n.count - n.scale, 0)));
    // Integer digits are addressed from the point leftwards, so grouping is a simple test for
    // multiples of three. Places beyond the number give a negative index and print as '0'.
    auto emitInt = [&](int fromRight) {
        out += n.at(intDigits - 1 - fromRight);
        if (p.grouping && fromRight > 0 && fromRight % 3 == 0) out += ',';
    };

    if (withSign) appendSign(out, n);
    int k = 0, j = 0;
    bool seenPoint = false, exponentDone = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (std::size_t lit = literalLength(pattern, i)) {
            appendLiteral(out, pattern.substr(i, lit));
            i += lit - 1;
        } else if (c == '0' || c == '#') {
            if (seenPoint) {
                if (j++ < fracNeeded) out += n.at(n.scale + j - 1);
            } else {
                // Maps this placeholder to its distance from the point. The first one also prints
                // the digits that have no placeholder, so 1234 with "0" is not cut to 4.
                int fromRight = p.intPlaces - 1 - k++;
                if (k == 1)
                    for (int q = printed - 1; q > fromRight; --q) emitInt(q);  // digits beyond the placeholders
                // A '#' left of the number's first digit has no place to fill and prints nothing.
                if (fromRight < printed) emitInt(fromRight);
            }
        } else if (c == '.') {
            if (!seenPoint) {
                seenPoint = true;
                // A pattern such as ".00" has no integer placeholder to trigger the digits, so
                // they are written just before the point: 12.5 gives 12.50.
                if (p.intPlaces == 0)
                    for (int q = printed - 1; q >= 0; --q) emitInt(q);
                // The point is left out when no decimals follow, so 3 with "0.##" prints as 3.
                if (fracNeeded > 0) out += '.';
            }
        } else if (c == ',') {
            // grouping or scaling, already applied
        } else if ((c == 'E' || c == 'e') && p.scientific && !exponentDone && exponentLength(pattern, i)) {
            std::size_t len = exponentLength(pattern, i);
            bool plus = pattern[i + 1] == '+';
            // The length without the letter and the optional sign is the minimum number of
            // exponent digits.
            int zeros = static_cast<int>(len) - 1 - (pattern[i + 1] == '+' || pattern[i + 1] == '-');
            appendExponent(out, exponent, c, zeros, plus);
            exponentDone = true;
            i += len - 1;
        } else {
            out += c;
        }
    }
    return n.count == 0;
}

// Up to three sections: positive; negative (written without a sign); zero.
void formatCustom(std::string& out, const Digits& n, std::string_view pattern) {
    std::array<std::string_view, 3> sections;
    int count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Literals are skipped whole, so a ';' inside quotes or after a backslash does not split.
        // Once two sections are stored, a further ';' stays part of the third.
        if (std::size_t lit = literalLength(pattern, i)) i += lit - 1;
        else if (pattern[i] == ';' && count < 2) {
            sections[count++] = pattern.substr(start, i - start);
            start = i + 1;
        }
    }
    sections[count++] = pattern.substr(start);

    // An empty negative section falls back to the first one, which then writes the minus sign
    // itself.
    bool useNegative = n.negative && count >= 2 && !sections[1].empty();
    std::size_t mark = out.size();
    bool zero = formatSection(out, n, sections[useNegative ? 1 : 0], !useNegative);
    if (zero && count == 3 && !sections[2].empty()) {
        // Whether the value is zero is known only after rounding, so the text already written is
        // cut back to `mark` and replaced. With "0.00;-0.00;none", 0.001 first prints 0.00 and
        // ends as "none".
        out.resize(mark);
        Digits none;
        formatSection(out, none, sections[2], false);
    }
}

// --- arguments -------------------------------------------------------------------------------

void formatInteger(std::string& out, const FormatArg& arg, std::string_view format) {
    bool isSigned = arg.GetType() == FormatArg::Type::Signed;
    bool negative = isSigned && arg.Signed() < 0;
    // Negating in unsigned arithmetic is well defined even for the smallest 64-bit value, whose
    // magnitude does not fit the signed type.
    std::uint64_t magnitude = !isSigned ? arg.Unsigned()
                              : negative ? std::uint64_t{0} - static_cast<std::uint64_t>(arg.Signed())
                                         : static_cast<std::uint64_t>(arg.Signed());
    Spec spec = parseSpec(format);
    Digits n;
    fromInteger(n, negative, magnitude);
    if (!spec.standard) return formatCustom(out, n, format);

    char buf[24];
    switch (upper(spec.letter)) {
        case 'G':
            // A precision on G asks for significant digits, so 1234 with G2 becomes 1.2E+03.
            // Without one, G prints the plain digits just as D does.
            if (spec.precision > 0) return formatStandard(out, n, spec, 0);
            [[fallthrough]];
        case 'D': {
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude);
            if (negative) out += '-';
            out.append(std::max(0, spec.precision - static_cast<int>(end - buf)), '0');
            out.append(buf, end);
            return;
        }
        case 'X': {
            std::uint64_t bits = isSigned ? static_cast<std::uint64_t>(arg.Signed()) : magnitude;
            // Drops the sign-extension bits above the argument's own width, so -1 held in 4 bytes
            // prints as FFFFFFFF. Eight bytes are excluded because shifting a 64-bit value by 64
            // is undefined.
            if (arg.Bytes() < 8) bits &= (std::uint64_t{1} << (8 * arg.Bytes())) - 1;
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, bits, 16);
            if (spec.letter == 'X') std::transform(buf, end, buf, upper);
            out.append(std::max(0, spec.precision - static_cast<int>(end - buf)), '0');
            out.append(buf, end);
            return;
        }
        case 'E':
        case 'F':
        case 'N':
        case 'P': return formatStandard(out, n, spec, 0);
    }
    bad(std::string("format specifier '") + spec.letter + "' is not valid for an integer");
}

void formatFloating(std::string& out, const FormatArg& arg, std::string_view format) {
    bool isFloat = arg.GetType() == FormatArg::Type::Float;
    double value = isFloat ? static_cast<double>(arg.Float()) : arg.Double();
    Spec spec = parseSpec(format);
    char letter = upper(spec.letter);
    // Checked before the NaN and infinity cases, so a wrong specifier raises whatever the value
    // is.
    if (spec.standard && std::string_view("EFGNPR").find(letter) == std::string_view::npos)
        bad(std::string("format specifier '") + spec.letter + "' is not valid for a floating-point number");
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    // Other formats round the exact binary value: 2.675 is stored slightly below that, so F2 gives
    // 2.67.
    bool shortest = spec.standard && (letter == 'R' || (letter == 'G' && spec.precision <= 0));
    Digits n;
    fromFloating(n, value, isFloat, shortest);
    int digits = isFloat ? FloatDigits : DoubleDigits;
    if (spec.standard) return formatStandard(out, n, spec, digits);
    // This first rounding removes the binary noise before the pattern rounds again: 2.675 becomes
    // exactly "2675", so "0.00" gives 2.68 where F2 gives 2.67.
    round(n, digits);
    formatCustom(out, n, format);
}

std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so leaving them out counts code
        // points and alignment is not thrown off by accented or other non-ASCII text.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Reads digits at `format[i]`; none is an error.
long readNumber(std::string_view format, std::size_t& i, long limit, const char* what) {
    if (i >= format.size() || !isDigit(format[i])) bad(std::string("format item needs ") + what + " at position " + std::to_string(i));
    long value = 0;
    for (; i < format.size() && isDigit(format[i]); ++i) {
        value = value * 10 + (format[i] - '0');
        // Testing after each digit keeps `value` small however many digits the format holds. On
        // return `i` stands on the first character after the number.
        if (value > limit) bad(std::string("format item ") + what + " is above " + std::to_string(limit));
    }
    return value;
}

void skipSpaces(std::string_view format, std::size_t& i) {
    while (i < format.size() && format[i] == ' ') ++i;
}

}  // namespace

void AppendFormatted(std::string& out, const FormatArg& arg, std::string_view format) {
    switch (arg.GetType()) {
        // Null adds no text, though an aligned item is still padded to its width. Booleans and
        // text ignore the format part.
        case FormatArg::Type::Null: return;
        case FormatArg::Type::Bool: out += arg.Bool() ? "true" : "false"; return;
        case FormatArg::Type::Text: out += arg.Text(); return;
        case FormatArg::Type::Signed:
        case FormatArg::Type::Unsigned: return formatInteger(out, arg, format);
        case FormatArg::Type::Float:
        case FormatArg::Type::Double: return formatFloating(out, arg, format);
    }
}

namespace {
// `arg(k)` gives argument k of `count`; the fixed-count overloads avoid copying their arguments.
template <class Arg>
void appendComposite(std::string& out, std::string_view format, std::size_t count, Arg arg) {
    std::size_t i = 0;
    std::string itemFormat;
    while (i < format.size()) {
        std::size_t brace = format.find_first_of("{}", i);
        // With no brace left the length is huge and substr clips it to the rest of the format,
        // which is why the append can come before the npos test.
        out.append(format.substr(i, brace - i));
        if (brace == std::string_view::npos) return;
        i = brace;
        bool doubled = i + 1 < format.size() && format[i + 1] == format[i];
        if (format[i] == '}') {
            if (!doubled) bad("unmatched '}' at position " + std::to_string(i));
            out += '}';
            i += 2;
            continue;
        }
        if (doubled) {
            out += '{';
            i += 2;
            continue;
        }
        std::size_t itemStart = i++;
        long index = readNumber(format, i, MaxIndex, "an argument index");
        skipSpaces(format, i);
        long alignment = 0;
        if (i < format.size() && format[i] == ',') {
            ++i;
            skipSpaces(format, i);
            bool left = i < format.size() && format[i] == '-';
            if (left) ++i;
            alignment = readNumber(format, i, MaxAlignment, "an alignment");
            if (left) alignment = -alignment;
            skipSpaces(format, i);
        }
        itemFormat.clear();
        if (i < format.size() && format[i] == ':') {
            // Braces inside the format part are doubled.
            for (++i; i < format.size(); ++i) {
                char c = format[i];
                if (c == '}' || c == '{') {
                    // Pairs are matched from the left, so in "{0:F2}}}" the first two closing
                    // braces add one '}' to the format and the third closes the item.
                    if (i + 1 < format.size() && format[i + 1] == c) ++i;
                    else if (c == '}') break;
                    else bad("unescaped '{' in the format of the item at position " + std::to_string(itemStart));
                }
                itemFormat += c;
            }
        }
        if (i >= format.size() || format[i] != '}')
            bad("format item at position " + std::to_string(itemStart) + " is not closed");
        ++i;
        // Must come before arg(), which indexes the arguments without a check of its own.
        if (index >= static_cast<long>(count))
            bad("format item {" + std::to_string(index) + "} has no argument (" + std::to_string(count) + " given)");

        // Marks where this item's text begins, so that width and padding concern only this item:
        // 3.14159 with "{0,6:F2}" writes the 4 characters of 3.14 and then gets 2 spaces in front.
        std::size_t mark = out.size();
        AppendFormatted(out, arg(static_cast<std::size_t>(index)), itemFormat);
        std::size_t width = characters(std::string_view(out).substr(mark));
        std::size_t wanted = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        if (width < wanted) {
            // A positive alignment pads on the left and a negative one on the right; text already
            // wider than asked is never cut.
            if (alignment > 0) out.insert(mark, wanted - width, ' ');
            else out.append(wanted - width, ' ');
        }
    }
}
}  // namespace

// Adds to `out` without clearing it. When the format raises, text written before the bad item
// stays in `out`.
void AppendComposite(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    appendComposite(out, format, args.size(), [&](std::size_t k) -> const FormatArg& { return args[k]; });
}

// Created on first use and then kept for the life of the program, so later calls reuse its
// storage. The reference must not reach callers, as the next call overwrites the text.
std::string& StringHelper::cachedStringBuilder() {
    static std::string _cachedStringBuilder = [] {
        std::string builder;
        builder.reserve(1024);
        return builder;
    }();
    return _cachedStringBuilder;
}

std::size_t StringHelper::BuilderCapacity() { return cachedStringBuilder().capacity(); }

std::string StringHelper::Format(std::string_view format, std::span<const FormatArg> args) {
    std::string& builder = cachedStringBuilder();
    // Clearing at the start, not at the end, also discards partial text left by an earlier call
    // that raised.
    builder.clear();
    AppendComposite(builder, format, args);
    // Returns a copy, since `builder` is a reference; the shared buffer keeps its storage for the
    // next call.
    return builder;
}

std::string StringHelper::Format(std::string_view format, const FormatArg& arg0) {
    return Format(format, std::span<const FormatArg>(&arg0, 1));
}

std::string StringHelper::Format(std::string_view format, const FormatArg& arg0, const FormatArg& arg1) {
    // Pointers to the caller's arguments avoid copying them into an array; they are used only
    // until formatArgs returns.
    const FormatArg* args[] = {&arg0, &arg1};
    return formatArgs(format, args);
}

std::string StringHelper::Format(std::string_view format, const FormatArg& arg0, const FormatArg& arg1,
                                 const FormatArg& arg2) {
    const FormatArg* args[] = {&arg0, &arg1, &arg2};
    return formatArgs(format, args);
}

std::string StringHelper::formatArgs(std::string_view format, std::span<const FormatArg* const> args) {
    std::string& builder = cachedStringBuilder();
    builder.clear();
    appendComposite(builder, format, args.size(), [&](std::size_t k) -> const FormatArg& { return *args[k]; });
    return builder;
}

std::string StringHelper::Append(const FormatArg& value0) { return Append(value0, nullptr, nullptr); }

std::string StringHelper::Append(const FormatArg& value0, const FormatArg& value1) {
    return Append(value0, value1, nullptr);
}

std::string StringHelper::Append(const FormatArg& value0, const FormatArg& value1, const FormatArg& value2) {
    std::string& builder = cachedStringBuilder();
    builder.clear();
    // The empty format gives numbers their default G form.
    for (const FormatArg* value : {&value0, &value1, &value2}) AppendFormatted(builder, *value, {});
    return builder;
}

std::string StringHelper::GetFullName(const TypeDescription* type, std::string_view name) {
    // Tested before the builder is touched. An empty `name`, in contrast, is allowed and yields
    // the type's full name without a trailing dot.
    if (!type) throw TovikException("type为空");
    std::string& builder = cachedStringBuilder();
    builder.clear();
    builder += type->FullName();
    if (!name.empty()) {
        builder += '.';
        builder += name;
    }
    return builder;
}

}  // namespace Tovik

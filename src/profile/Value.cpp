/*
 * Gives stored texts and numbers one set of rules for conversion, equality and order. Everything
 * numeric goes through number, which reads a text with parseNumber, so a text and a number meet as
 * doubles. The order tests all rest on compare, whose empty result means that the two sides have
 * no order, and each test then answers false. In the other direction, asText and formatNumber make
 * the text that is shown.
 */
#include "profile/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tenring {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Accepts [sign] digits [. digits] [e [sign] digits], with at least one digit before the
// exponent; no hex, no "inf" or "nan".
bool isDecimal(std::string_view s) {
    // Digits are counted on both sides of the point together, so "5." and ".5" pass while "." and
    // "e5" do not. An exponent needs digits of its own: "1e" is refused.
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

}  // namespace

std::optional<double> Value::parseNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // This test has to come before from_chars, which would take "inf" and "nan" as numbers. It
    // also refuses an empty text, so front() below has a character to read.
    if (!isDecimal(text)) return std::nullopt;
    // from_chars takes no leading plus.
    if (text.front() == '+') text.remove_prefix(1);
    double out = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: read it as infinity or zero, as decimal readers do.
        bool negative = text.front() == '-';
        size_t e = text.find_first_of("eE");
        bool hugeExponent = e != std::string_view::npos && text[e + 1] != '-';
        double magnitude = hugeExponent ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -magnitude : magnitude;
    }
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return out;
}

std::string Value::formatNumber(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    if (number == 0) return "0";  // also for -0
    char buf[400];
    std::to_chars_result r;
    // Whole numbers are written in fixed form because the shortest form would turn 1000000 into
    // "1e+06". From 1e21 on, and for fractions, the shortest text that reads back as the same
    // double is used.
    if (number == std::trunc(number) && std::fabs(number) < 1e21)
        r = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::fixed, 0);
    else
        r = std::to_chars(buf, buf + sizeof buf, number);
    return std::string(buf, r.ptr);
}

std::optional<double> Value::number() const {
    if (const double* d = std::get_if<double>(&v_)) return *d;
    if (const std::string* s = std::get_if<std::string>(&v_)) return parseNumber(*s);
    return std::nullopt;
}

double Value::asNumber() const {
    return number().value_or(std::numeric_limits<double>::quiet_NaN());
}

std::string Value::asText() const {
    if (const std::string* s = std::get_if<std::string>(&v_)) return *s;
    if (const double* d = std::get_if<double>(&v_)) return formatNumber(*d);
    return "";
}

bool Value::isSet() const {
    if (isAbsent()) return false;
    // The text "0" counts as set, just as the number 0 does.
    if (const std::string* s = std::get_if<std::string>(&v_)) return !s->empty();
    return true;
}

bool Value::equals(const Value& other) const {
    if (isAbsent() || other.isAbsent()) return isAbsent() && other.isAbsent();
    // Two texts are never read as numbers here: "50" and "50.0" differ, though each equals the
    // number 50.
    if (isText() && other.isText())
        return std::get<std::string>(v_) == std::get<std::string>(other.v_);
    auto a = number();
    auto b = other.number();
    return a && b && *a == *b;
}

std::optional<int> Value::compare(const Value& other) const {
    if (isAbsent() || other.isAbsent()) return std::nullopt;
    // Two texts are ordered as texts, so "10" comes before "9", while "10" against the number 9 is
    // greater.
    if (isText() && other.isText()) {
        // Character codes as unsigned bytes, so the order does not depend on char's signedness.
        const auto& a = std::get<std::string>(v_);
        const auto& b = std::get<std::string>(other.v_);
        int c = std::char_traits<char>::compare(a.data(), b.data(), std::min(a.size(), b.size()));
        // When one text begins the other, the shorter comes first: "ab" before "abc".
        if (c == 0) return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
        return c < 0 ? -1 : 1;
    }
    auto a = number();
    auto b = other.number();
    // NaN has to be caught here, since the last line would otherwise report it as equal to any
    // number.
    if (!a || !b || std::isnan(*a) || std::isnan(*b)) return std::nullopt;
    return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

bool Value::less(const Value& other) const {
    auto c = compare(other);
    return c && *c < 0;
}

bool Value::atMost(const Value& other) const {
    auto c = compare(other);
    // This cannot be written as "not greater": with an absent side or a text that is no number,
    // both tests must be false.
    return c && *c <= 0;
}

}  // namespace tenring

// What the C++ library of Debian's Emscripten lacks of what the game uses, included first into
// every C++ file of the browser's build. Each piece stands only where the library lacks it.
#pragma once
#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

// Decimal reading and writing of doubles (the library has them for integers only): strtod and
// snprintf, with the shortest text that reads back the same number, as the standard's are.
#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    const string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double v = strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = v;
    return {stop, errc()};
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format,
                                int precision) {
    const int n = snprintf(nullptr, 0, "%.*f", precision, value);
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    string out(size_t(n) + 1, '\0');
    snprintf(out.data(), out.size(), "%.*f", precision, value);
    memcpy(first, out.data(), size_t(n));
    return {first + n, errc()};
}

inline to_chars_result to_chars(char* first, char* last, double value) {
    string sign = value < 0 ? "-" : "";
    if (value < 0) value = -value;
    char sci[64];
    if (value == 0) {
        snprintf(sci, sizeof sci, "0e+00");
    } else {
        for (int p = 0; p < 17; ++p) {
            snprintf(sci, sizeof sci, "%.*e", p, value);
            if (strtod(sci, nullptr) == value) break;
        }
    }
    // sci is d[.ddd]e±XX: the digits and the exponent.
    string s = sci;
    const size_t e = s.find('e');
    string digits = s.substr(0, e);
    if (digits.size() > 1) digits.erase(1, 1);
    const int exponent = atoi(s.c_str() + e + 1);
    const int n = int(digits.size());
    string fixed;
    if (exponent >= n - 1)
        fixed = digits + string(size_t(exponent - n + 1), '0');
    else if (exponent >= 0)
        fixed = digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
    else
        fixed = "0." + string(size_t(-exponent - 1), '0') + digits;
    char expText[16];
    snprintf(expText, sizeof expText, "e%c%02d", exponent < 0 ? '-' : '+',
             exponent < 0 ? -exponent : exponent);
    const string scientific = digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + expText;
    const string out = sign + (scientific.size() < fixed.size() ? scientific : fixed);
    if (ptrdiff_t(out.size()) > last - first) return {last, errc::value_too_large};
    memcpy(first, out.data(), out.size());
    return {first + out.size(), errc()};
}
}  // namespace std
#endif

#include "platform/core/float_chars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

namespace gl {

namespace portable {

namespace {

// Adds `step` (+1 or -1) to the last digit of a printed number, carrying through the digits
// and over the decimal point. None when the number would change its count of digits or sign.
std::optional<std::string> bumpLastDigit(std::string text, int step) {
    for (size_t i = text.size(); i-- > 0;) {
        char& c = text[i];
        if (c == '.') continue;
        if (step > 0 && c < '9') {
            ++c;
            return text;
        }
        if (step < 0 && c > '0') {
            --c;
            if (text[0] == '0' && text.size() > 1 && text[1] != '.') return std::nullopt;
            return text;
        }
        c = step > 0 ? '0' : '9';
    }
    return std::nullopt;  // 99.9 + 0.1 or 0.0 - 0.1
}

// The digits before any exponent: the part a neighbour is taken from.
std::string mantissaOf(const std::string& text) {
    return text.substr(0, text.find('e'));
}

// Of the printed number and its two neighbours in the last digit, the texts that read back as
// `value`: the shortest, then the nearest. Empty when none does.
std::string bestOf(const std::string& printed, float value) {
    const size_t e = printed.find('e');
    const std::string exponent = e == std::string::npos ? "" : printed.substr(e);
    std::string best;
    long double bestDistance = 0.0L;
    const std::optional<std::string> candidates[] = {
        printed, bumpLastDigit(mantissaOf(printed), -1), bumpLastDigit(mantissaOf(printed), +1)};
    for (size_t i = 0; i < 3; ++i) {
        if (!candidates[i]) continue;
        std::string text = i == 0 ? *candidates[i] : *candidates[i] + exponent;
        // A scientific mantissa that ran down to 0.9 is not scientific any more.
        if (!exponent.empty() && text[0] == '0') continue;
        if (std::strtof(text.c_str(), nullptr) != value) continue;
        const long double distance =
            std::fabs(std::strtold(text.c_str(), nullptr) - static_cast<long double>(value));
        if (best.empty() || text.size() < best.size() ||
            (text.size() == best.size() && distance < bestDistance)) {
            best = std::move(text);
            bestDistance = distance;
        }
    }
    return best;
}

// The fewest fractional digits that read back as the (non-negative, finite) value.
std::string shortestFixed(float value) {
    char buffer[128];
    for (int digits = 0;; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*f", digits, static_cast<double>(value));
        std::string best = bestOf(buffer, value);
        if (!best.empty()) return best;
    }
}

// The fewest significant digits, as d.ddde+XX.
std::string shortestScientific(float value) {
    char buffer[64];
    for (int digits = 1;; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        std::string best = bestOf(buffer, value);
        if (!best.empty()) return best;
    }
}

std::to_chars_result put(char* first, char* last, bool negative, const std::string& text) {
    const size_t size = text.size() + (negative ? 1 : 0);
    if (static_cast<size_t>(last - first) < size) return {last, std::errc::value_too_large};
    if (negative) *first++ = '-';
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

std::optional<std::string> special(float value) {
    if (std::isnan(value)) return std::string("nan");
    if (std::isinf(value)) return std::string("inf");
    if (value == 0.0f) return std::string("0");
    return std::nullopt;
}

}  // namespace

std::to_chars_result floatToChars(char* first, char* last, float value) {
    const bool negative = std::signbit(value);
    if (auto text = special(value)) return put(first, last, negative, *text);
    const float magnitude = std::fabs(value);
    const std::string fixed = shortestFixed(magnitude);
    const std::string scientific = shortestScientific(magnitude);
    return put(first, last, negative, scientific.size() < fixed.size() ? scientific : fixed);
}

std::to_chars_result floatToCharsFixed(char* first, char* last, float value) {
    const bool negative = std::signbit(value);
    if (auto text = special(value)) return put(first, last, negative, *text);
    return put(first, last, negative, shortestFixed(std::fabs(value)));
}

std::from_chars_result doubleFromChars(const char* first, const char* last, double& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // Only a digit, a point or the start of inf/nan begins a number: no blank, no '+'.
    if (p == last ||
        !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || std::strchr("iInN", *p)))
        return {first, std::errc::invalid_argument};
    const std::string text(first, last);
    // Hex is not read: "0x1p3" is the number 0 followed by other text.
    if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        value = first[0] == '-' ? -0.0 : 0.0;
        return {p + 1, std::errc()};
    }
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (std::isinf(read) || read == 0.0))
        return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)
std::to_chars_result floatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result floatToCharsFixed(char* first, char* last, float value) {
    return std::to_chars(first, last, value, std::chars_format::fixed);
}
std::from_chars_result doubleFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result floatToChars(char* first, char* last, float value) {
    return portable::floatToChars(first, last, value);
}
std::to_chars_result floatToCharsFixed(char* first, char* last, float value) {
    return portable::floatToCharsFixed(first, last, value);
}
std::from_chars_result doubleFromChars(const char* first, const char* last, double& value) {
    return portable::doubleFromChars(first, last, value);
}
#endif

}  // namespace gl

#pragma once
// Floating-point text as <charconv> writes and reads it: the shortest text that reads back as the
// same float, and a double read from plain text (no leading blanks, no '+', no hex). Where the
// standard library has only the integer <charconv> (older libc++) the same results come from
// the C library's exactly rounded printf and strtod, so every build prints the same reports.
#include <charconv>

namespace gl {

// As std::to_chars(first, last, value): the fewest characters, fixed or scientific (fixed on a
// tie), and of those the nearest to the value.
std::to_chars_result floatToChars(char* first, char* last, float value);
// As std::to_chars(first, last, value, std::chars_format::fixed).
std::to_chars_result floatToCharsFixed(char* first, char* last, float value);
// As std::from_chars(first, last, value) with the general format.
std::from_chars_result doubleFromChars(const char* first, const char* last, double& value);

// The replacements themselves, built everywhere so that they can be checked against the
// standard library's where it has one.
namespace portable {
std::to_chars_result floatToChars(char* first, char* last, float value);
std::to_chars_result floatToCharsFixed(char* first, char* last, float value);
std::from_chars_result doubleFromChars(const char* first, const char* last, double& value);
}  // namespace portable

}  // namespace gl

// The replacements for floating-point <charconv> must print and read exactly as the standard
// library does, or the builds that use them would write different reports and state hashes.
#include "platform/core/float_chars.h"

#include "platform/core/bit_cast.h"
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace gl::test {
namespace {

using Writer = std::to_chars_result (*)(char*, char*, float);

// The writers add no terminating zero, so the string is cut at result.ptr. Fixed notation is the
// longest form: 1e-45 takes 47 characters and 3.4028235e38 takes 39, well within the 128
// available.
std::string written(Writer write, float value) {
    char buffer[128];
    const auto result = write(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

// Without a format argument std::to_chars writes the shortest text that reads back to the same
// float, choosing between fixed and scientific notation by length.
std::string standardGeneral(float value) {
    char buffer[128];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string standardFixed(float value) {
    char buffer[128];
    return std::string(
        buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr);
}

// Values where shortest printing is known to go wrong: powers of two (the gap below is half the
// gap above), decimal boundaries, the ends of the float range, and integers past 2^24.
std::vector<float> hardFloats() {
    std::vector<float> values = {0.1f,    0.3f,        1.0f / 3.0f,   2.5f,
                                 9.5f,    9.9999995f,  100.0f,        1e-5f,
                                 1.5e-7f, 123.456f,    1e10f,         1.2345679e11f,
                                 8.5e14f, 16777217.0f, 3.4028235e38f, 1.17549435e-38f,
                                 1e-45f,  -0.0f,       -7.25f,        0.0f};
    // Covers every positive power of two a float can hold, from the smallest subnormal, 2^-149, up
    // to 2^127.
    for (int e = -149; e <= 127; ++e) values.push_back(std::ldexp(1.0f, e));
    // Repeated multiplication rounds, so p may drift slightly off the true power of ten. Its
    // neighbours on both sides are added too; 1e38f lies above every p here, so it serves as the
    // upward direction.
    for (float p = 1e-12f; p < 1e30f; p *= 10.0f) {
        values.push_back(p);
        values.push_back(std::nextafter(p, 0.0f));
        values.push_back(std::nextafter(p, 1e38f));
    }
    return values;
}

TEST(FloatChars, WritesAsTheStandardLibrary) {
    std::vector<float> values = hardFloats();
    // And random bit patterns, over every exponent.
    Random random(5);
    // The seed is fixed, so each run tests the same values. Drawing bits instead of numbers
    // reaches tiny and huge exponents as often as ordinary ones. Infinities and NaNs are dropped
    // here and have their own test.
    for (int i = 0; i < 20000; ++i) {
        const float value = bitCast<float>(static_cast<uint32_t>(random.next()));
        if (std::isfinite(value)) values.push_back(value);
    }
    int mismatches = 0;
    for (float value : values) {
        const std::string general = written(portable::floatToChars, value);
        const std::string fixed = written(portable::floatToCharsFixed, value);
        if (general != standardGeneral(value) || fixed != standardFixed(value)) {
            ADD_FAILURE() << "bits " << bitCast<uint32_t>(value) << ": " << general << " / "
                          << standardGeneral(value) << ", fixed " << fixed << " / "
                          << standardFixed(value);
            // Stops after ten mismatches, so a writer that is wrong throughout does not flood the
            // output with thousands of lines.
            if (++mismatches == 10) break;
        }
    }
}

TEST(FloatChars, WritesInfinityAndNaNAndRefusesASmallBuffer) {
    EXPECT_EQ(written(portable::floatToChars, std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(written(portable::floatToChars, -std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(written(portable::floatToChars, std::numeric_limits<float>::quiet_NaN()), "nan");
    // \"123.5\" needs five characters and only three fit. As with std::to_chars, the result must
    // then be value_too_large with ptr at the end of the buffer.
    char small[3];
    const auto result = portable::floatToChars(small, small + sizeof small, 123.5f);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, small + sizeof small);
}

TEST(FloatChars, ReadsAsTheStandardLibrary) {
    const char* texts[] = {
        "1",        "-2.5",  "+1",     " 1",    "1e",  "1e5x",      ".5",
        "5.",       ".",     "",       "-",     "inf", "-Infinity", "nan",
        "NaN(12)",  "0x10",  "-0x1p3", "1e400", "abc", "3.25 ",     "1.7976931348623157e308",
        "4.9e-324", "0.1e-2"};
    for (const char* text : texts) {
        const std::string s = text;
        // Both start from the same value, which is no result of the texts above, so a reader that
        // reports success without storing a number is caught.
        double standard = -99.0, ours = -99.0;
        const auto expected = std::from_chars(s.data(), s.data() + s.size(), standard);
        const auto got = portable::doubleFromChars(s.data(), s.data() + s.size(), ours);
        EXPECT_EQ(got.ec, expected.ec) << '"' << s << '"';
        // The stopping point is part of the contract: \"1e5x\" ends before the x, \"1e\" reads
        // only the 1, and \"+1\" and \" 1\" are refused with the pointer still at the start.
        EXPECT_EQ(got.ptr - s.data(), expected.ptr - s.data()) << '"' << s << '"';
        // A failed read has no number to compare, and NaNs may differ in their bits while both
        // being right.
        if (expected.ec == std::errc() && !std::isnan(standard)) {
            // Comparing bits demands the identical double, with no tolerance, and tells -0.0 from
            // 0.0, which == would not: \"-0x1p3\" reads as -0 and stops at the x.
            EXPECT_EQ(bitCast<uint64_t>(ours), bitCast<uint64_t>(standard)) << '"' << s << '"';
        }
    }
}

}  // namespace
}  // namespace gl::test

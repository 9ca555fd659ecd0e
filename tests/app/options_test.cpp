// The command line: numbers that would play forever or never, or that do not fit, and empty
// names are refused with a message before anything runs.
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gl::app::test {
namespace {

// Outcome of one command line. An empty exitCode means parsing succeeded and the program would go
// on to run with options; a set one is the code it would end with, and err then holds the message.
struct Parsed {
    std::optional<int> exitCode;
    std::string err;
    Options options;
};

// Takes the arguments by value because argv points into these strings, which must outlive the
// call. The program name goes in first: inserting after the pointers were taken could move the
// strings and leave argv dangling.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "giantlegs");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    Parsed p;
    // Capture spans just the parse, so err holds this call's messages and nothing from an earlier
    // case.
    testing::internal::CaptureStderr();
    p.exitCode = parseOptions(int(argv.size()), argv.data(), p.options);
    p.err = testing::internal::GetCapturedStderr();
    return p;
}

TEST(Options, NumberFlagsRefuseWhatIsNotAFiniteNumber) {
    struct Case {
        const char* flag;
        const char* value;
    };
    // The bounds show in the finite values: a step of 0 or 2 is refused, as is a level of 1.5. The
    // first seed below is 2^64, one more than 64 bits can hold.
    const Case cases[] = {
        {"--fixed-dt", "nan"},
        {"--fixed-dt", "inf"},
        {"--fixed-dt", "-inf"},
        {"--fixed-dt", "NaN"},
        {"--fixed-dt", "0"},
        {"--fixed-dt", "2"},
        {"--seconds", "nan"},
        {"--seconds", "inf"},
        {"--seconds", "-1"},
        {"--seconds", "1e9"},
        {"--seconds", "three"},
        {"--level", "nan"},
        {"--level", "inf"},
        {"--level", "1.5"},
        {"--level", "-1"},
        {"--seed", "nan"},
        {"--seed", "inf"},
        {"--seed", "-infinity"},
        // Beyond the seed's 64 bits, or below them, not saturated to the largest seed.
        {"--seed", "18446744073709551616"},
        {"--seed", "1e23"},
        {"--seed", "-1"},
        {"--seed", "1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " " + c.value);
        // The line is valid up to the flag under test, so a refusal can come only from that flag's
        // value. In the --seconds cases the flag appears twice, and the good first value must not
        // hide the bad second one.
        const Parsed p = parse({"--headless", "--seconds", "1", c.flag, c.value});
        // Has to be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(p.exitCode.has_value());
        EXPECT_NE(*p.exitCode, 0);
        EXPECT_NE(p.err.find(c.flag), std::string::npos) << p.err;
    }
}

TEST(Options, EmptyNamesAreRefusedRatherThanTakenAsTheDefault) {
    for (const char* flag : {"--data-dir", "--content-dir", "--report", "--screenshot"}) {
        // The empty string is passed as an argument of its own, so the flag does have a value and
        // the refusal is about its being empty.
        const Parsed p = parse({"--headless", "--seconds", "1", flag, ""});
        ASSERT_TRUE(p.exitCode.has_value()) << flag;
        EXPECT_NE(*p.exitCode, 0);
        EXPECT_NE(p.err.find(flag), std::string::npos) << p.err;
    }
}

TEST(Options, FiniteNumbersInRangeAreTaken) {
    const Parsed p = parse(
        {"--headless", "--seconds", "2.5", "--fixed-dt", "0.02", "--level", "3", "--seed", "7"});
    ASSERT_FALSE(p.exitCode.has_value()) << p.err;
    EXPECT_EQ(p.options.seconds, 2.5);
    EXPECT_EQ(p.options.fixedDt, 0.02);
    EXPECT_EQ(p.options.level, 3);
    EXPECT_EQ(p.options.seed, 7u);
    // 2^64 - 1 must come back exact. Read through a double it would round up to 2^64 and no longer
    // fit.
    const Parsed largest =
        parse({"--headless", "--seconds", "1", "--seed", "18446744073709551615"});
    ASSERT_FALSE(largest.exitCode.has_value()) << largest.err;
    EXPECT_EQ(largest.options.seed, 18446744073709551615u);
}

TEST(Options, HeadlessWithoutAnEndSaysWhatItNeeds) {
    // Neither a fixed step nor a screenshot counts as an end to the run, and the message must name
    // both flags that would supply one.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--headless"},
                                                 {"--headless", "--fixed-dt", "0.02"},
                                                 {"--headless", "--screenshot", "shot.png"}}) {
        const Parsed p = parse(args);
        ASSERT_TRUE(p.exitCode.has_value()) << args.back();
        EXPECT_NE(*p.exitCode, 0);
        EXPECT_NE(p.err.find("--seconds"), std::string::npos) << p.err;
        EXPECT_NE(p.err.find("--autoplay"), std::string::npos) << p.err;
    }
    EXPECT_FALSE(parse({"--headless", "--autoplay", "--level", "1"}).exitCode.has_value());
    EXPECT_FALSE(parse({"--headless", "--seconds", "1"}).exitCode.has_value());
    EXPECT_FALSE(parse({"--headless", "--check-content"}).exitCode.has_value());
}

TEST(Options, AutoplayTakesAnOptionalSkill) {
    struct Case {
        std::vector<std::string> args;
        bool autoplay;
        const char* skill;
    };
    // The skill reads "expert" even when autoplay is off, so autoplay alone tells whether the bot
    // plays.
    const Case cases[] = {
        {{"--seconds", "1"}, false, "expert"},
        {{"--autoplay"}, true, "expert"},
        {{"--autoplay=novice"}, true, "novice"},
        {{"--autoplay=idle", "--level", "1"}, true, "idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const Parsed p = parse(c.args);
        ASSERT_FALSE(p.exitCode.has_value()) << p.err;
        EXPECT_EQ(p.options.autoplay, c.autoplay);
        EXPECT_EQ(p.options.autoplaySkill, c.skill);
    }
    // An unknown skill is refused, not replaced by the default; the message repeats the word given
    // and names at least one accepted skill.
    const Parsed bad = parse({"--autoplay=champion"});
    ASSERT_TRUE(bad.exitCode.has_value());
    EXPECT_NE(*bad.exitCode, 0);
    EXPECT_NE(bad.err.find("champion"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("novice"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace gl::app::test

// The program itself, ended by a signal as a terminal, a session or `kill` ends it: with a
// window or without, SIGINT, SIGTERM and SIGHUP each let the frame under way finish, then the
// run saves, remembers its window, writes its report and exits with 128 + the signal.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gl::app::test {
namespace {

namespace fs = std::filesystem;

struct Ended {
    int exitCode = -1;  // -1: it did not exit by itself
    int killedBy = 0;   // the signal that killed it outright, if one did
    std::string stdoutText;
};

// Starts the program, waits until its first frame is done (its --verbose note says so on
// stderr), sends `signal` and waits for it to end.
Ended playUntilSignalled(std::vector<std::string> args, int signal) {
    int errPipe[2], outPipe[2];
    if (::pipe(errPipe) != 0 || ::pipe(outPipe) != 0) return {};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // As a terminal starts it: the three signals at their defaults, none blocked.
        for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    Ended ended;
    if (child < 0) return ended;
    FILE* err = ::fdopen(errPipe[0], "r");
    std::string seen;
    char line[4096];
    while (std::fgets(line, sizeof line, err)) {
        seen += line;
        if (std::string(line).find("first frame done") != std::string::npos) break;
    }
    ::kill(child, signal);
    while (std::fgets(line, sizeof line, err)) seen += line;
    std::fclose(err);
    char block[4096];
    for (ssize_t n; (n = ::read(outPipe[0], block, sizeof block)) > 0;)
        ended.stdoutText.append(block, size_t(n));
    ::close(outPipe[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return ended;
    if (WIFEXITED(status)) ended.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ended.killedBy = WTERMSIG(status);
    if (ended.exitCode != 128 + signal) ADD_FAILURE() << "its stderr:\n" << seen;
    return ended;
}

TEST(StopSignal, EachEndsTheRunInOrderWithOrWithoutAWindow) {
    const fs::path dir =
        fs::temp_directory_path() / ("giantlegs_stop_signal_" + std::to_string(::getpid()));
    for (const bool headless : {true, false}) {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(headless ? "headless, " : "windowed, ") + strsignal(signal));
            fs::remove_all(dir);
            fs::create_directories(dir);
            std::vector<std::string> args = {
                GIANTLEGS_PROGRAM, "--level",    "1",          "--seconds", "86400",
                "--verbose",       "--data-dir", dir / "data", "--report",  dir / "report.json"};
            if (headless) args.insert(args.end(), {"--headless", "--fixed-dt", "0.02"});

            const Ended ended = playUntilSignalled(args, signal);
            EXPECT_EQ(ended.killedBy, 0) << "killed outright";
            EXPECT_EQ(ended.exitCode, 128 + signal);
            std::ifstream reportFile(dir / "report.json");
            const nlohmann::json report = nlohmann::json::parse(reportFile, nullptr, false);
            ASSERT_FALSE(report.is_discarded()) << "no report";
            EXPECT_GT(report["frames"].get<int>(), 0);
            EXPECT_EQ(report["scene"]["buildIndex"], 1);
            std::ifstream prefsFile(dir / "data" / "prefs.json");
            const nlohmann::json prefs = nlohmann::json::parse(prefsFile, nullptr, false);
            ASSERT_FALSE(prefs.is_discarded()) << "nothing saved";
            EXPECT_EQ(prefs["values"]["CurrentLevel"], 1);
            if (headless)
                EXPECT_NE(ended.stdoutText.find("ran "), std::string::npos) << ended.stdoutText;
            else
                EXPECT_TRUE(fs::exists(dir / "data" / "window.json")) << "window not remembered";
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gl::app::test

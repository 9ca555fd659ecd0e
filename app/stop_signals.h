#pragma once
// The signals that ask the program to end: SIGINT (Ctrl+C), SIGTERM (kill, a session ending)
// and SIGHUP (the terminal closing), treated alike with a window or without. A signal only
// marks the request: the frame loop ends the run after the frame under way, so the run saves,
// remembers its window and writes its report as any other, and then exits with 128 + the
// signal's number, the code a shell gives a process that signal ended. A second signal of the
// same kind ends the program at once (a save that hangs on a dead network folder). A signal
// ignored when the program starts stays ignored (nohup ignores SIGHUP so the game outlives the
// terminal).
namespace gl::app {

class StopSignals {
public:
    // Catches the three signals until it goes, then puts back what was there before.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked the run to end since the last StopSignals was made; 0 for none.
    static int received();
    // The program's exit code for a run that `signal` ended.
    static int exitCodeFor(int signal) { return 128 + signal; }
};

}  // namespace gl::app

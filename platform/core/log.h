#pragma once
// The engine's log: plain lines, no levels, to stderr. A LogCapture collects them instead
// while it lives, so tests can assert what was logged.
//
// A note is a line of running commentary rather than a problem (an analytics event sent, a tap
// on the interface): it is kept like any line, but reaches the terminal only where the capture
// asks for notes (the program's --verbose).
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace gl {

void logLine(std::string_view line);
void logNote(std::string_view line);

// Builds one line from its pieces with the stream operators: logLine(concat("hp ", 3)).
template <class... Parts>
std::string concat(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// A float in the general decimal form: the shortest text that reads back as the same value,
// no exponent for everyday magnitudes, no thousands separator (12 -> "12", 7.5 -> "7.5").
std::string formatGeneral(double value);

class LogCapture {
public:
    // echo: the lines still reach stderr as well (the program's --report keeps them all);
    // echoNotes: the notes too.
    explicit LogCapture(bool echo = false, bool echoNotes = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    friend void logLine(std::string_view);
    friend void logNote(std::string_view);
    std::vector<std::string> lines_;
    LogCapture* previous_;
    bool echo_;
    bool echoNotes_;
};

}  // namespace gl

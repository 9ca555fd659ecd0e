/*
 * Sends each line to the innermost living LogCapture, or straight to stderr when there is none,
 * and turns numbers into text for such lines. Captures form a stack linked through previous_, with
 * activeCapture as its top.
 */
#include "platform/core/log.h"

#include "platform/core/float_chars.h"

#include <cmath>
#include <cstdio>

namespace gl {

namespace {
LogCapture* activeCapture = nullptr;
}

void logLine(std::string_view line) {
    if (activeCapture) {
        activeCapture->lines_.emplace_back(line);
        // An enclosing capture never sees this line, even when it is echoed.
        if (!activeCapture->echo_) return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void logNote(std::string_view line) {
    if (activeCapture) {
        activeCapture->lines_.emplace_back(line);
        if (!activeCapture->echoNotes_) return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

std::string formatGeneral(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0) return "0";  // also for -0
    // Floats that the game writes are floats; print the float's shortest form, not the
    // double's, so 0.1f reads "0.1".
    char buffer[64];
    const float f = static_cast<float>(value);
    // Tested on the double, before narrowing: 250000 prints in fixed form, while 1e20 or 1e-7 goes
    // to floatToChars, which may choose an exponent.
    const bool plain = std::abs(value) >= 1e-5 && std::abs(value) < 1e15;
    auto result = plain ? floatToCharsFixed(buffer, buffer + sizeof buffer, f)
                        : floatToChars(buffer, buffer + sizeof buffer, f);
    return std::string(buffer, result.ptr);
}

LogCapture::LogCapture(bool echo, bool echoNotes)
    : previous_(activeCapture), echo_(echo), echoNotes_(echoNotes) {
    activeCapture = this;
}
// Captures must end in reverse order of creation, or activeCapture would point at a destroyed one.
LogCapture::~LogCapture() {
    activeCapture = previous_;
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const std::string& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace gl

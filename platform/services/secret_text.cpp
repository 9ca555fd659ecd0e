#include "platform/services/secret_text.h"

#include "platform/core/log.h"

namespace gl {

namespace {
constexpr size_t kShownPrefix = 2;
constexpr size_t kShortestWithPrefix = 8;  // below this two characters give away too much
}  // namespace

std::string SecretText::masked() const {
    if (secret_.empty()) return "(empty)";
    std::string prefix;
    if (secret_.size() >= kShortestWithPrefix) {
        prefix = secret_.substr(0, kShownPrefix);
        // Only plain printable characters, so the mask is safe in any line it lands in.
        for (char& c : prefix)
            if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e)
                c = '?';
    }
    return concat(prefix, "\u2026(", secret_.size(), ")");
}

}  // namespace gl

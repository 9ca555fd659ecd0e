/*
 * Formats content errors as text, joining the parts with ": " and skipping an empty path or field
 * so that no doubled separator appears.
 */
#include "platform/content/content_error.h"

namespace gl {

std::string ContentError::text() const {
    std::string out = file;
    for (const std::string* part : {&path, &field}) {
        if (part->empty()) continue;
        out += ": ";
        out += *part;
    }
    out += ": ";
    out += message;
    return out;
}

std::string formatErrors(const ContentErrors& errors) {
    std::string out;
    for (const ContentError& e : errors) {
        out += e.text();
        out += '\n';
    }
    return out;
}

}  // namespace gl

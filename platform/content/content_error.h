#pragma once
// One problem found in a content file, said the way an author needs it:
//   file: object path: field: what is wrong
// Parts that do not apply (a file that is not valid JSON has no object path) are left out.
#include <string>
#include <vector>

namespace gl {

struct ContentError {
    std::string file;   // relative to the content root
    std::string path;   // slash-separated object names from the file's top level
    std::string field;  // "layer", "transform.position", "Walker.speed", "Walker.route[2]"
    std::string message;

    std::string text() const;
};

using ContentErrors = std::vector<ContentError>;

// Every error on a line of its own.
std::string formatErrors(const ContentErrors& errors);

}  // namespace gl

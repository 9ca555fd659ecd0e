#pragma once
// One log line per problem in a row, for checks that run every frame or every step: a check
// that keeps failing says so once, and again only when the problem it meets changes. Lines read
// "<who> on '<object>': <what>".
#include <string>
#include <string_view>

namespace gl {
class Component;
}

namespace game {

class ProblemLog {
public:
    void say(const gl::Component& about, std::string_view who, const std::string& what);

private:
    std::string last_;
};

}  // namespace game

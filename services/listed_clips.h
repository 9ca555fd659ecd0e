#pragma once
// One group of interchangeable clips, named as content names them.
#include <string>
#include <vector>

namespace game {

struct ListedClips {
    std::vector<std::string> clipList;
};

}  // namespace game

#pragma once
// Numbers as the interface writes them: no fixed decimals and no thousands separator, at most
// seven significant digits (a float holds no more), so 10 reads "10" and 7.5 reads "7.5".
#include <string>

namespace game {

std::string generalDecimal(float value);

}  // namespace game

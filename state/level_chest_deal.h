#pragma once
// The bonus level's coin deal, kept apart from Level so it can be checked on plain values.
#include "platform/core/random.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace game {

template <class Chest, class Random, class SetCoins>
void dealChestCoins(std::vector<Chest>& chests, const std::vector<int>& coins, Random& random,
                    SetCoins setCoins) {
    // A fresh 128-bit key per chest, sorted: a uniform order (ties have chance 2^-122).
    std::vector<std::pair<gl::Uuid, Chest>> keyed;
    keyed.reserve(chests.size());
    for (Chest& chest : chests) keyed.emplace_back(random.uuid(), std::move(chest));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first.high != b.first.high ? a.first.high < b.first.high
                                            : a.first.low < b.first.low;
    });
    for (size_t i = 0; i < keyed.size(); ++i) chests[i] = std::move(keyed[i].second);
    for (size_t i = 0; i < chests.size(); ++i) setCoins(chests[i], i < coins.size() ? coins[i] : 0);
}

}  // namespace game

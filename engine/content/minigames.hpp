// The minigame kinds: the hand jobs that object tasks, lock skills and dialogue choices may ask for.
#pragma once

#include <array>
#include <string_view>

namespace bw {

inline constexpr std::array<std::string_view, 11> kMinigames = {"weld",  "crush",  "bolts", "wires",
                                                                 "fire",  "valves", "dig",   "dice",
                                                                 "whistle", "pick", "code"};

// True for one of kMinigames, exactly (no trimming, no case folding), and for the empty text,
// which means no minigame: the player holds the button instead.
constexpr bool isKnownMinigame(std::string_view kind) {
    if (kind.empty()) return true;
    for (std::string_view known : kMinigames)
        if (kind == known) return true;
    return false;
}

}  // namespace bw

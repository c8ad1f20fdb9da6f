// The answer of a command's validation (`CommandVerdict`) and the refusal texts that many
// validators share. Refusals are shown to the player as they stand: lower case, no full stop.
#pragma once

#include <string>
#include <string_view>

namespace bw {

// Never half-filled: `ok` with an empty reason, or not `ok` with one text.
struct CommandVerdict {
    bool ok = true;
    std::string reason;

    static CommandVerdict accept() { return {}; }
    static CommandVerdict refuse(std::string_view reason);

    bool operator==(const CommandVerdict&) const = default;
};

// The texts whose meaning is the same in every validator that gives them; each command decides the
// order of its checks.
namespace refusal {
inline constexpr std::string_view kNoCharacter = "player has no character";  // no slot, or its entity is missing
inline constexpr std::string_view kUnknownPlayer = "unknown player";            // MoveTo without a slot
inline constexpr std::string_view kNoSuchPlayer = "no such player";             // TravelTo without a slot
inline constexpr std::string_view kYouCant = "you can't";                       // not standing, and more
inline constexpr std::string_view kDead = "you're dead";
inline constexpr std::string_view kInConversation = "in a conversation";
inline constexpr std::string_view kTrading = "trading";
inline constexpr std::string_view kBusy = "busy";
inline constexpr std::string_view kNotDuringFight = "not during a fight";
inline constexpr std::string_view kNotInFight = "not in a fight";  // decorations
inline constexpr std::string_view kMapNotLoaded = "current map is not loaded";
inline constexpr std::string_view kNoInventory = "no inventory";
inline constexpr std::string_view kNotCarrying = "not carrying that";
inline constexpr std::string_view kNotYourTurn = "not your turn";
inline constexpr std::string_view kStillMoving = "still moving";
inline constexpr std::string_view kNotEnoughAp = "not enough AP";
inline constexpr std::string_view kTheyreDown = "they're down";
inline constexpr std::string_view kTooFar = "too far: get closer";
inline constexpr std::string_view kThatsYou = "that's you";
inline constexpr std::string_view kNobodyToGiveTo = "nobody to give it to";
inline constexpr std::string_view kHoldFull = "the hold's full";  // taking from containers, buying
}  // namespace refusal

}  // namespace bw

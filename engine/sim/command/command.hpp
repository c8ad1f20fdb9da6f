// The player's commands (`Command`): one request of one player, a closed set of 27 alternatives.
// The tag of each alternative is fixed (the pipeline's gates are bit masks over it and its
// validator and applier are found by it), so alternatives are only ever added at the end.
// Numeric codes stay raw: the game program may send any value, and each validator decides.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/content/shared/id_value.hpp"
#include "engine/sim/variant_tag.hpp"
#include "schema/tile_pos.hpp"

namespace bw {

struct MoveTo {  // 0
    TilePos target;
    bool operator==(const MoveTo&) const = default;
};

struct PickPerk {  // 1
    std::string perk;
    bool operator==(const PickPerk&) const = default;
};

struct Interact {  // 2
    std::string target;  // an object placement, an NPC's instance id or a ground item id
    bool operator==(const Interact&) const = default;
};

struct ChooseReply {  // 3
    std::int32_t reply = 0;              // index into the current node's replies
    std::optional<bool> outcome;         // the reply's job as played by the game; present, it decides the check
    bool operator==(const ChooseReply&) const = default;
};

struct DropItem {  // 4
    std::string item;
    std::int32_t count = 0;
    bool operator==(const DropItem&) const = default;
};

struct Equip {  // 5
    std::string item;
    bool operator==(const Equip&) const = default;
};

struct Unequip {  // 6
    std::uint8_t slot = 0;  // 0 weapon, 1 armour, 2 head, 3 and above trinket (equipSlotFromIndex)
    bool operator==(const Unequip&) const = default;
};

struct UseItem {  // 7
    std::string item;
    bool operator==(const UseItem&) const = default;
};

struct TakeFromContainer {  // 8
    std::string container;  // object placement id
    std::string item;       // empty: everything in the container
    std::int32_t count = 0;  // 0: all of that item
    bool operator==(const TakeFromContainer&) const = default;
};

struct PutInContainer {  // 9
    std::string container;
    std::string item;
    std::int32_t count = 0;
    bool operator==(const PutInContainer&) const = default;
};

struct Buy {  // 10
    std::string item;
    std::int32_t count = 0;
    bool operator==(const Buy&) const = default;
};

struct Sell {  // 11
    std::string item;
    std::int32_t count = 0;
    bool operator==(const Sell&) const = default;
};

struct EndTrade {  // 12
    bool operator==(const EndTrade&) const = default;
};

struct Attack {  // 13
    std::uint32_t target = 0;  // entity id
    std::string zone;          // body zone id; empty: not aimed
    bool operator==(const Attack&) const = default;
};

struct EndTurn {  // 14
    bool operator==(const EndTurn&) const = default;
};

struct TalkTo {  // 15
    std::string companion;  // NPC template id of a party member
    bool operator==(const TalkTo&) const = default;
};

struct TravelTo {  // 16
    std::string location;         // survey-map location id, may be empty
    std::optional<TilePos> cell;  // a survey-map cell, used when location is empty
    bool operator==(const TravelTo&) const = default;
};

struct CreateCharacter {  // 17
    std::string background;
    std::vector<IdValue> attributes;  // points added to each attribute
    std::vector<std::string> tagged;  // skill ids
    std::string name;
    std::vector<std::string> look;    // one option per playerLook group
    std::vector<std::string> traits;  // perk ids
    bool operator==(const CreateCharacter&) const = default;
};

struct RaiseSkill {  // 18
    std::string skill;
    std::int32_t points = 0;
    bool operator==(const RaiseSkill&) const = default;
};

struct PlaceDecoration {  // 19
    std::string item;
    TilePos pos;
    std::uint8_t facing = 0;  // 0 north, 1 east, 2 south, 3 west
    bool operator==(const PlaceDecoration&) const = default;
};

struct TakeDecoration {  // 20
    std::uint32_t decoration = 0;  // id of a placed decoration
    bool operator==(const TakeDecoration&) const = default;
};

struct GiveItem {  // 21
    std::int32_t player = 0;  // the receiving player's index
    std::string item;
    std::int32_t count = 0;
    bool operator==(const GiveItem&) const = default;
};

struct WorkAt {  // 22
    std::string target;  // placement id of a task object
    bool operator==(const WorkAt&) const = default;
};

struct SendToTask {  // 23
    std::string target;       // placement id of a task object
    std::int32_t player = 0;  // the other player, whose character is sent
    bool operator==(const SendToTask&) const = default;
};

struct PickLock {  // 24
    std::string target;  // placement id of a locked object
    bool operator==(const PickLock&) const = default;
};

struct ShipOrder {  // 25
    // 0 fire at a part, 1 evade, 2 close in, 3 open the range, 4 patch the hull, 5 hail, 6 board,
    // 7 run for it, 8 give up, 9 let them go, 10 leave the finished fight.
    std::uint8_t order = 0;
    std::uint8_t part = 0;  // what a shot aims at: 0 hull, 1 drive, 2 guns
    bool operator==(const ShipOrder&) const = default;
};

struct TableAction {  // 26
    std::uint8_t action = 0;  // 0 bet and deal, 1 hit, 2 stand, 3 bet with the cheat, 4 leave
    std::int32_t stake = 0;
    std::int32_t bet = 0;  // the id of one of the table's bets
    bool operator==(const TableAction&) const = default;
};

using Command = std::variant<MoveTo, PickPerk, Interact, ChooseReply, DropItem, Equip, Unequip, UseItem,
                             TakeFromContainer, PutInContainer, Buy, Sell, EndTrade, Attack, EndTurn, TalkTo,
                             TravelTo, CreateCharacter, RaiseSkill, PlaceDecoration, TakeDecoration, GiveItem,
                             WorkAt, SendToTask, PickLock, ShipOrder, TableAction>;

inline constexpr std::uint32_t kCommandKinds = std::variant_size_v<Command>;

// The tag of an alternative: kCommandTag<Equip> is 5.
template <class C>
inline constexpr std::uint32_t kCommandTag = VariantTag<C, Command>::value;

inline std::uint32_t commandTag(const Command& command) { return static_cast<std::uint32_t>(command.index()); }

}  // namespace bw

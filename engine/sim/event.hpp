// What happened (`Event`): the simulation reports every change the game program shows, plays or
// answers as a list of events, in the order things happened. 79 alternatives whose tags the game
// reads as numbers, so they are fixed: alternatives are only ever added at the end. Events carry ids
// and numbers, and finished texts where a line is to be shown; the game looks up names itself.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/content/types/item_def.hpp"
#include "engine/sim/variant_tag.hpp"
#include "engine/state/ship_battle.hpp"
#include "schema/tile_pos.hpp"

namespace bw {

// Why items entered or left an inventory (`ItemsMoved`).
enum class ItemsMovedReason : std::uint8_t {
    PickedUp,            // from the ground or a corpse
    Dropped,             // on the ground
    TakenFromContainer,
    PutInContainer,
    Bought,
    Sold,
    GivenByEffects,
    TakenAway,  // by effects, by a confiscation, or a spare part used on the ship
};

// Collect triggers count only what came into the entity's hands by its own doing: picked up, taken
// from a container or bought.
constexpr bool countsForCollect(ItemsMovedReason reason) {
    return reason == ItemsMovedReason::PickedUp || reason == ItemsMovedReason::TakenFromContainer ||
           reason == ItemsMovedReason::Bought;
}

// Entity ids are those of the state (0: none); player indices 0 to 3.

// 0: an entity was given a path to walk.
struct MoveStarted {
    std::uint32_t entity = 0;
    std::vector<TilePos> path;  // the cells after the start, in walking order
    bool operator==(const MoveStarted&) const = default;
};

// 1: an entity took one step, or was put back at an eject spawn.
struct Moved {
    std::uint32_t entity = 0;
    TilePos from;
    TilePos to;
    bool operator==(const Moved&) const = default;
};

// 2: an entity's path ran out: it stands at its destination.
struct Arrived {
    std::uint32_t entity = 0;
    TilePos pos;
    bool operator==(const Arrived&) const = default;
};

// 3: a walker's next cell was not walkable; its path and arrival target were dropped.
struct Blocked {
    std::uint32_t entity = 0;
    TilePos pos;
    TilePos blocked;  // the cell that could not be entered
    bool operator==(const Blocked&) const = default;
};

// 4: a character reached the next level; one event per level gained.
struct LevelledUp {
    std::uint32_t entity = 0;
    std::int32_t level = 0;  // the new level
    std::int32_t perkPicks = 0;  // picks gained, 0 or 1
    std::int32_t skillPoints = 0;  // points gained
    bool operator==(const LevelledUp&) const = default;
};

// 5: skill points were spent on a skill.
struct SkillRaised {
    std::uint32_t entity = 0;
    std::string skill;
    std::int32_t value = 0;  // the new base value
    bool operator==(const SkillRaised&) const = default;
};

// 6: a perk rank was taken.
struct PerkTaken {
    std::uint32_t entity = 0;
    std::string perk;
    std::int32_t rank = 0;  // the rank after the pick
    bool operator==(const PerkTaken&) const = default;
};

// 7: a door was opened or closed.
struct DoorToggled {
    std::string object;  // placement id
    bool open = false;  // the state after the change
    bool operator==(const DoorToggled&) const = default;
};

// 8: a container was opened or closed.
struct ContainerToggled {
    std::string object;
    bool open = false;
    bool operator==(const ContainerToggled&) const = default;
};

// 9: the actor reached a living NPC it meant to use.
struct NpcReached {
    std::uint32_t actor = 0;
    std::uint32_t npc = 0;
    std::string instance;  // the NPC's placement id
    bool operator==(const NpcReached&) const = default;
};

// 10: an action on arrival could not be done.
struct Refused {
    std::uint32_t entity = 0;
    std::string target;  // placement id
    std::string reason;  // the text shown
    bool operator==(const Refused&) const = default;
};

// 11: the party entered a map.
struct MapChanged {
    std::string fromMap;  // empty when coming from the survey map
    std::string toMap;
    std::string spawn;
    bool operator==(const MapChanged&) const = default;
};

// 12: a conversation began.
struct ConversationStarted {
    std::uint8_t player = 0;
    std::uint32_t npc = 0;
    bool operator==(const ConversationStarted&) const = default;
};

// 13: the open conversation was closed.
struct ConversationEnded {
    std::uint8_t player = 0;
    bool operator==(const ConversationEnded&) const = default;
};

// 14: a dialogue reply's check was made.
struct CheckRolled {
    std::string label;  // skill id, else attribute id
    std::int32_t needed = 0;
    std::int32_t got = 0;  // the value used
    bool passed = false;
    std::uint32_t who = 0;  // whose skill was used; 0 for attribute checks
    bool operator==(const CheckRolled&) const = default;
};

// 15: a world variable changed; never pushed when the value stayed.
struct VarChanged {
    std::string var;
    std::int32_t before = 0;
    std::int32_t after = 0;
    bool operator==(const VarChanged&) const = default;
};

// 16: items entered or left an entity's inventory.
struct ItemsMoved {
    std::uint32_t entity = 0;
    std::string item;
    std::int32_t count = 0;  // how many moved
    ItemsMovedReason reason = ItemsMovedReason::PickedUp;
    bool operator==(const ItemsMoved&) const = default;
};

// 17: an entity's carried water changed.
struct WaterChanged {
    std::uint32_t entity = 0;
    std::int32_t delta = 0;  // litres, negative when paid or lost
    bool operator==(const WaterChanged&) const = default;
};

// 18: a slot was filled or emptied by Equip or Unequip.
struct EquipmentChanged {
    std::uint32_t entity = 0;
    std::string item;  // what the slot now holds; empty when emptied
    EquipSlot slot = EquipSlot::Weapon;
    bool operator==(const EquipmentChanged&) const = default;
};

// 19: an item was used.
struct ItemUsed {
    std::uint32_t entity = 0;
    std::string item;
    std::string message;  // the item use's message
    bool operator==(const ItemUsed&) const = default;
};

// 20: effects opened a trade with the speaker.
struct TradeStarted {
    std::uint8_t player = 0;
    std::uint32_t npc = 0;
    bool operator==(const TradeStarted&) const = default;
};

// 21: the player's trade was closed.
struct TradeEnded {
    std::uint8_t player = 0;
    bool operator==(const TradeEnded&) const = default;
};

// 22: a turn-based battle began.
struct BattleStarted {
    bool operator==(const BattleStarted&) const = default;
};

// 23: a combatant's turn began.
struct TurnStarted {
    std::uint32_t entity = 0;
    std::int32_t ap = 0;  // AP for this turn
    bool operator==(const TurnStarted&) const = default;
};

// 24: one attack, or one blast victim, was resolved.
struct AttackResolved {
    std::uint32_t attacker = 0;
    std::uint32_t target = 0;
    std::int32_t chance = 0;  // percent; 100 for blast victims
    bool hit = false;
    std::int32_t damage = 0;  // 0 on a miss
    std::string zone;  // the aimed zone's display name; empty when not aimed
    bool blast = false;
    bool crit = false;
    bool operator==(const AttackResolved&) const = default;
};

// 25: an aimed hit at a disarming zone made the target drop its weapon.
struct WeaponDropped {
    std::uint32_t entity = 0;  // the disarmed target
    std::string item;  // the weapon, now on the ground
    bool operator==(const WeaponDropped&) const = default;
};

// 26: the actor slept: time passed and hit points were restored.
struct Rested {
    std::uint32_t entity = 0;
    std::int32_t hours = 0;
    std::string line;
    bool operator==(const Rested&) const = default;
};

// 27: a player's character was created.
struct CharacterCreated {
    std::uint32_t entity = 0;
    std::string background;
    bool operator==(const CharacterCreated&) const = default;
};

// 28: a boss passed into its next phase.
struct BossPhaseChanged {
    std::uint32_t entity = 0;  // the boss
    std::int32_t phase = 0;  // phases passed after the change
    std::string line;
    bool operator==(const BossPhaseChanged&) const = default;
};

// 29: an entity died.
struct Died {
    std::uint32_t victim = 0;
    std::uint32_t killer = 0;  // 0: none
    bool operator==(const Died&) const = default;
};

// 30: the battle is over.
struct BattleEnded {
    bool won = false;  // the players' side won
    bool operator==(const BattleEnded&) const = default;
};

// 31: no player character stands: the game is over.
struct GameOver {
    bool operator==(const GameOver&) const = default;
};

// 32: a death style was applied to a kill.
struct DeathStyled {
    std::uint32_t victim = 0;
    std::uint32_t killer = 0;  // 0: none
    std::string style;  // death style id
    bool operator==(const DeathStyled&) const = default;
};

// 33: a quest moved to a stage; the stage's effects follow at once.
struct QuestStageChanged {
    std::string quest;
    std::string from;  // the previous stage, "not_started" for a new quest
    std::string to;
    bool final = false;  // the new stage is an outcome
    bool operator==(const QuestStageChanged&) const = default;
};

// 34: a finished line for the message log.
struct LogLine {
    std::string text;
    bool operator==(const LogLine&) const = default;
};

// 35: a world rule fired, before its effects run.
struct RuleFired {
    std::string rule;
    bool operator==(const RuleFired&) const = default;
};

// 36: a timer fell due and was removed.
struct TimerDue {
    std::string id;
    std::string label;
    bool operator==(const TimerDue&) const = default;
};

// 37: a faction standing changed (one event per faction).
struct ReputationChanged {
    std::string faction;
    std::int32_t before = 0;
    std::int32_t after = 0;
    bool operator==(const ReputationChanged&) const = default;
};

// 38: an NPC whose faction will not talk says its refusal line.
struct NpcSays {
    std::uint32_t npc = 0;
    std::string line;
    bool operator==(const NpcSays&) const = default;
};

// 39: effects recruited the speaker into the party.
struct CompanionJoined {
    std::uint32_t entity = 0;
    std::string companion;  // NPC template id
    bool operator==(const CompanionJoined&) const = default;
};

// 40: a companion's approval changed.
struct ApprovalChanged {
    std::string companion;  // NPC template id
    std::string tag;  // the reaction tag; empty for a plain change
    std::int32_t before = 0;
    std::int32_t after = 0;
    std::string line;  // the reaction's line, may be empty
    bool operator==(const ApprovalChanged&) const = default;
};

// 41: a companion left the party.
struct CompanionLeft {
    std::string companion;
    std::string line;
    bool dismissed = false;  // sent back to the crew map rather than gone
    bool operator==(const CompanionLeft&) const = default;
};

// 42: a sign was read.
struct SignRead {
    std::string object;  // placement id
    std::string text;
    bool operator==(const SignRead&) const = default;
};

// 43: a map trigger fired; its effects follow at once.
struct TriggerFired {
    std::string map;
    std::string trigger;  // trigger id
    bool operator==(const TriggerFired&) const = default;
};

// 44: a taking from an owned container was watched.
struct TheftSeen {
    std::uint32_t thief = 0;
    std::uint32_t witness = 0;
    std::string faction;  // the owner
    std::int32_t chance = 0;  // percent
    bool caught = false;
    bool operator==(const TheftSeen&) const = default;
};

// 45: effects healed or hurt a character.
struct HpChanged {
    std::uint32_t entity = 0;
    std::int32_t delta = 0;
    bool operator==(const HpChanged&) const = default;
};

// 46: the party left a map for the survey map.
struct EnteredSurveyMap {
    bool operator==(const EnteredSurveyMap&) const = default;
};

// 47: the party moved one cell on the survey map.
struct SurveyStep {
    TilePos pos;  // the new survey-map position
    bool operator==(const SurveyStep&) const = default;
};

// 48: a survey-map encounter happened.
struct Encounter {
    std::string encounter;
    std::string text;
    bool operator==(const Encounter&) const = default;
};

// 49: the party arrived at a survey-map location.
struct LocationReached {
    std::string location;
    bool operator==(const LocationReached&) const = default;
};

// 50: effects asked for the ending.
struct EndingRolled {
    bool operator==(const EndingRolled&) const = default;
};

// 51: effects asked for a cinematic.
struct CinematicPlayed {
    std::string cinematic;  // configuration cinematic id
    bool operator==(const CinematicPlayed&) const = default;
};

// 52: effects asked for a sound, once.
struct SoundPlayed {
    std::string sound;  // sound id
    bool operator==(const SoundPlayed&) const = default;
};

// 53: effects asked for a screen flash that fades over fadeMs.
struct ScreenFlashed {
    std::string colour;  // palette colour id
    std::int32_t fadeMs = 0;
    bool operator==(const ScreenFlashed&) const = default;
};

// 54: an NPC without a dialogue says a bark or rumour.
struct Bark {
    std::uint32_t npc = 0;
    std::string line;  // may be empty
    bool operator==(const Bark&) const = default;
};

// 55: a blast weapon went off.
struct Blast {
    std::uint32_t attacker = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;  // x, y: the blast centre
    std::int32_t radius = 0;
    std::string sound;  // the weapon's sound id
    bool operator==(const Blast&) const = default;
};

// 56: a hit stunned the target.
struct Stunned {
    std::uint32_t entity = 0;
    std::int32_t ap = 0;  // AP the target loses next turn
    bool operator==(const Stunned&) const = default;
};

// 57: one payer's water upkeep for one day.
struct WaterPaid {
    std::uint32_t payer = 0;
    std::int32_t litres = 0;
    std::int32_t drinkers = 0;
    bool road = false;
    std::int32_t day = 0;
    std::int32_t waterLeft = 0;
    bool operator==(const WaterPaid&) const = default;
};

// 58: a character went without its day's water, or drank again.
struct ParchedChanged {
    std::uint32_t entity = 0;
    std::int32_t parched = 0;  // days parched after the change; 0 when it drank
    bool operator==(const ParchedChanged&) const = default;
};

// 59: a lock was opened, by a carried key or otherwise.
struct Unlocked {
    std::uint32_t actor = 0;
    std::string object;  // placement id
    bool byKey = false;
    bool operator==(const Unlocked&) const = default;
};

// 60: a decoration was set down or picked up.
struct DecorationChanged {
    std::uint32_t entity = 0;
    std::int32_t decoration = 0;  // its id
    std::string item;
    bool placed = false;  // set down, else taken back
    bool operator==(const DecorationChanged&) const = default;
};

// 61: co-op: a player's character went down while another player still stands.
struct PlayerDown {
    std::uint32_t entity = 0;
    bool operator==(const PlayerDown&) const = default;
};

// 62: co-op: a downed player's character got up after the fight.
struct PlayerUp {
    std::uint32_t entity = 0;
    std::int32_t hp = 0;
    bool operator==(const PlayerUp&) const = default;
};

// 63: a player handed items to another player.
struct ItemGiven {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    std::string item;
    std::int32_t count = 0;  // how many moved
    bool operator==(const ItemGiven&) const = default;
};

// 64: a character sat down on or got up from a seat.
struct SeatChanged {
    std::uint32_t entity = 0;
    std::string seat;  // placement id
    bool seated = false;  // sat down, else stood up
    bool operator==(const SeatChanged&) const = default;
};

// 65: the character stands at a task it may do; the game plays it and sends WorkAt.
struct TaskPrompt {
    std::uint32_t entity = 0;
    std::string object;  // placement id
    bool operator==(const TaskPrompt&) const = default;
};

// 66: a task was done; its effects follow.
struct TaskDone {
    std::uint32_t entity = 0;
    std::string object;
    bool operator==(const TaskDone&) const = default;
};

// 67: a player sent a co-op partner's character to a task.
struct SentToTask {
    std::uint32_t sender = 0;  // 0 when the sender has none
    std::uint32_t partner = 0;
    std::string object;
    bool operator==(const SentToTask&) const = default;
};

// 68: a lock whose skill has a minigame: the game plays it and sends PickLock.
struct LockMinigame {
    std::uint32_t actor = 0;
    std::string object;
    std::string skill;
    std::int32_t needed = 0;
    bool operator==(const LockMinigame&) const = default;
};

// 69: an NPC was taken out of the fight alive.
struct Downed {
    std::uint32_t entity = 0;
    std::int32_t kind = 0;  // 1 yields, 2 out, 3 hurt
    bool operator==(const Downed&) const = default;
};

// 70: an NPC was put in irons and became a prisoner of the party.
struct Ironed {
    std::uint32_t entity = 0;
    std::string template_;  // NPC template id
    bool operator==(const Ironed&) const = default;
};

// 71: effects handed a prisoner over.
struct PrisonerDelivered {
    std::string companion;  // NPC template id of the prisoner
    bool operator==(const PrisonerDelivered&) const = default;
};

// 72: a fight between ships began.
struct ShipFightStarted {
    std::string ship;  // id of the other ship
    bool operator==(const ShipFightStarted&) const = default;
};

// 73: one shot in a fight between ships.
struct ShipShot {
    bool ours = false;  // our shot
    bool hit = false;
    std::int32_t damage = 0;
    std::uint8_t part = 0;  // 0 hull, 1 engines, 2 guns
    std::int32_t chance = 0;  // percent
    bool operator==(const ShipShot&) const = default;
};

// 74: the fight between ships ended.
struct ShipFightEnded {
    ShipFightOutcome outcome = ShipFightOutcome::None;
    bool operator==(const ShipFightEnded&) const = default;
};

// 75: the survey journey's fuel ran out and the journey stopped.
struct OutOfFuel {
    bool operator==(const OutOfFuel&) const = default;
};

// 76: a player sat down at a gambling table.
struct SatAtTable {
    std::uint8_t player = 0;
    std::string table;  // gambling table id
    bool operator==(const SatAtTable&) const = default;
};

// 77: a hand at a gambling table was settled, or a cheat was caught.
struct HandSettled {
    std::uint8_t player = 0;
    std::string table;
    std::int32_t net = 0;  // winnings less the stake, negative when lost
    bool operator==(const HandSettled&) const = default;
};

// 78: a player left the gambling table.
struct LeftTable {
    std::uint8_t player = 0;
    std::string table;
    bool operator==(const LeftTable&) const = default;
};

using Event = std::variant<MoveStarted, Moved, Arrived, Blocked, LevelledUp, SkillRaised, PerkTaken, DoorToggled,
                           ContainerToggled, NpcReached, Refused, MapChanged, ConversationStarted, ConversationEnded,
                           CheckRolled, VarChanged, ItemsMoved, WaterChanged, EquipmentChanged, ItemUsed,
                           TradeStarted, TradeEnded, BattleStarted, TurnStarted, AttackResolved, WeaponDropped,
                           Rested, CharacterCreated, BossPhaseChanged, Died, BattleEnded, GameOver, DeathStyled,
                           QuestStageChanged, LogLine, RuleFired, TimerDue, ReputationChanged, NpcSays,
                           CompanionJoined, ApprovalChanged, CompanionLeft, SignRead, TriggerFired, TheftSeen,
                           HpChanged, EnteredSurveyMap, SurveyStep, Encounter, LocationReached, EndingRolled,
                           CinematicPlayed, SoundPlayed, ScreenFlashed, Bark, Blast, Stunned, WaterPaid,
                           ParchedChanged, Unlocked, DecorationChanged, PlayerDown, PlayerUp, ItemGiven, SeatChanged,
                           TaskPrompt, TaskDone, SentToTask, LockMinigame, Downed, Ironed, PrisonerDelivered,
                           ShipFightStarted, ShipShot, ShipFightEnded, OutOfFuel, SatAtTable, HandSettled, LeftTable>;

// The event list: owned by the caller that receives it; producers append, nothing reorders.
using EventList = std::vector<Event>;

// The tag of an alternative: kEventTag<Died> is 29.
template <class E>
inline constexpr std::uint32_t kEventTag = VariantTag<E, Event>::value;

inline std::uint32_t eventTag(const Event& event) { return static_cast<std::uint32_t>(event.index()); }

}  // namespace bw

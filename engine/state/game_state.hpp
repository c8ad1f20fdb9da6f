// The running game (`GameState`): clock counters, the current map and its actors, the random
// generator, the players, and everything else the game remembers, as one plain value. Its keyed
// lists stay sorted so that equal states write equal text and hash alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/state/day_papers.hpp"
#include "engine/state/entity.hpp"
#include "engine/state/map_marks.hpp"
#include "engine/state/object_state.hpp"
#include "engine/state/party_records.hpp"
#include "engine/state/rng.hpp"
#include "engine/state/ship_battle.hpp"
#include "engine/state/state_field.hpp"
#include "engine/state/story_records.hpp"
#include "engine/state/table_state.hpp"
#include "engine/state/talk_trade_battle.hpp"
#include "schema/schema.hpp"

namespace bw {

class ContentDB;
struct AttackProfile;
struct MapDoc;
struct ObjectPlacement;
struct SurveyMap;

// Sorted lists (searched by bisection, kept so by every change): `entities` by id; `vars`,
// `visitedMaps`, `met`, `xpPaid`, `quests` and `reputation` by their ids, byte-wise, each once;
// `objects` and `npcStates` by (map, instance). The other lists keep the order of events.
// No equality of its own: nothing compares whole states, and the writer compares member by member.
struct GameState {
    std::int32_t schemaVersion = 1;
    std::uint64_t tick = 0;  // ticks run since the game began
    std::string map;         // the current map, whose actors are `entities`
    Rng rng;
    std::uint32_t nextEntityId = 1;
    std::vector<PlayerSlot> players;  // player 0 first
    std::vector<Entity> entities;
    std::vector<ObjectState> objects;
    std::vector<VarValue> vars;  // only variables that were set; the rest hold their defaults
    std::optional<Conversation> conversation;
    std::vector<GroundItem> ground;
    std::vector<std::string> visitedMaps;
    std::int32_t nextDropId = 1;  // the next dropped stack is "dropped_<n>"
    std::optional<TradeSession> trade;
    std::optional<Battle> battle;
    bool gameOver = false;
    std::vector<Decal> decals;
    std::vector<QuestProgress> quests;
    std::int32_t dayOffset = 0;  // whole days added by effects
    // Death styles the driving game program wants used, first first; never written. Combat takes
    // an id from the front at each kill.
    std::vector<std::string> deathStyleQueue;
    std::uint64_t clockOffset = 0;  // ticks added beyond those run (resting, ending the day)
    std::uint64_t clockHeld = 0;    // ticks the clock stood still; clock = tick + clockOffset - clockHeld
    bool onWorldMap = false;
    TilePos worldPos;
    std::string travelTarget;  // the survey-map location of the journey under way
    std::optional<TilePos> travelCell;
    std::string charted;  // one '#' (charted) or '.' per survey-map cell, row after row
    std::int32_t travelCooldown = 0;
    std::vector<Timer> timers;  // in the order started
    std::vector<RuleState> rules;  // in the order of worldstate.json's rules
    std::vector<FactionStanding> reputation;
    std::vector<PartyMember> party;  // in the order joined, never removed
    std::vector<NpcState> npcStates;
    std::vector<TriggerState> triggers;  // in the order of first use
    // Dialogue steps whose experience was paid: "*/" + dialogue ":" node ["#" reply]; an entry
    // "<player>/" + step (or "-/" + step) also counts, though nothing here adds one.
    std::vector<std::string> xpPaid;
    std::int32_t upkeepDay = 0;
    std::int32_t ledgerDay = 0;
    std::vector<std::string> eventsHappened;  // in the order they happened
    std::vector<Decoration> decor;
    std::int32_t nextDecorId = 1;
    std::optional<Departure> departure;
    std::optional<ShipBattle> shipBattle;
    std::optional<TableState> table;
    std::vector<std::string> met;  // NPC template ids talked with
    std::string pendingTalk;       // instance id of an NPC about to start a conversation
    std::vector<DayPapers> papers;  // oldest first
    bool papersUnread = false;

    // ---- Queries and changes, each defined in the file of its subject ---------------------------
    // state_queries.cpp: lookups; none is an answer, never an error.
    const Entity* findEntity(std::uint32_t id) const;
    Entity* findEntity(std::uint32_t id);
    const PlayerSlot* findPlayer(std::uint8_t index) const;
    // The character of the player's slot; null without the slot or its entity.
    const Entity* playerCharacter(std::uint8_t index) const;
    Entity* playerCharacter(std::uint8_t index);
    // The slot of the player whose character the entity is; null for entity 0 and for the rest.
    const PlayerSlot* playerOf(std::uint32_t entity) const;
    bool isCoop() const;
    bool isAlone() const;  // no party member is with the party
    const PartyMember* findPartyMember(std::string_view npc) const;  // status active only
    PartyMember* findPartyMember(std::string_view npc);
    const PartyMember* findPartyMemberByEntity(std::uint32_t entity) const;
    PartyMember* findPartyMemberByEntity(std::uint32_t entity);
    bool hasPartyMemberEntity(std::uint32_t entity) const;
    const Decoration* findDecoration(std::int32_t id) const;
    Decoration* findDecoration(std::int32_t id);
    // object_states.cpp: doors, locks and containers.
    bool isObjectOpen(const ContentDB& db, std::string_view mapId, const ObjectPlacement& placement) const;
    void setObjectOpen(std::string_view mapId, std::string_view instance, bool open);
    bool isObjectUnlocked(std::string_view mapId, std::string_view instance) const;
    void unlockObject(std::string_view mapId, std::string_view instance);
    void setContainerContents(const ContentDB& db, std::string_view mapId, const ObjectPlacement& placement,
                              std::optional<std::uint8_t> player, const std::vector<KitItem>& items);
    // day_clock.cpp and storms.cpp: the time of day is worked out, never stored.
    std::uint64_t clockTick() const;
    std::int32_t dayLight(const ContentDB& db) const;
    bool isStormNow(const ContentDB& db) const;
    // darkness.cpp: outdoors while the lamps are lit, a cell no light stands near is dark.
    bool isDarkAt(const ContentDB& db, TilePos cell) const;
    // walk_grid.cpp and line_of_sight.cpp: the current map as actors move and see on it.
    std::int32_t walkCost(const ContentDB& db, const MapDoc& mapDoc, TilePos cell, std::uint32_t walker) const;
    bool livingNpcAt(TilePos cell, std::uint32_t walker) const;
    bool lineOfSight(const ContentDB& db, const MapDoc& mapDoc, TilePos a, TilePos b) const;
    // worn_bonuses.cpp: every sheet's `worn` list from the armour, head and trinket slots.
    void updateWornBonuses(const ContentDB& db);
    // attack_supplies.cpp: a thrown weapon is gone once thrown.
    void useUpThrown(std::uint32_t attacker, const AttackProfile& profile);
    // survey_charting.cpp: the survey-map cells the party has seen (`charted`).
    bool isCharted(const SurveyMap& survey, TilePos cell) const;
    void chartAround(const SurveyMap& survey, TilePos centre, std::int32_t radius);
    // survey_entry.cpp: the party leaves the current map (kept in `map`) for the survey map.
    void enterSurveyMap(const ContentDB& db);
    // coop_gathering.cpp: whether every living player's character is within `coopGather` of the
    // cell; never while a conversation or a trade holds the party.
    bool allGatheredAt(const ContentDB& db, TilePos cell) const;
    // map_forgetting.cpp: the stored NPCs, object states, ground items, trigger states, decals and
    // the visit of a map are dropped; decorations and the rest stay, each list in its order.
    void forgetMap(std::string_view mapId);
    // npc_storage.cpp: an entity taken off the map for good; an NPC is stored as fled first.
    // Nothing for an id no entity has.
    void removeEntity(std::uint32_t id);

    template <class V>
    static constexpr void reflect(V&& visit) {
        using G = GameState;
        visit(field(&G::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        visit(unsignedField(&G::tick, "tick", "Tick"));
        visit(idField(&G::map, "map", "Map").ref(RefKind::Map));
        visit(field(&G::rng, "rng", "RNG"));
        visit(field(&G::nextEntityId, "nextEntityId", "Next entity id"));
        visit(field(&G::players, "players", "Players"));
        visit(field(&G::entities, "entities", "Entities"));
        visit(field(&G::objects, "objects", "Object states"));
        visit(field(&G::vars, "vars", "World state"));
        visit(field(&G::conversation, "conversation", "Conversation"));
        visit(field(&G::ground, "ground", "Ground items"));
        visit(idListField(&G::visitedMaps, "visitedMaps", "Visited maps"));
        visit(field(&G::nextDropId, "nextDropId", "Next drop id"));
        visit(field(&G::trade, "trade", "Trade"));
        visit(field(&G::battle, "battle", "Battle"));
        visit(field(&G::gameOver, "gameOver", "Game over"));
        visit(field(&G::decals, "decals", "Decals"));
        visit(field(&G::quests, "quests", "Quests"));
        visit(field(&G::dayOffset, "dayOffset", "Day offset"));
        visit(unsignedField(&G::clockOffset, "clockOffset", "Clock offset"));
        visit(unsignedField(&G::clockHeld, "clockHeld", "Clock held (ticks)").omitIfDefault());
        visit(field(&G::onWorldMap, "onWorldMap", "On the survey map"));
        visit(field(&G::worldPos, "worldPos", "Survey map position"));
        visit(idField(&G::travelTarget, "travelTarget", "Travelling to"));
        visit(field(&G::travelCell, "travelCell", "Travelling to cell"));
        visit(field(&G::travelCooldown, "travelCooldown", "Travel cooldown"));
        visit(textField(&G::charted, "charted", "Charted cells").omitIfDefault());
        visit(field(&G::reputation, "reputation", "Reputation"));
        visit(field(&G::party, "party", "Party"));
        visit(field(&G::npcStates, "npcStates", "NPC states"));
        visit(field(&G::triggers, "triggers", "Map triggers"));
        visit(field(&G::timers, "timers", "Timers"));
        visit(field(&G::rules, "rules", "Rules"));
        visit(textListField(&G::xpPaid, "xpPaid", "Dialogue XP paid").omitIfDefault());
        visit(field(&G::upkeepDay, "upkeepDay", "Water upkeep paid to day").omitIfDefault());
        visit(field(&G::ledgerDay, "ledgerDay", "The day's ledger run to day").omitIfDefault());
        visit(idListField(&G::eventsHappened, "eventsHappened", "Events that happened").omitIfDefault());
        visit(field(&G::decor, "decor", "Decorations").omitIfDefault());
        visit(field(&G::nextDecorId, "nextDecorId", "Next decoration id").omitIfDefault());
        visit(field(&G::departure, "departure", "Waiting at an exit (co-op)").omitIfDefault());
        visit(field(&G::shipBattle, "shipBattle", "Fight between ships").omitIfDefault());
        visit(field(&G::table, "table", "At a gambling table").omitIfDefault());
        visit(idListField(&G::met, "met", "People talked with").omitIfDefault());
        visit(idField(&G::pendingTalk, "pendingTalk", "Waiting to talk (instance)").omitIfDefault());
        visit(field(&G::papers, "papers", "The day's papers").omitIfDefault());
        visit(field(&G::papersUnread, "papersUnread", "Papers unread").omitIfDefault());
    }
};

}  // namespace bw

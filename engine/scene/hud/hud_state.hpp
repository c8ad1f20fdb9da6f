// What a game hands its dash each frame (one record for every dash: the head all of them read,
// then one section per game mode), the pointer the dash reads and the clicks it reports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/sprite_atlas.hpp"

namespace bw {

// One crew member above the plate: a name and a meter.
struct CrewChip {
    std::string name;
    std::int32_t value = 0;
    std::int32_t max = 0;
};

// The salvage yard dash's books and crew lights.
struct YardSection {
    bool hasBooks = false;  // the BKS tab works and the books show the day's lines
    std::int32_t perDay = 0;  // money gained (negative: lost) per day
    std::int32_t owed = 0;  // 0 or less shows nothing
    std::string booksNote;
    bool booksNoteAlarm = false;
    std::vector<std::int32_t> crewLights;  // 0 to 100 each; the first 12 show
};

// The writ dash: the writ taken and the irons carried.
struct WritSection {
    bool hasWritBook = false;
    std::string writTarget;  // empty: no writ taken
    std::string writOffence;
    std::int32_t writReward = 0;
    std::string writStatus;
    bool writStatusGood = false;  // green ink, else red
    std::int32_t irons = -1;  // negative hides them
};

// The ship dash.
struct ShipSection {
    bool hasShip = false;
    std::int32_t hull = 0;
    std::int32_t hullMax = 0;
    std::int32_t fuel = -1;  // negative: an empty fuel meter
    std::int32_t fuelMax = 0;
    std::int32_t hold = 0;
    std::int32_t holdMax = -1;  // negative hides the hold line
    std::int32_t wanted = -1;  // 0 to 100; negative hides the wanted lights
    std::int32_t engines = -1;  // 0 to 100; negative hides engines and guns
    std::int32_t guns = 0;  // 0 to 100
    std::vector<std::int32_t> shipCrew;  // 0 to 100 each; the first 14 show
};

// The town dash.
struct TownSection {
    bool hasTown = false;
    std::string townName;
    std::int32_t treasury = 0;
    std::int32_t treasuryPerDay = 0;
    std::int32_t trust = -1;  // the four meters: 0 to 100, negative leaves them empty
    std::int32_t water = -1;
    std::int32_t power = -1;
    std::int32_t safety = -1;
    std::int32_t population = -1;  // negative hides it
    bool bell = false;
    bool inOffice = false;
    std::string notice;  // empty: none
    bool noticeUrgent = false;
};

// The train dash.
struct TrainSection {
    bool hasTrain = false;
    std::string lineName;  // empty shows the default line label
    std::int32_t trainFuel = -1;  // negative hides the needle and the number
    std::int32_t trainFuelMax = 0;
    std::int32_t engine = -1;  // conditions 0 to 100; negative: the lamp stays dark
    std::int32_t brakes = -1;
    std::int32_t coupling = -1;
    std::int32_t load = 0;
    std::int32_t loadMax = -1;  // negative hides the LOAD row
    std::vector<std::string> stations;  // in route order
    std::int32_t station = 0;  // where the locomotive stands or which it last left
    std::int32_t nextStation = -1;  // the station ahead; negative: none
    std::int32_t trainState = 0;  // 0 at a station, 1 running, 2 halted on the line
    std::string trainAlarm;  // empty: no alarm line
    bool trainAlarmOn = false;
};

// Someone on the home dash's street.
struct HomePerson {
    std::string name;
    std::int32_t attitude = 0;  // 20 or more friendly, below -19 hostile
};

// The home dash.
struct HomeSection {
    bool hasHomeBook = false;
    std::string homeName;  // empty shows the default home label
    std::int32_t lawn = -1;  // negative hides the lawn row
    std::int32_t lawnMax = 0;
    std::int32_t homeRating = -1;  // 0 to 100; negative hides the little homes
    std::vector<HomePerson> people;  // the first 7 show
    std::string notice;  // empty: no notice strip
    bool noticeUrgent = false;
};

// One meter of the clock and quiz dashes.
struct ClockMeter {
    std::string name;
    std::int32_t value = 0;  // 0 to 100
    bool inverted = false;  // high values are the bad ones
};

// The clock dash and, during a quiz round, the quiz dash.
struct ClockSection {
    bool hasClockBook = false;
    std::string role;  // empty: the dash's default role
    std::string roleNote;
    std::string clock;  // as the game formats it; empty shows "--:--"
    std::string nextEvent;
    std::int32_t tallyA = -1;  // negative hides it
    std::int32_t tallyB = -1;  // negative hides it
    std::vector<ClockMeter> meters;  // the first four show
    std::int32_t gauge = -1;  // 0 to 100; negative hides it
    std::string ticker;
    bool tickerAlarm = false;
    bool quizRound = false;  // the quiz dash is drawn instead of the clock dash
    std::string tallyALabel;
    std::string tallyBLabel;
    std::string tallyBSuffix;
    std::string gaugeLabel;
};

// Filled by the game each frame. Numbers whose negative values mean "none" or "hidden" start
// negative, so a record that leaves them alone shows nothing of them. A dash reads the head and
// its own section.
struct HudState {
    const std::vector<std::string>* log = nullptr;  // oldest first; not owned; null: an empty log
    std::int32_t hp = 0;
    std::int32_t maxHp = 0;
    std::int32_t ap = 0;
    std::int32_t maxAp = 0;  // action pips shown
    bool inCombat = false;
    bool myTurn = false;
    std::string toolName;
    std::string toolSprite;  // empty: no icon
    std::string frameArt;  // a picture in place of the drawn backdrop; empty: none
    std::int32_t toolAp = 0;
    std::int32_t toolRange = 0;
    bool aimed = false;
    std::int32_t aimedAp = 0;
    std::int32_t armour = 0;
    std::int32_t money = -1;  // negative hides the hauler dash's money line
    bool parched = false;
    std::int32_t toolUses = -1;  // -1: the tool has none
    bool sheetOpen = false;
    std::string place;  // empty hides the place plate
    std::int32_t hitChance = -1;  // percent; negative: no target
    std::string targetName;
    const SpriteAtlas* atlas = nullptr;  // for frameArt and toolSprite; not owned
    std::vector<CrewChip> crew;

    YardSection yard;
    WritSection writ;
    ShipSection ship;
    TownSection town;
    TrainSection train;
    HomeSection home;
    ClockSection clock;
};

// The pointer in canvas pixels, and whether the game counts a click in this frame.
struct HudMouse {
    float x = -1;
    float y = -1;
    bool pressed = false;
};

// What was clicked in this frame; a dash only ever sets these.
struct HudClicks {
    bool endTurn = false;
    bool inventoryTab = false;
    bool logTab = false;
    bool characterTab = false;
    bool toolBox = false;
    bool placePlate = false;
    bool modePanel = false;

    bool operator==(const HudClicks&) const = default;
};

}  // namespace bw

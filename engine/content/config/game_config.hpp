// GameConfig, the root record of config.json: the settings the whole engine shares (simulation rate,
// start map, levelling, colours, co-op, kits, day clock) and one member per section, each section
// declared in its own header. Also the `game` section (GameInfo), the identity of the game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/config/backgrounds_progression.hpp"
#include "engine/content/config/combat.hpp"
#include "engine/content/config/day_ledger_events_markets.hpp"
#include "engine/content/config/exchanges.hpp"
#include "engine/content/config/facility.hpp"
#include "engine/content/config/gambling_tables.hpp"
#include "engine/content/config/intro_cinematics_ending.hpp"
#include "engine/content/config/ledger_screen.hpp"
#include "engine/content/config/neighbourhood.hpp"
#include "engine/content/config/player_look.hpp"
#include "engine/content/config/reputation_day_cycle.hpp"
#include "engine/content/config/rumours_tutorial.hpp"
#include "engine/content/config/ship.hpp"
#include "engine/content/config/sounds_mumbles_adventures.hpp"
#include "engine/content/config/tending_court.hpp"
#include "engine/content/config/theft_watch_skills.hpp"
#include "engine/content/config/town_train.hpp"
#include "engine/content/config/ui_theme.hpp"
#include "engine/content/config/water_attributes_weather.hpp"
#include "engine/content/config/writ_book.hpp"
#include "engine/content/shared/job_text.hpp"
#include "engine/content/shared/kit.hpp"
#include "schema/schema.hpp"

namespace bw {

// Binds the settings of config.json to plain structs, with one reflect list per struct linking a
// member to its JSON key, its label and its limits. The readers, the key tests and the field walk
// work from that list, so a member without a row there is still compared by operator== but is
// neither read nor validated. A target normally starts fresh, which makes the member initialisers
// the values of settings the file leaves out. The rows are taken in the order they are written,
// and findings come out in that order too.
inline constexpr std::string_view kDefaultCreationTitle = "WHO WILL YOU BE";

// The initialisers stand in for keys a config leaves out. No member is required here, and the
// `game` row in GameConfig is not required either.
struct GameInfo {
    std::string title = "Bramwick";
    std::string saveFolder = "Bramwick";
    std::string credits;
    // The conversion is spelled out because std::string has no implicit constructor from
    // std::string_view.
    std::string creationTitle = std::string(kDefaultCreationTitle);
    std::string updateUrl;  // empty: the update manifest the build carries

    bool operator==(const GameInfo&) const = default;

    // Static, since the rows carry pointers to members and no GameInfo object: the visitor applies
    // them to whatever instance it works on. The visitor is called as an lvalue and not forwarded,
    // because the same one has to take every row in turn.
    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = GameInfo;
        visit(textField(&R::title, "title", "Title"));
        // Two games that both keep the default would share one folder, so each game needs its own
        // value. Changing it later points the game at a different folder, and nothing in this
        // record moves the saves already written.
        visit(textField(&R::saveFolder, "saveFolder", "Save folder")
                  .help("Under %APPDATA%\\Quillfen Studio; another game's saves never mix with these"));
        visit(textField(&R::credits, "credits", "Credits").omitIfDefault());
        visit(textField(&R::creationTitle, "creationTitle", "Character creation heading").omitIfDefault());
        visit(textField(&R::updateUrl, "updateUrl", "Update manifest")
                  .omitIfDefault()
                  .help("https://.../latest.json. Empty: the build's own (BRAMWICK_UPDATE_URL)"));
    }
};

// Sections are held by value, so one GameConfig owns its lists and strings. Maps, templates,
// colours and variables appear as plain string ids; a row with a ref says what kind of thing its
// id must name, and the field walk looks that up.
struct GameConfig {
    std::int32_t schemaVersion = 1;
    GameInfo game;
    std::int32_t simHz = 30;        // simulation ticks per second
    // Counted in ticks, so walking speed depends on simHz as well: raising simHz alone from 30 to
    // 60 gives 60 / 6 = 10 tiles per second, and this has to become 12 to stay at 5.
    std::int32_t ticksPerStep = 6;  // ticks one step to the next tile takes
    std::string startMap;
    std::string playerTemplate;
    std::string playerSpawn;
    std::int32_t perkEveryLevels = 3;
    // Totals from the start, not the cost of each step. With {100, 250, 450}, level 2 comes at 100
    // XP, level 3 at 250 (150 more) and level 4, the highest, at 450. An empty list leaves level 1
    // as the highest.
    std::vector<std::int32_t> levelXp;  // entry i: total XP for level i + 2
    std::string backgroundColor;
    std::string cursorColor;
    std::vector<std::string> playerColors;  // one per player number, player 1 first
    std::string exitColor;
    std::int32_t interactRange = 1;   // tiles
    std::int32_t coopGather = 4;      // tiles
    std::int32_t coopExitWait = 10;   // seconds
    // With 50 and three players standing as the fight starts, two count as extra, so an enemy
    // built with 40 HP gets +100%, which is 80. At 0 the enemy keeps the HP it was built with.
    std::int32_t coopEnemyHp = 0;     // + % per player past the first
    std::int32_t coopEnemyDamage = 0;
    // A share of XP, not of the level: with levelXp {100, 250} and player 1 at 300 XP (level 3), a
    // value of 50 gives the newcomer 150 XP, which is level 2.
    std::int32_t coopJoinXpPercent = 100;
    std::int32_t coopGetUpPercent = 25;
    UiTheme ui;
    std::int32_t startingWater = 0;  // litres
    Kit startingKit;
    Kit joinKit;
    // Also counted in ticks, so it has to change along with simHz: a day of 10 minutes at 30 Hz is
    // 10 x 60 x 30 = 18000.
    std::int32_t ticksPerDay = 0;  // 0: no day clock, the time reads as noon
    std::int32_t dayStartHour = 6;
    CombatRules combat;
    TheftRules theft;
    WatchRules watch;
    SkillUseRules skillUses;
    WaterUpkeep upkeep;
    AttributeEffects attributeEffects;
    WeatherRules weather;
    std::string constitutionStat;
    std::string reflexStat;
    std::vector<ReputationTier> reputation;
    // At 100 prices stay as they are. With the variable at 150, a price of 20 becomes 20 x 150 /
    // 100 = 30; at 50 it becomes 10.
    std::string priceVar;  // an integer world-state variable: prices x value / 100
    std::string spriteAtlas;
    std::string introAtlas;
    std::vector<std::string> playerSprites;
    // The keys sit at percentages of the day, so they stretch with it: with 18000 ticks a key at
    // 25% falls on tick 4500, and a longer day needs no new keys.
    std::vector<DayCycleKey> dayCycle;
    std::string crewMap;
    std::vector<Background> backgrounds;
    Progression progression;
    std::vector<IntroCard> intro;
    std::vector<Cinematic> cinematics;
    std::vector<EndingSlide> ending;
    std::vector<JobText> jobText;
    PlayerLook playerLook;
    std::vector<Rumour> rumours;
    std::int32_t rumourPercent = 40;
    std::vector<TutorialTip> tutorial;
    SoundTable sounds;
    std::vector<MumbleVoice> mumbles;
    std::vector<std::string> ordinaryMumbles;
    std::vector<Adventure> adventures;
    std::vector<DailyLine> daily;
    std::vector<DayEvent> events;
    // Events are rolled in list order, so with the default of 1 the first that fires uses up the
    // day and the entries after it wait for another; 0 lets none fire.
    std::int32_t eventsPerDay = 1;  // the most `events` that fire on one new day
    std::vector<Market> markets;
    LedgerScreen ledger;
    WritBook writBook;
    ShipConfig ship;
    std::vector<GamblingTable> tables;
    TownConfig town;
    TrainConfig train;
    std::vector<Exchange> exchanges;
    std::vector<TendingRule> tending;  // declared here, but read after `facility`: the list decides
    NeighbourhoodConfig neighbourhood;
    FacilityConfig facility;
    CourtConfig court;

    // Compares member by member and takes in a new member by itself. It needs an operator== in
    // each section type: if one lacks it, this operator becomes deleted and code comparing two
    // configurations no longer compiles.
    bool operator==(const GameConfig&) const = default;

    // A new setting needs a row here as well as a member. Without the row its key counts as
    // unknown, and the value in the file never reaches the member. Moving a row changes the order
    // of reading and reporting; moving a member does not.
    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = GameConfig;
        visit(field(&R::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        visit(field(&R::game, "game", "Game").omitIfDefault());
        // The lower bound of 1 matters because tick counts turn into time by dividing by this
        // rate: a step takes ticksPerStep / simHz seconds, 6 / 30 = 0.2 with the defaults.
        visit(field(&R::simHz, "simHz", "Simulation rate (Hz)").range(1, 240));
        visit(field(&R::ticksPerStep, "ticksPerStep", "Ticks per tile step")
                  .range(1, 120)
                  .help("Walking speed. 6 ticks at 30 Hz = 5 tiles per second"));
        visit(idField(&R::startMap, "startMap", "Start map").ref(RefKind::Map));
        // Required, like playerSpawn below. Neither row carries a ref, so the field walk looks up
        // neither the template nor the spawn point. startMap above is the other way round: looked
        // up as a map, but not required.
        visit(idField(&R::playerTemplate, "playerTemplate", "Player template").required());
        visit(idField(&R::playerSpawn, "playerSpawn", "Player spawn point").required());
        visit(field(&R::perkEveryLevels, "perkEveryLevels", "Perk every N levels").range(1, 50).help("GAME_DESIGN 6.3"));
        // The bound applies to each entry by itself. That the totals increase is a rule between
        // entries, which a row cannot express, so it belongs to the checks of the configuration as
        // a whole.
        visit(field(&R::levelXp, "levelXp", "XP per level")
                  .atLeast(1)
                  .help("Total XP needed for level 2, 3, ... Must increase. Max level = entries + 1"));
        visit(idField(&R::backgroundColor, "backgroundColor", "Background colour").ref(RefKind::PaletteColour));
        visit(idField(&R::cursorColor, "cursorColor", "Hover marker colour").ref(RefKind::PaletteColour));
        visit(idListField(&R::playerColors, "playerColors", "Player colours")
                  .ref(RefKind::PaletteColour)
                  .help("Player 1, 2, ... placeholder colour"));
        visit(idField(&R::exitColor, "exitColor", "Exit marker colour").ref(RefKind::PaletteColour));
        visit(field(&R::interactRange, "interactRange", "Interact range (tiles)").range(1, 10));
        visit(field(&R::coopGather, "coopGather", "Co-op: gathered at an exit (tiles)")
                  .range(1, 40)
                  .help("Every player this close to the exit: the party leaves at once (GAME_DESIGN 9)"));
        // Works as the fallback to coopGather: with 4 tiles and 10 seconds, a party that is all
        // within 4 tiles of the exit leaves at once, and a party with one player further off
        // leaves after 10 seconds.
        visit(field(&R::coopExitWait, "coopExitWait", "Co-op: exit wait (seconds)")
                  .range(0, 120)
                  .help("Otherwise everyone goes after this long; never in a conversation or a trade"));
        visit(field(&R::coopEnemyHp, "coopEnemyHp", "Co-op: enemy HP (+% per extra player)")
                  .range(0, 300)
                  .omitIfDefault()
                  .help("Fights are built for one: set when a fight starts, per player standing past the first"));
        visit(field(&R::coopEnemyDamage, "coopEnemyDamage", "Co-op: enemy damage (+% per extra player)")
                  .range(0, 300)
                  .omitIfDefault());
        visit(field(&R::coopJoinXpPercent, "coopJoinXpPercent", "Co-op: a joining player's XP (% of player 1's)")
                  .range(0, 100)
                  .help("Someone who joins a game under way comes in at the host's level (100); 0: level 1"));
        visit(field(&R::coopGetUpPercent, "coopGetUpPercent", "Co-op: get up after the fight (% HP)")
                  .range(0, 100)
                  .help("A player down while another stands gets up after the fight; 0: dead is dead"));
        visit(field(&R::ui, "ui", "UI theme"));
        visit(field(&R::startingWater, "startingWater", "Starting water (litres)").atLeast(0));
        visit(field(&R::startingKit, "startingKit", "Starting kit").omitIfDefault());
        visit(field(&R::joinKit, "joinKit", "Join kit (co-op, a game under way)").omitIfDefault());
        // The minimum is 0 and not 1 because 0 is the setting that turns the day clock off.
        visit(field(&R::ticksPerDay, "ticksPerDay", "Ticks per day").atLeast(0));
        visit(field(&R::dayStartHour, "dayStartHour", "Day starts at (hour)").range(0, 23).omitIfDefault());
        visit(field(&R::combat, "combat", "Combat"));
        visit(field(&R::theft, "theft", "Theft"));
        visit(field(&R::watch, "watch", "Watched zones").omitIfDefault());
        visit(field(&R::skillUses, "skillUses", "Skill uses").omitIfDefault());
        visit(field(&R::upkeep, "upkeep", "Water upkeep").omitIfDefault());
        visit(field(&R::attributeEffects, "attributeEffects", "What attributes do").omitIfDefault());
        visit(field(&R::weather, "weather", "Dust storms").omitIfDefault());
        visit(idField(&R::constitutionStat, "constitutionStat", "Constitution attribute").ref(RefKind::Attribute));
        visit(idField(&R::reflexStat, "reflexStat", "Reflex attribute").ref(RefKind::Attribute));
        visit(field(&R::reputation, "reputation", "Reputation tiers").omitIfDefault());
        // The ref covers the name of the variable. The percentage itself lives in the world state
        // and can change during play, so this row sets no range for it.
        visit(idField(&R::priceVar, "priceVar", "Price variable (%)")
                  .ref(RefKind::WorldVariable)
                  .omitIfDefault()
                  .help("Int variable; trade prices x value / 100 (water_price_mult)"));
        // Holds the bare id, without folder or extension: `town` stands for
        // assets/atlas/town.json.
        visit(idField(&R::spriteAtlas, "spriteAtlas", "Sprite atlas")
                  .omitIfDefault()
                  .help("assets/atlas/<id>.json made by bwt atlas"));
        visit(idField(&R::introAtlas, "introAtlas", "Intro atlas")
                  .omitIfDefault()
                  .help("assets/atlas/<id>.json, only loaded for the intro"));
        visit(idListField(&R::playerSprites, "playerSprites", "Player sprites").omitIfDefault());
        visit(field(&R::dayCycle, "dayCycle", "Day cycle")
                  .omitIfDefault()
                  .help("Tint keys by % of the day (ticksPerDay)"));
        visit(idField(&R::crewMap, "crewMap", "Crew map")
                  .ref(RefKind::Map)
                  .omitIfDefault()
                  .help("Companions sent home wait here, at a placement of their template"));
        visit(field(&R::backgrounds, "backgrounds", "Backgrounds")
                  .omitIfDefault()
                  .help("LORE 7: picked once at the start"));
        visit(field(&R::progression, "progression", "Progression")
                  .omitIfDefault()
                  .help("GAME_DESIGN 6.1-6.2: attributes, tags, skill points"));
        visit(field(&R::intro, "intro", "Intro cards").omitIfDefault());
        visit(field(&R::cinematics, "cinematics", "Cinematics")
                  .omitIfDefault()
                  .help("Short films a `cinematic` effect plays; pictures from the intro atlas"));
        visit(field(&R::ending, "ending", "Ending slides").omitIfDefault());
        visit(field(&R::jobText, "jobText", "Minigame words")
                  .omitIfDefault()
                  .help("By minigame kind: the line when it's done, the plate, the shouts"));
        visit(field(&R::playerLook, "playerLook", "Player look")
                  .omitIfDefault()
                  .help("Name, build, hair and details picked at the start, drawn in layers"));
        visit(field(&R::rumours, "rumours", "Rumours").omitIfDefault());
        visit(field(&R::rumourPercent, "rumourPercent", "Rumour chance %").range(0, 100));
        visit(field(&R::tutorial, "tutorial", "Pilot's notes (tutorial tips)").omitIfDefault());
        visit(field(&R::sounds, "sounds", "Sounds").omitIfDefault());
        visit(field(&R::mumbles, "mumbles", "Mumbling voices")
                  .omitIfDefault()
                  .help("The mumbling under the talking heads (NpcTemplate.mumble)"));
        // The elements are bare ids, hence idListField; `mumbles` above holds whole records, which
        // are read through a field list of their own.
        visit(idListField(&R::ordinaryMumbles, "ordinaryMumbles", "Ordinary mumbles")
                  .omitIfDefault()
                  .help("Who has none of their own gets one of these, by their id"));
        visit(field(&R::adventures, "adventures", "Adventures")
                  .omitIfDefault()
                  .help("The other games, opened from the title like add-ons"));
        visit(field(&R::daily, "daily", "The day's ledger")
                  .omitIfDefault()
                  .help("Each day that passes: every line whose condition holds (wages, upkeep, income)"));
        visit(field(&R::events, "events", "Things that happen")
                  .omitIfDefault()
                  .help("Rolled each new day, in order, up to eventsPerDay"));
        visit(field(&R::eventsPerDay, "eventsPerDay", "Events per day").range(0, 10).omitIfDefault());
        visit(field(&R::markets, "markets", "Markets")
                  .omitIfDefault()
                  .help("Kinds of things whose price falls as you sell them"));
        visit(field(&R::ledger, "ledger", "Ledger screen").omitIfDefault());
        visit(field(&R::writBook, "writBook", "Writ book")
                  .omitIfDefault()
                  .help("Wanted posters and their case files"));
        visit(field(&R::ship, "ship", "Ship")
                  .omitIfDefault()
                  .help("Your ship, fights with other ships, the hold"));
        visit(field(&R::tables, "tables", "Gambling tables")
                  .omitIfDefault()
                  .help("PIPS, the WHEEL, TALLY"));
        visit(field(&R::town, "town", "Town")
                  .omitIfDefault()
                  .help("The town you run: its treasury pays the day's ledger, its stats on the dash"));
        visit(field(&R::train, "train", "Train")
                  .omitIfDefault()
                  .help("The train you run, on its dash: fuel, the engine, brakes, couplings, the route"));
        visit(field(&R::exchanges, "exchanges", "Exchanges")
                  .omitIfDefault()
                  .help("People in earshot talking among themselves, a line each over their heads"));
        visit(field(&R::neighbourhood, "neighbourhood", "Neighbourhood")
                  .omitIfDefault()
                  .help("The street on the dash: the lawn, kerb appeal, the neighbours, the noticeboard"));
        // The help text is two adjacent literals that the compiler joins into one, so the space
        // that ends the first is what keeps the words apart.
        visit(field(&R::facility, "facility", "Facility")
                  .omitIfDefault()
                  .help("The prisoner's dash: number, cell, the schedule, debt, sentence, reputations, the "
                        "security lamp, the tannoy"));
        visit(field(&R::tending, "tending", "Tended ground")
                  .omitIfDefault()
                  .help("Ground a carried tool tends as you walk it (a lawn mown): a decal per tile, counted"));
        visit(field(&R::court, "court", "Court")
                  .omitIfDefault()
                  .help("the clock that waits for the day to be ended, the day's papers"));
    }
};

// Fills `target` (normally a fresh GameConfig) from config.json, read at `path` (the root: ""), so
// members are reported at their bare keys. Sections report in the place of their key in the list;
// warnings for root keys outside the list come after everything else.
void readGameConfig(const ordered_json& value, GameConfig& target, const ReadContext& context, std::string_view path);
// `path` says where the `game` object sits in the file, so that findings about its members can be
// reported below that place and not at the root.
void readGameInfo(const ordered_json& value, GameInfo& target, const ReadContext& context, std::string_view path);

// Each test covers the keys of one record and not those nested inside it: `game` is known to the
// first and `updateUrl` to the second, but not the other way round.
bool isKnownGameConfigKey(std::string_view key);
bool isKnownGameInfoKey(std::string_view key);

}  // namespace bw

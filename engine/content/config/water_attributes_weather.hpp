// The `upkeep`, `attributeEffects` and `weather` sections of config.json: daily water, what attributes
// feed in combat and approval, and the dust storms (or rain) with how the game shows them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

struct WaterUpkeep {
    std::int32_t litres = 0;  // a day, each player (and companion); 0 switches upkeep off
    std::int32_t roadLitres = 0;
    std::string roadSkill;
    std::int32_t roadSkillAt = 0;
    bool companions = false;
    std::int32_t parchedAp = 1;
    std::vector<std::string> parchedLines;  // log lines by day parched; the game's, not the simulation's
    std::string drinkLine;

    bool operator==(const WaterUpkeep&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = WaterUpkeep;
        visit(field(&R::litres, "litres", "Litres a day")
                  .range(0, 100)
                  .help("Each player and (if set) companion; 0: off"));
        visit(field(&R::roadLitres, "roadLitres", "More on the road")
                  .range(0, 100)
                  .help("A day that turns on the survey map"));
        visit(idField(&R::roadSkill, "roadSkill", "Road skill")
                  .ref(RefKind::Skill)
                  .omitIfDefault()
                  .help("The party's best at roadSkillAt+ pays no road extra"));
        visit(field(&R::roadSkillAt, "roadSkillAt", "Road skill at").range(0, 300).omitIfDefault());
        visit(field(&R::companions, "companions", "Companions drink too").omitIfDefault());
        visit(field(&R::parchedAp, "parchedAp", "Parched: AP fewer").range(0, 10));
        visit(textListField(&R::parchedLines, "parchedLines", "Parched lines (by day)").omitIfDefault());
        visit(textField(&R::drinkLine, "drinkLine", "Drink line").omitIfDefault());
    }
};

// Every default switches its effect off. "Points" of an attribute are its value minus the
// progression's attributePivot, so they go negative below the pivot.
struct AttributeEffects {
    std::string critStat;
    std::int32_t critPerPoint = 0;
    std::int32_t steadyAt = 0;
    std::string meleeStat;
    std::string meleeSkill;
    std::int32_t meleeDamagePerPoint = 0;
    std::int32_t stunResistAt = 0;
    std::string approvalStat;
    std::int32_t approvalPerPoint = 0;

    bool operator==(const AttributeEffects&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = AttributeEffects;
        visit(idField(&R::critStat, "critStat", "Critical chance from").ref(RefKind::Attribute).omitIfDefault());
        visit(field(&R::critPerPoint, "critPerPoint", "Critical % per point").range(0, 10).omitIfDefault());
        visit(field(&R::steadyAt, "steadyAt", "Steady at")
                  .range(0, 20)
                  .omitIfDefault()
                  .help("That attribute this high: no flinch, no running"));
        visit(idField(&R::meleeStat, "meleeStat", "Melee damage from").ref(RefKind::Attribute).omitIfDefault());
        visit(idField(&R::meleeSkill, "meleeSkill", "Melee skill").ref(RefKind::Skill).omitIfDefault());
        visit(field(&R::meleeDamagePerPoint, "meleeDamagePerPoint", "Melee damage % per point")
                  .range(0, 50)
                  .omitIfDefault());
        visit(field(&R::stunResistAt, "stunResistAt", "Stun resist at (Constitution)").range(0, 20).omitIfDefault());
        visit(idField(&R::approvalStat, "approvalStat", "Approval gain from").ref(RefKind::Attribute).omitIfDefault());
        visit(field(&R::approvalPerPoint, "approvalPerPoint", "Approval % per point").range(0, 50).omitIfDefault());
    }
};

// The storm is a pure function of the day, the time of day and this record (no random state), so one
// configuration storms on the same days in every game. Percentages of the day count from its start.
struct WeatherRules {
    std::int32_t stormChance = 0;  // % of days; 0: never
    std::int32_t stormEarliest = 0;
    std::int32_t stormLatest = 50;
    std::int32_t stormLength = 10;
    std::int32_t seed = 0;
    std::int32_t hitPenalty = 0;  // percentage points off a shot past one tile
    std::string color;
    std::string label;
    std::string sound;
    std::string startLine;
    std::string endLine;
    std::string warnSkill;
    std::int32_t warnAt = 0;
    std::string warnLine;
    std::vector<std::string> maps;
    std::string style;

    bool operator==(const WeatherRules&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = WeatherRules;
        visit(field(&R::stormChance, "stormChance", "Storm days (%)").range(0, 100));
        visit(field(&R::stormEarliest, "stormEarliest", "Earliest start (% of day)").range(0, 100));
        visit(field(&R::stormLatest, "stormLatest", "Latest start (% of day)").range(0, 100));
        visit(field(&R::stormLength, "stormLength", "Length (% of day)").range(1, 100));
        visit(field(&R::seed, "seed", "Seed").omitIfDefault());
        visit(field(&R::hitPenalty, "hitPenalty", "Hit chance lost past one tile").range(0, 90));
        visit(idField(&R::color, "color", "Dust colour").ref(RefKind::PaletteColour).omitIfDefault());
        visit(textField(&R::label, "label", "Dash label").omitIfDefault());
        visit(idField(&R::sound, "sound", "Wind loop").omitIfDefault());
        visit(textField(&R::startLine, "startLine", "Log: it comes in").omitIfDefault());
        visit(textField(&R::endLine, "endLine", "Log: it goes").omitIfDefault());
        visit(idField(&R::warnSkill, "warnSkill", "Smelled coming by").ref(RefKind::Skill).omitIfDefault());
        visit(field(&R::warnAt, "warnAt", "...at this skill").range(0, 300).omitIfDefault());
        visit(textField(&R::warnLine, "warnLine", "Log: smelled coming").omitIfDefault());
        visit(idListField(&R::maps, "maps", "Where it blows")
                  .ref(RefKind::Map)
                  .omitIfDefault()
                  .help("Empty: every map that isn't indoors or adrift"));
        visit(textField(&R::style, "style", "Style")
                  .omitIfDefault()
                  .help("rain: falling streaks and a grey veil; empty: a dust storm"));
    }
};

void readWaterUpkeep(const ordered_json& value, WaterUpkeep& target, const ReadContext& context, std::string_view path);
void readAttributeEffects(const ordered_json& value, AttributeEffects& target, const ReadContext& context,
                          std::string_view path);
void readWeatherRules(const ordered_json& value, WeatherRules& target, const ReadContext& context,
                      std::string_view path);

bool isKnownWaterUpkeepKey(std::string_view key);
bool isKnownAttributeEffectsKey(std::string_view key);
bool isKnownWeatherRulesKey(std::string_view key);

}  // namespace bw

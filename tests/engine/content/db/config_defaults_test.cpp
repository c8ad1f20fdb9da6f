// The defaults of a game's configuration: every value a default-made GameConfig holds that is not
// zero, empty or false is listed here by key path; everything else must be zero, empty or false.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/content/db/content_db.hpp"
#include "engine/content/db/memory_source.hpp"
#include "schema/schema_testing.hpp"
#include "tests/engine/content/loading_findings.hpp"

namespace bw::test {
namespace {

using Values = std::map<std::string, std::string>;

// Notes, by key path, every member that is not zero, empty or false: integers as digits, texts
// quoted, flags as true, lists by their length, optionals as present, enumerations by name;
// records are walked through their field lists.
template <class R>
void collect(const R& record, const std::string& path, Values& out);

// Picks one branch at compile time by the exact member type, first match first. A record falls
// through to the last branch and is handed to collect, which calls back here for its members; that
// mutual recursion is why collect is declared ahead.
template <class M>
void note(const M& value, const std::string& path, Values& out) {
    // Only the two 32-bit integer types are known here. A member of another width would match no
    // branch above the last and stop the build there, instead of being left out unnoticed.
    if constexpr (std::is_same_v<M, std::int32_t> || std::is_same_v<M, std::uint32_t>) {
        if (value != 0) out[path] = std::to_string(value);
    } else if constexpr (std::is_same_v<M, bool>) {
        if (value) out[path] = "true";
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (!value.empty()) out[path] = "\"" + value + "\"";
    } else if constexpr (NamedEnum<M>) {
        // The enumerator with value 0 counts as unset, so a default naming it leaves no entry.
        if (static_cast<int>(value) != 0) out[path] = std::string(enumName(value));
    } else if constexpr (detail::IsOptional<M>::value) {
        // Presence is all that is noted; the held value is not walked. The table has no such
        // entry, so no optional may be set by default.
        if (value) out[path] = "present";
    } else if constexpr (detail::IsVector<M>::value) {
        // Elements are not walked either: a list of two shows as 2 entries, whatever it holds.
        if (!value.empty()) out[path] = std::to_string(value.size()) + " entries";
    } else if constexpr (std::is_same_v<M, ordered_json>) {
        // Only null counts as empty for raw JSON; an empty object or a 0 would be noted.
        if (!value.is_null()) out[path] = value.dump();
    } else {
        static_assert(Reflected<M>);
        collect(value, path, out);
    }
}

template <class R>
void collect(const R& record, const std::string& path, Values& out) {
    // Each row of the field list gives access to its member and its key. Inside combat, hpBase is
    // noted under combat.hpBase; the outermost path is empty, so simHz stands without a dot.
    R::reflect([&](const auto& row) { note(row.of(record), joinKeyPath(path, row.info.key), out); });
}

// The table of defaults, by key path; game.creationTitle is checked on its own below.
const Values kDefaults = {
    {"schemaVersion", "1"},
    {"game.title", "\"Bramwick\""},
    {"game.saveFolder", "\"Bramwick\""},
    {"simHz", "30"},
    {"ticksPerStep", "6"},
    {"perkEveryLevels", "3"},
    {"interactRange", "1"},
    {"coopGather", "4"},
    {"coopExitWait", "10"},
    {"coopJoinXpPercent", "100"},
    {"coopGetUpPercent", "25"},
    {"dayStartHour", "6"},
    {"combat.hpBase", "15"},
    {"combat.hpPerConstitution", "3"},
    {"combat.hpPerLevel", "3"},
    {"combat.apBase", "5"},
    {"combat.apMin", "6"},
    {"combat.apMax", "10"},
    {"combat.moveApCost", "1"},
    {"combat.critDamagePercent", "200"},
    {"combat.scaleSkillPerLevel", "2"},
    {"combat.darkAt", "200"},
    {"combat.litRange", "2"},
    {"combat.rangePenalty", "4"},
    {"combat.minHitChance", "5"},
    {"combat.maxHitChance", "95"},
    {"combat.unarmed.apCost", "3"},
    {"combat.unarmed.damageMin", "1"},
    {"combat.unarmed.damageMax", "3"},
    {"combat.unarmed.range", "1"},
    {"combat.aiDelayTicks", "12"},
    {"combat.escapeRange", "7"},
    {"combat.aimedApCost", "1"},
    {"theft.watchRange", "6"},
    {"theft.baseChance", "30"},
    {"theft.perWits", "5"},
    {"theft.stealthDivisor", "2"},
    {"theft.reputation", "-15"},
    {"watch.watchRange", "6"},
    {"watch.baseChance", "5"},
    {"watch.perWits", "3"},
    {"watch.sneakDivisor", "3"},
    {"watch.reputation", "-5"},
    {"skillUses.barterPivot", "20"},
    {"skillUses.barterStep", "3"},
    {"skillUses.barterMax", "25"},
    {"skillUses.medicinePivot", "15"},
    {"skillUses.medicinePercent", "50"},
    {"skillUses.survivalPivot", "20"},
    {"skillUses.survivalPercent", "50"},
    {"skillUses.survivalMax", "60"},
    {"upkeep.parchedAp", "1"},
    {"weather.stormLatest", "50"},
    {"weather.stormLength", "10"},
    {"progression.tagGrowth", "2"},
    {"progression.skillCap", "100"},
    {"progression.attributePivot", "5"},
    {"playerLook.fallbackName", "\"Technician\""},
    {"rumourPercent", "40"},
    {"eventsPerDay", "1"},
    {"train.fuelMax", "20"},
    {"neighbourhood.lawnMax", "1"},
    {"facility.debtLabel", "\"DEBT\""},
    {"facility.sentenceLabel", "\"SENTENCE\""},
    {"facility.sentenceUnit", "\"D\""},
    {"facility.alertLabel", "\"SEC\""},
    {"court.clockHoldHour", "-1"},
    {"court.keepDays", "30"},
};

Values nonZeroValues(const GameConfig& config) {
    Values values;
    collect(config, "", values);
    return values;
}

void expectDefaults(const GameConfig& config) {
    Values values = nonZeroValues(config);
    // A fixed heading in capitals, the length of a title card.
    const std::string& heading = config.game.creationTitle;
    EXPECT_EQ(heading.size(), 15u) << heading;
    for (char c : heading) EXPECT_TRUE(c == ' ' || (c >= 'A' && c <= 'Z') || c == '?' || c == '!') << heading;
    // erase returns how many entries it removed, so 1 also proves that the walk met the heading;
    // it has to go before the comparison, as the table does not list it.
    EXPECT_EQ(values.erase("game.creationTitle"), 1u);
    // Equality of the whole maps works both ways: a new default that is not listed fails as surely
    // as a listed one that changed or went away.
    EXPECT_EQ(values, kDefaults);
}

TEST(ConfigDefaults, ADefaultMadeConfigurationHoldsExactlyTheListedDefaults) { expectDefaults(GameConfig{}); }

TEST(ConfigDefaults, AConfigWithOnlyItsVersionOrNoConfigAtAllKeepsTheListedDefaults) {
    const ContentDB versionOnly(MemorySource{{"config.json", R"({"schemaVersion": 1})"},
                                             {"palettes.json", R"({"schemaVersion": 1, "palettes": []})"}});
    EXPECT_EQ(loadingLines(versionOnly), std::vector<std::string>{});
    expectDefaults(versionOnly.config);

    // No messages are compared here, because a game without config.json reports the file as not
    // found; only the values matter.
    const ContentDB noConfig(MemorySource{{"palettes.json", R"({"schemaVersion": 1, "palettes": []})"}});
    expectDefaults(noConfig.config);
}

TEST(ConfigDefaults, ASectionGivenInPartKeepsTheRestOfItsDefaults) {
    const ContentDB db(MemorySource{{"config.json", R"({"schemaVersion": 1, "combat": {"hpBase": 20}})"},
                                    {"palettes.json", R"({"schemaVersion": 1, "palettes": []})"}});
    EXPECT_EQ(loadingLines(db), std::vector<std::string>{});
    Values expected = kDefaults;
    // Overwrites the 15 of the table. The other combat entries stay, so a reader that cleared the
    // section before filling it would fail here.
    expected["combat.hpBase"] = "20";
    Values values = nonZeroValues(db.config);
    values.erase("game.creationTitle");
    EXPECT_EQ(values, expected);
}

}  // namespace
}  // namespace bw::test

// The checks of config.json that look at more than one field, and of what templates name in it.
#include "engine/content/checks/config_checks.hpp"

#include <algorithm>
#include <string>

#include "engine/content/find_by_id.hpp"
#include "engine/content/checks/reputation_checks.hpp"
#include "engine/content/shared/condition_checks.hpp"
#include "schema/key_path.hpp"

namespace bw {

namespace {

// The three checks after the early return don't depend on each other, so one call can report a
// missing sprite, a missing body group and several empty groups together.
void checkPlayerLook(const PlayerLook& look, Diagnostics& diagnostics) {
    // A game without look groups never builds a figure, so nothing about the look matters.
    if (look.groups.empty()) return;
    const std::string file(kConfigFile);
    if (look.sprite.empty()) diagnostics.error(file, "playerLook.sprite", "the figure sets need a name to start from");
    // One group with the body flag is enough; a second one isn't reported.
    if (std::none_of(look.groups.begin(), look.groups.end(), [](const LookGroup& group) { return group.body; }))
        diagnostics.error(file, "playerLook.groups", "no group picks the body");
    for (std::size_t i = 0; i < look.groups.size(); ++i)
        if (look.groups[i].options.empty())
            diagnostics.error(file, indexKeyPath("playerLook.groups", i), "a group with nothing to pick");
}

// Each threshold is compared only with the one just before it, and equal values count as an error.
// For {0, 100, 50, 80} only index 2 is reported: 50 is not above 100, while 80 is above 50 and
// passes. Starting at 1 lets an empty or one-entry list through and keeps i - 1 in range.
void checkLevelXp(const std::vector<std::int32_t>& levelXp, Diagnostics& diagnostics) {
    for (std::size_t i = 1; i < levelXp.size(); ++i)
        if (levelXp[i] <= levelXp[i - 1])
            diagnostics.error(std::string(kConfigFile), indexKeyPath("levelXp", i), "XP thresholds must increase");
}

// One finding per earlier namesake: a plan repeated three times is reported once, then twice.
void checkBodyPlans(const std::vector<BodyPlan>& plans, Diagnostics& diagnostics) {
    const std::string file(kConfigFile);
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const std::string at = indexKeyPath("combat.bodyPlans", i);
        for (std::size_t j = 0; j < i; ++j)
            if (plans[j].id == plans[i].id)
                diagnostics.error(file, joinKeyPath(at, "id"), "duplicate body plan '" + plans[i].id + "'");
        // Zones are compared only within their own plan, so two plans may use the same zone id.
        const std::vector<BodyZone>& zones = plans[i].zones;
        for (std::size_t k = 0; k < zones.size(); ++k)
            for (std::size_t m = 0; m < k; ++m)
                if (zones[m].id == zones[k].id)
                    diagnostics.error(file, joinKeyPath(indexKeyPath(joinKeyPath(at, "zones"), k), "id"),
                                      "duplicate zone '" + zones[k].id + "'");
    }
}

}  // namespace

// Every step only adds to diagnostics and none stops the next, so one call gathers all findings.
// worldState serves the price variable alone. Mumbles and template references are not covered
// here: they have their own entry points below.
void validateGameConfig(const GameConfig& config, const WorldState& worldState, Diagnostics& diagnostics) {
    checkPlayerLook(config.playerLook, diagnostics);
    checkLevelXp(config.levelXp, diagnostics);
    validateReputationTiers(config.reputation, diagnostics, kConfigFile);
    // The condition is checked without worldState, so nothing here compares the names in it with
    // the declared variables.
    for (std::size_t i = 0; i < config.ending.size(); ++i)
        validateCondition(config.ending[i].when, diagnostics, kConfigFile,
                          joinKeyPath(indexKeyPath("ending", i), "when"));
    checkBodyPlans(config.combat.bodyPlans, diagnostics);
    // A price variable that names nothing is the field check's finding, not repeated here.
    if (const WorldVariable* price = config.priceVar.empty() ? nullptr : worldState.findVariable(config.priceVar);
        price != nullptr && price->type != VarType::Int)
        diagnostics.error(std::string(kConfigFile), "priceVar",
                          "'" + price->id + "' must be an int variable (percent)");
}

void validateMumbles(const GameConfig& config, Diagnostics& diagnostics) {
    const std::string file(kConfigFile);
    const std::vector<MumbleVoice>& voices = config.mumbles;
    // Looking only at earlier entries puts the finding on the later duplicate and never pairs a
    // voice with itself. Three voices with one id give three findings: one at the second, two at
    // the third.
    for (std::size_t i = 0; i < voices.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (voices[j].id == voices[i].id)
                diagnostics.error(file, joinKeyPath(indexKeyPath("mumbles", i), "id"),
                                  "duplicate mumble '" + voices[i].id + "'");
    // An empty entry is looked up like any other name, unlike an empty mumble in a template, which
    // is skipped.
    for (std::size_t i = 0; i < config.ordinaryMumbles.size(); ++i) {
        const std::string& voice = config.ordinaryMumbles[i];
        if (findById(voices, voice) == nullptr)
            diagnostics.error(file, indexKeyPath("ordinaryMumbles", i), "no mumble '" + voice + "' in mumbles");
    }
}

// Findings go under the template's own file, since that is where the name is written; the message
// points to the config.json list it was looked up in. An empty name means the template names none
// and passes.
void validateNpcTemplateConfigRefs(const NpcTemplate& npc, const GameConfig& config, Diagnostics& diagnostics,
                                   std::string_view file) {
    if (!npc.mumble.empty() && findById(config.mumbles, npc.mumble) == nullptr)
        diagnostics.error(std::string(file), "mumble", "no mumble '" + npc.mumble + "' in config.json mumbles");
    // Tested apart from the voice, so a template with both names wrong gets two errors.
    if (!npc.body.empty() && findById(config.combat.bodyPlans, npc.body) == nullptr)
        diagnostics.error(std::string(file), "body", "no body plan '" + npc.body + "' in config.json combat.bodyPlans");
}

}  // namespace bw

// What an NPC template holds for trading and for its three optional roles: the kinds a trader pays
// for, a companion who can join the party, a boss with phases, and a capture that a world-state
// variable keeps track of. They have no file of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/effects.hpp"
#include "schema/schema.hpp"

namespace bw {

// A kind of thing (an item tag, not an item id) and the share of value paid for it.
struct TraderTaste {
    // Matched against words, not definitions, hence no reference kind in reflect; the same word
    // has to appear among an item's tags.
    std::string tag;
    // At 50, an item worth 30 water brings 15.
    std::int32_t percent = 50;

    bool operator==(const TraderTaste&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&TraderTaste::tag, "tag", "Kind (item tag)").required());
        // Values above 100 pay more than the item is worth: at 400 an item worth 30 brings 120. 0
        // pays nothing.
        visit(field(&TraderTaste::percent, "percent", "Pays (% of value)").range(0, 400));
    }
};

// Ties a tag to an amount of approval and, if wanted, a line. The tag is the one required member,
// since without it there is nothing to react to.
struct CompanionReaction {
    std::string tag;  // a free tag, no reference
    std::int32_t approval = 0;
    std::string line;

    bool operator==(const CompanionReaction&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&CompanionReaction::tag, "tag", "Tag").required());
        // Twice as wide as the limits of startingApproval: 200 is the whole distance from -100 to
        // 100, so one reaction can span the scale.
        visit(field(&CompanionReaction::approval, "approval", "Approval").range(-200, 200));
        visit(textField(&CompanionReaction::line, "line", "Line").omitIfDefault());
    }
};

// Holds the companion's rules only. The current approval is not stored here, just where it starts
// and where it ends the partnership.
struct CompanionDef {
    std::int32_t startingApproval = 0;
    // The limit itself counts: starting from 0, two reactions of -25 reach -50, and that is
    // already enough to leave. It shares its scale with startingApproval, so a companion meant to
    // stay needs a start above it.
    std::int32_t leaveBelow = -50;  // leaves at or below this approval
    std::string leaveLine;
    std::vector<CompanionReaction> reactions;
    // A dialogue id, empty when there is none; being a reference, it must name a dialogue that
    // exists.
    std::string dialogue;  // the party dialogue

    bool operator==(const CompanionDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using C = CompanionDef;
        visit(field(&C::startingApproval, "startingApproval", "Starting approval").range(-100, 100));
        visit(field(&C::leaveBelow, "leaveBelow", "Leaves at or below").range(-100, 100));
        visit(textField(&C::leaveLine, "leaveLine", "Leave line").omitIfDefault());
        visit(field(&C::reactions, "reactions", "Reactions").omitIfDefault());
        visit(idField(&C::dialogue, "dialogue", "Party dialogue").omitIfDefault().ref(RefKind::Dialogue));
    }
};

struct BossPhase {
    // Strictly below: with 200 health at full, 50 holds from 99 down, not at 100.
    std::int32_t belowPercent = 50;  // the phase holds below this share of health
    // Empty when the phase brings no change of weapon.
    std::string weapon;              // an item id to switch to
    std::string line;
    Effects effects;

    bool operator==(const BossPhase&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        // Both ends of the scale are left out: a phase at 0 would have no health left to be below
        // it.
        visit(field(&BossPhase::belowPercent, "belowPercent", "Below HP %").range(1, 99));
        visit(idField(&BossPhase::weapon, "weapon", "Switch to weapon").omitIfDefault().ref(RefKind::Item));
        visit(textField(&BossPhase::line, "line", "Line").omitIfDefault());
        visit(field(&BossPhase::effects, "effects", "Effects").omitIfDefault());
    }
};

struct BossDef {
    std::string title;
    // Phases can overlap: at 20 per cent health, those marked 50 and 25 both hold. The vector
    // keeps them in the order given and is not sorted here.
    std::vector<BossPhase> phases;
    std::string deathLine;
    // Kept on the boss itself, apart from the effects that each phase carries.
    Effects deathEffects;

    bool operator==(const BossDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(textField(&BossDef::title, "title", "Title"));
        visit(field(&BossDef::phases, "phases", "Phases").omitIfDefault());
        visit(textField(&BossDef::deathLine, "deathLine", "Death line").omitIfDefault());
        visit(field(&BossDef::deathEffects, "deathEffects", "Death effects").omitIfDefault());
    }
};

// The members describe two separate ways to be taken alive: giving up at low health, or surviving
// a blow that would have killed.
struct CaptureDef {
    std::string stateVar;  // an enumeration variable holding the capture state
    // At 0 there is no yielding, as no living NPC has health below 0 per cent. At 25, one with 80
    // health yields under 20.
    std::int32_t yieldAtPercent = 0;
    // A chance, not a share of health: 30 means about three killing blows in ten leave the NPC
    // alive, and 0 means none do.
    std::int32_t mostlyAlivePercent = 0;
    std::string yieldLine;

    bool operator==(const CaptureDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using C = CaptureDef;
        // The help text lists the words expected as the variable's values, so a change to those
        // states has to be made there too.
        visit(idField(&C::stateVar, "stateVar", "Condition variable")
                  .omitIfDefault()
                  .ref(RefKind::WorldVariable)
                  .help("Enum: yielded, out, wounded, dead, fled, escaped, delivered"));
        visit(field(&C::yieldAtPercent, "yieldAtPercent", "Yields below HP %").range(0, 99).omitIfDefault());
        // Goes up to 100, unlike the yield threshold, because a chance may be a certainty.
        visit(field(&C::mostlyAlivePercent, "mostlyAlivePercent", "Mostly alive %")
                  .range(0, 100)
                  .omitIfDefault()
                  .help("A killing blow leaves them down and alive this often"));
        visit(textField(&C::yieldLine, "yieldLine", "Yield line").omitIfDefault());
    }
};

// Records kept in lists have a list reader beside their own, and the three roles have an optional
// reader; both kinds sit above the reader of the single record.
void readTraderTasteList(const ordered_json& value, std::vector<TraderTaste>& target, const ReadContext& context,
                         std::string_view path);
void readTraderTaste(const ordered_json& value, TraderTaste& target, const ReadContext& context, std::string_view path);
void readOptionalCompanionDef(const ordered_json& value, std::optional<CompanionDef>& target,
                              const ReadContext& context, std::string_view path);
void readCompanionDef(const ordered_json& value, CompanionDef& target, const ReadContext& context,
                      std::string_view path);
void readCompanionReactionList(const ordered_json& value, std::vector<CompanionReaction>& target,
                               const ReadContext& context, std::string_view path);
void readCompanionReaction(const ordered_json& value, CompanionReaction& target, const ReadContext& context,
                           std::string_view path);
void readOptionalBossDef(const ordered_json& value, std::optional<BossDef>& target, const ReadContext& context,
                         std::string_view path);
void readBossDef(const ordered_json& value, BossDef& target, const ReadContext& context, std::string_view path);
void readBossPhaseList(const ordered_json& value, std::vector<BossPhase>& target, const ReadContext& context,
                       std::string_view path);
void readBossPhase(const ordered_json& value, BossPhase& target, const ReadContext& context, std::string_view path);
void readOptionalCaptureDef(const ordered_json& value, std::optional<CaptureDef>& target, const ReadContext& context,
                            std::string_view path);
void readCaptureDef(const ordered_json& value, CaptureDef& target, const ReadContext& context, std::string_view path);

}  // namespace bw

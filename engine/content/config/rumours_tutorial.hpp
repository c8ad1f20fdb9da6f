// The `rumours` and `tutorial` sections of config.json: lines characters may say while a condition
// holds, and the pilot's notes, tips each shown after one kind of event and marked done by another.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/condition.hpp"
#include "schema/schema.hpp"

namespace bw {

// One line characters may say, only while `when` holds. `when` is held by value: null there is a
// type error, not "no condition".
struct Rumour {
    std::string text;
    Condition when;
    std::vector<std::string> factions;  // faction ids; empty: anyone may say it

    bool operator==(const Rumour&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = Rumour;
        visit(textField(&R::text, "text", "Text").required());
        visit(field(&R::when, "when", "Said when").omitIfDefault());
        visit(idListField(&R::factions, "factions", "Said by (factions)").omitIfDefault());
    }
};

// The kinds of event a tip is shown after or marked done by. Stored in one byte; the names are
// matched exactly, case and length included.
enum class TutorialTrigger : std::uint8_t {
    Start,
    Moved,
    Container,
    Item,
    Map,
    Talk,
    Fight,
    FightEnd,
    Quest,
    Papers,
    Encounter,
    EncounterLeft,
};

template <>
struct EnumNames<TutorialTrigger> {
    static constexpr std::string_view names[] = {"start", "moved",  "container", "item",      "map",
                                                 "talk",  "fight",  "fight_end", "quest",     "papers",
                                                 "encounter", "encounter_left"};
};

// One tip of the pilot's notes.
struct TutorialTip {
    std::string id;
    std::string text;
    TutorialTrigger showOn = TutorialTrigger::Start;
    TutorialTrigger doneOn = TutorialTrigger::Moved;

    bool operator==(const TutorialTip&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = TutorialTip;
        visit(idField(&R::id, "id", "ID").required());
        visit(textField(&R::text, "text", "Text").required());
        visit(field(&R::showOn, "showOn", "Show after"));
        visit(field(&R::doneOn, "doneOn", "Done when"));
    }
};

// The trigger whose name equals `name` exactly (same bytes, same length), or none.
std::optional<TutorialTrigger> tutorialTriggerFromName(std::string_view name);

void readRumourList(const ordered_json& value, std::vector<Rumour>& target, const ReadContext& context,
                    std::string_view path);
void readRumour(const ordered_json& value, Rumour& target, const ReadContext& context, std::string_view path);
void readTutorialTipList(const ordered_json& value, std::vector<TutorialTip>& target, const ReadContext& context,
                         std::string_view path);
void readTutorialTip(const ordered_json& value, TutorialTip& target, const ReadContext& context, std::string_view path);
void readTutorialTrigger(const ordered_json& value, TutorialTrigger& target, const ReadContext& context,
                         std::string_view path);

bool isKnownRumourKey(std::string_view key);
bool isKnownTutorialTipKey(std::string_view key);

}  // namespace bw

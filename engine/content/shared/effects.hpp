// `Effects`, the scripted outcome of content: experience, variables, items, water, quests, timers,
// reputation, companions, travel, the clock, a sound, a screen flash, a conversation and more. Each
// part does nothing at its default, so `{}` is an outcome that changes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/effect_entries.hpp"
#include "schema/schema.hpp"

namespace bw {

// Describes an outcome once as data and once as a field list, so that reading, checking, key
// lookup and writing share the same names and limits. `reflect` hands the visitor one descriptor
// per member, which pairs a member pointer with its JSON key, a label and its rules. The functions
// declared after the struct pass a whole `Effects` to those walks; they don't apply it to the
// game. Keys are written in the order of the list, which differs from the declarations at `kill`
// and `reveal`. A new member needs a default here and a line in the list, or it's compared but
// never read or written.
struct Effects {
    std::int32_t xp = 0;
    std::vector<VarChange> vars;
    std::vector<ItemChange> items;
    std::int32_t water = 0;
    bool openTrade = false;
    std::vector<QuestStageSet> quests;
    std::string log;
    std::vector<TimerStart> startTimers;
    std::vector<std::string> stopTimers;
    std::int32_t passDays = 0;
    std::int32_t heal = 0;
    std::int32_t hurt = 0;
    std::vector<ReputationChange> reputation;
    bool recruit = false;
    std::string dismiss;
    std::string release;
    bool ending = false;
    bool turnHostile = false;
    std::vector<std::string> reveal;  // declared before `kill`, but the list handles `kill` first
    std::vector<KillOrder> kill;
    std::vector<std::string> tags;
    std::vector<ApprovalChange> approval;
    std::vector<std::string> cure;
    // An absent target and a present one that holds only defaults are different values: the second
    // makes the outcome unequal to a default-made one, so it's written out.
    std::optional<TravelTarget> travel;
    std::string cinematic;
    std::optional<CaptureAction> capture;
    std::optional<ShipAction> ship;
    std::string table;
    bool castOff = false;
    std::vector<std::string> confiscate;
    std::string regrow;
    std::int32_t passHours = 0;
    std::string sound;
    std::string flash;         // "palette.role"
    std::int32_t flashMs = 600;  // inside its limits, so a flash without a fade time is valid
    bool endDay = false;
    std::string talk;

    // Compares member by member, lists included, so the same two item changes in another order
    // make two outcomes unequal. Each member's type needs an equality of its own, or this one is
    // deleted.
    bool operator==(const Effects&) const = default;

    // Needs no `Effects` object: the member pointers let one static list serve a reader, a checker
    // and a writer, each with its own visitor. Moving a line moves its key in the written JSON.
    template <class V>
    static constexpr void reflect(V&& visit) {
        using E = Effects;
        visit(field(&E::xp, "xp", "XP").atLeast(0).omitIfDefault());
        visit(field(&E::vars, "vars", "Variables").omitIfDefault());
        visit(field(&E::items, "items", "Items").omitIfDefault());
        // Carries no limit, unlike `xp`, so a negative amount is within the rules of this field.
        visit(field(&E::water, "water", "Water").omitIfDefault());
        visit(field(&E::openTrade, "openTrade", "Open trade").omitIfDefault());
        visit(field(&E::quests, "quests", "Quests").omitIfDefault());
        visit(textField(&E::log, "log", "Log message").omitIfDefault());
        visit(field(&E::startTimers, "startTimers", "Start timers").omitIfDefault());
        visit(idListField(&E::stopTimers, "stopTimers", "Stop timers").omitIfDefault());
        // The range has to admit 0, the default that passes no time. A negative number is outside
        // it, so an outcome can't ask for days to be taken back.
        visit(field(&E::passDays, "passDays", "Pass days").range(0, 365).omitIfDefault());
        visit(field(&E::heal, "heal", "Heal (HP)").range(0, 1000).omitIfDefault());
        // Harm has its own non-negative field instead of a negative `heal`: losing 5 HP is "hurt":
        // 5, while "heal": -5 is out of range.
        visit(field(&E::hurt, "hurt", "Hurt (HP)")
                  .range(0, 1000)
                  .help("An accident: never takes the actor below 1 HP")
                  .omitIfDefault());
        visit(field(&E::reputation, "reputation", "Reputation").omitIfDefault());
        visit(field(&E::recruit, "recruit", "Recruit speaker").omitIfDefault());
        // The id must name an NPC template, as for `release`. `recruit` is a plain flag because it
        // takes the speaker and so needs no id.
        visit(idField(&E::dismiss, "dismiss", "Dismiss companion").ref(RefKind::NpcTemplate).omitIfDefault());
        visit(idField(&E::release, "release", "Release companion (for good)").ref(RefKind::NpcTemplate).omitIfDefault());
        visit(field(&E::ending, "ending", "Roll the ending").omitIfDefault());
        visit(field(&E::turnHostile, "turnHostile", "Speaker turns hostile").omitIfDefault());
        visit(field(&E::kill, "kill", "Kill (on this map)").omitIfDefault());
        visit(idListField(&E::reveal, "reveal", "Reveal on the map")
                  .help("Survey map location IDs: they show up on the map")
                  .omitIfDefault());
        visit(idListField(&E::tags, "tags", "Reaction tags").omitIfDefault());
        visit(field(&E::approval, "approval", "Approval").omitIfDefault());
        visit(idListField(&E::cure, "cure", "Cure habits").help("Habit ids (drink, dust...) or all").omitIfDefault());
        visit(field(&E::travel, "travel", "Travel to (dialogue choices)")
                  .help("The conversation ends and the party moves to this map and spawn")
                  .omitIfDefault());
        visit(idField(&E::cinematic, "cinematic", "Play a cinematic").help("config.cinematics id").omitIfDefault());
        visit(field(&E::capture, "capture", "Capture")
                  .help("Surrender, irons, delivery (NpcTemplate capture)")
                  .omitIfDefault());
        visit(field(&E::ship, "ship", "Ships")
                  .help("Start a fight with another ship, or settle one (config.ship)")
                  .omitIfDefault());
        visit(idField(&E::table, "table", "Sit at a gambling table").omitIfDefault());
        visit(field(&E::castOff, "castOff", "Cast off (dialogue choices)")
                  .help("The conversation ends and the party's out on the survey map")
                  .omitIfDefault());
        visit(idListField(&E::confiscate, "confiscate", "Confiscate (item tags)")
                  .help("Everything of these kinds the players carry is taken")
                  .omitIfDefault());
        visit(idField(&E::regrow, "regrow", "Regrow (tended shape)")
                  .help("config.tending's decal shape: every tile tended with it is untended again")
                  .omitIfDefault());
        // The limit of 72 hours is three days; a longer span fits only in `passDays`, which goes
        // up to 365.
        visit(field(&E::passHours, "passHours", "Pass hours")
                  .range(0, 72)
                  .help("The clock runs on: a shift, a day in the cells")
                  .omitIfDefault());
        visit(idField(&E::sound, "sound", "Play a sound").help("assets/sounds/<id>.wav, once").omitIfDefault());
        visit(idField(&E::flash, "flash", "Flash the screen")
                  .ref(RefKind::PaletteColour)
                  .help("The screen washes this colour, then fades")
                  .omitIfDefault());
        // An explicit 600 equals the default and is left out on writing, so a flash of 600 ms is
        // stored as `flash` alone. A different default would therefore change the fade of outcomes
        // already stored that way.
        visit(field(&E::flashMs, "flashMs", "Flash fade (ms)").range(50, 10000).omitIfDefault());
        visit(field(&E::endDay, "endDay", "End the day")
                  .help("The clock runs on to the next morning; the day's report follows")
                  .omitIfDefault());
        // Names a placed instance, not a template, so it has no reference kind, unlike `dismiss`
        // and `release`.
        visit(idField(&E::talk, "talk", "Start a conversation (instance)")
                  .help("A placed NPC on this map comes up and talks to player one")
                  .omitIfDefault());
    }
};

void readEffects(const ordered_json& value, Effects& target, const ReadContext& context, std::string_view path);

// Field checks through the validating walk: limits, required entry fields, ids and references.
void validateEffectsFields(const Effects& effects, const ValidationContext& context, std::string_view path);

// Whether a key is one of the 37 keys of the list (exact, case-sensitive).
bool isKnownEffectsKey(std::string_view key);

// Adds to `out` (an empty object the caller owns) the members that differ from a default-made
// `Effects`, in list order: every field is flagged omit-if-default, so a default outcome adds nothing.
void writeEffects(const Effects& effects, ordered_json& out);

}  // namespace bw

// The `facility` section of config.json: the dash of a player held in a facility, with the plate
// (number, cell), the schedule, debt and sentence, the meters, the security lamp, the tannoy and the
// captions. Data for the dash only; no engine rule reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/config/town_train.hpp"
#include "schema/schema.hpp"

namespace bw {

// Describes the dash as plain values plus a field list per struct: reflect hands a visitor each
// member with its JSON key, caption and limits, and the generic readers and key checks work from
// that list. FacilityConfig is the root and owns its schedule entries, meters and notices by
// value. The changing figures are not stored here: debt, sentence, alert and each meter's var hold
// ids of world variables.
struct ScheduleEntry {
    std::int32_t at = 0;  // HHMM: 730 is 07:30
    std::string label;

    // Comparing two FacilityConfig values compares their schedule vectors, which needs == on the
    // element type.
    bool operator==(const ScheduleEntry&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = ScheduleEntry;
        // Hours are the hundreds, so 2359 is the last minute of the day and differences are not
        // minutes: 800 - 730 is 70, though the times are 30 minutes apart.
        visit(field(&R::at, "at", "At (HHMM)").range(0, 2359));
        visit(textField(&R::label, "label", "What"));
    }
};

struct FacilityMeter {
    std::string label;
    std::string var;  // 0..100
    bool bad = false;  // high values are bad for the player

    bool operator==(const FacilityMeter&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = FacilityMeter;
        visit(textField(&R::label, "label", "Label"));
        // The string is a variable's id, so the 0..100 in the help text is a convention for that
        // variable's value; no range is set on this field.
        visit(idField(&R::var, "var", "Variable").ref(RefKind::WorldVariable).help("0..100"));
        visit(field(&R::bad, "bad", "High is bad").omitIfDefault());
    }
};

struct FacilityConfig {
    std::string number;
    std::string cell;
    std::vector<ScheduleEntry> schedule;
    // The id of a world variable, not an amount; its caption is debtLabel.
    std::string debt;
    std::string sentence;  // days left
    std::vector<FacilityMeter> meters;
    std::string alert;  // 0..100, the lamp
    std::vector<DashAlert> notices;
    std::string style;  // empty: the cell-door plate; "broadcast": the broadcast graphic; any text kept
    // The captions start with text rather than empty. As their fields are omitted at the default,
    // a config that keeps "DEBT" does not store it, and changing the default here changes what
    // such a config shows.
    std::string debtLabel = "DEBT";
    std::string sentenceLabel = "SENTENCE";
    std::string sentenceUnit = "D";
    std::string alertLabel = "SEC";

    bool operator==(const FacilityConfig&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = FacilityConfig;
        visit(textField(&R::number, "number", "Number").omitIfDefault());
        visit(textField(&R::cell, "cell", "Cell").omitIfDefault());
        visit(field(&R::schedule, "schedule", "Schedule").omitIfDefault());
        visit(idField(&R::debt, "debt", "Debt (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::sentence, "sentence", "Sentence left (variable)")
                  .ref(RefKind::WorldVariable)
                  .omitIfDefault()
                  .help("Days"));
        visit(field(&R::meters, "meters", "Meters").omitIfDefault());
        visit(idField(&R::alert, "alert", "Security attention (variable)")
                  .ref(RefKind::WorldVariable)
                  .omitIfDefault()
                  .help("0..100: the lamp"));
        visit(field(&R::notices, "notices", "Tannoy").omitIfDefault());
        visit(textField(&R::style, "style", "Style")
                  .omitIfDefault()
                  .help("'': the cell-door plate; 'broadcast': a 1987 broadcast graphic"));
        visit(textField(&R::debtLabel, "debtLabel", "Debt label").omitIfDefault());
        visit(textField(&R::sentenceLabel, "sentenceLabel", "Sentence label").omitIfDefault());
        visit(textField(&R::sentenceUnit, "sentenceUnit", "Sentence unit").omitIfDefault());
        visit(textField(&R::alertLabel, "alertLabel", "Lamp label").omitIfDefault());
    }
};

void readFacilityConfig(const ordered_json& value, FacilityConfig& target, const ReadContext& context,
                        std::string_view path);
void readScheduleEntryList(const ordered_json& value, std::vector<ScheduleEntry>& target, const ReadContext& context,
                           std::string_view path);
void readScheduleEntry(const ordered_json& value, ScheduleEntry& target, const ReadContext& context,
                       std::string_view path);
void readFacilityMeterList(const ordered_json& value, std::vector<FacilityMeter>& target, const ReadContext& context,
                           std::string_view path);
void readFacilityMeter(const ordered_json& value, FacilityMeter& target, const ReadContext& context,
                       std::string_view path);

bool isKnownFacilityConfigKey(std::string_view key);
bool isKnownScheduleEntryKey(std::string_view key);
bool isKnownFacilityMeterKey(std::string_view key);

}  // namespace bw

// The `tending` and `court` sections of config.json: ground a carried tool tends as a player walks it
// (a decal per tile, counted), and the court's day: a clock that waits for the day to be ended and
// the day's papers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/condition.hpp"
#include "schema/schema.hpp"

namespace bw {

// Empty tool: none needed; empty countVar: nothing counted; a zone the map lacks: nothing tended.
struct TendingRule {
    std::string tile;
    std::string tool;
    std::string shape;  // the decal art, and the name a `regrow` effect untends by
    std::string color;
    std::string countVar;
    std::string zone;

    bool operator==(const TendingRule&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = TendingRule;
        visit(idField(&R::tile, "tile", "Ground (tile)").required().ref(RefKind::Tile));
        visit(idField(&R::tool, "tool", "Tool (item)").ref(RefKind::Item).omitIfDefault());
        visit(idField(&R::shape, "shape", "Shape (decal art)").required());
        visit(idField(&R::color, "color", "Colour").ref(RefKind::PaletteColour).omitIfDefault());
        visit(idField(&R::countVar, "countVar", "Count (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(idField(&R::zone, "zone", "Only in zone").omitIfDefault());
    }
};

// One line of the day's papers, written under `section` when `when` holds; "{var}" in the text
// shows that variable's value.
struct ReportSection {
    std::string section;
    Condition when;  // always present, not optional
    std::string text;

    bool operator==(const ReportSection&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = ReportSection;
        visit(textField(&R::section, "section", "Section"));
        visit(field(&R::when, "when", "When").omitIfDefault());
        visit(textField(&R::text, "text", "Text").required());
    }
};

struct CourtConfig {
    std::int32_t clockHoldHour = -1;  // -1: the clock never waits
    std::string papersTitle;
    std::vector<ReportSection> report;  // in page order
    std::int32_t keepDays = 30;

    bool operator==(const CourtConfig&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = CourtConfig;
        visit(field(&R::clockHoldHour, "clockHoldHour", "The clock waits at (hour)")
                  .range(-1, 23)
                  .omitIfDefault()
                  .help("Until an endDay effect; -1: off"));
        visit(textField(&R::papersTitle, "papersTitle", "The papers' title").omitIfDefault());
        visit(field(&R::report, "report", "The day's papers").omitIfDefault());
        visit(field(&R::keepDays, "keepDays", "Days of papers kept").range(1, 365).omitIfDefault());
    }
};

void readTendingRuleList(const ordered_json& value, std::vector<TendingRule>& target, const ReadContext& context,
                         std::string_view path);
void readTendingRule(const ordered_json& value, TendingRule& target, const ReadContext& context, std::string_view path);
void readCourtConfig(const ordered_json& value, CourtConfig& target, const ReadContext& context, std::string_view path);
void readReportSectionList(const ordered_json& value, std::vector<ReportSection>& target, const ReadContext& context,
                           std::string_view path);
void readReportSection(const ordered_json& value, ReportSection& target, const ReadContext& context,
                       std::string_view path);

bool isKnownTendingRuleKey(std::string_view key);
bool isKnownCourtConfigKey(std::string_view key);
bool isKnownReportSectionKey(std::string_view key);

}  // namespace bw

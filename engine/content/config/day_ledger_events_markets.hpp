// The `daily`, `events` and `markets` sections of config.json: the day's ledger, what may happen on a
// new day and the goods whose price falls as they sell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/condition.hpp"
#include "engine/content/shared/effects.hpp"
#include "schema/schema.hpp"

namespace bw {

// One line of the day's ledger: wages, upkeep, income. Its label names it in the day's report.
struct DailyLine {
    std::string id;
    std::string label;
    Condition when;  // always present: a fresh condition
    Effects effects;

    bool operator==(const DailyLine&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = DailyLine;
        visit(idField(&R::id, "id", "Id"));
        visit(textField(&R::label, "label", "Label"));
        visit(field(&R::when, "when", "When").omitIfDefault());
        visit(field(&R::effects, "effects", "Effects"));
    }
};

// A chance happening of a new day. Without a chance it never fires; it fires once unless told otherwise.
struct DayEvent {
    std::string id;
    std::int32_t chance = 0;  // % on a day its condition holds
    Condition when;
    Effects effects;
    bool once = true;

    bool operator==(const DayEvent&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = DayEvent;
        visit(idField(&R::id, "id", "Id").required());
        visit(field(&R::chance, "chance", "Chance (%)").range(0, 100));
        visit(field(&R::when, "when", "When").omitIfDefault());
        visit(field(&R::effects, "effects", "Effects"));
        visit(field(&R::once, "once", "Once").omitIfDefault());
    }
};

// Goods of one item tag: each sale adds to a glut variable, which lowers the price down to a floor.
struct Market {
    std::string tag;
    std::string var;
    std::int32_t perSale = 5;
    std::int32_t floor = 40;  // % of the full price

    bool operator==(const Market&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = Market;
        visit(idField(&R::tag, "tag", "Kind (item tag)").required());
        visit(idField(&R::var, "var", "Glut variable").required().ref(RefKind::WorldVariable));
        visit(field(&R::perSale, "perSale", "Per item sold").range(0, 100));
        visit(field(&R::floor, "floor", "Never under (%)").range(1, 100));
    }
};

void readDailyLineList(const ordered_json& value, std::vector<DailyLine>& target, const ReadContext& context,
                       std::string_view path);
void readDailyLine(const ordered_json& value, DailyLine& target, const ReadContext& context, std::string_view path);
void readDayEventList(const ordered_json& value, std::vector<DayEvent>& target, const ReadContext& context,
                      std::string_view path);
void readDayEvent(const ordered_json& value, DayEvent& target, const ReadContext& context, std::string_view path);
void readMarketList(const ordered_json& value, std::vector<Market>& target, const ReadContext& context,
                    std::string_view path);
void readMarket(const ordered_json& value, Market& target, const ReadContext& context, std::string_view path);

bool isKnownDailyLineKey(std::string_view key);
bool isKnownDayEventKey(std::string_view key);
bool isKnownMarketKey(std::string_view key);

}  // namespace bw

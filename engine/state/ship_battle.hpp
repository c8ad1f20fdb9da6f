// A fight between the party's ship and another ship (`ShipBattle`) and how it ended
// (`ShipFightOutcome`).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

// The names from "destroyed" on are also values of the other ship's `result` world variable.
enum class ShipFightOutcome : std::uint8_t { None, Destroyed, Escaped, Boarded, Taken, LetGo, Fled, GaveUp, Lost, Peace };

template <>
struct EnumNames<ShipFightOutcome> {
    static constexpr std::string_view names[] = {"none",  "destroyed", "escaped", "boarded", "taken",
                                                 "let_go", "fled",      "gave_up", "lost",    "peace"};
};

struct ShipBattle {
    std::string ship;  // an OtherShip of the configuration's ship section
    std::int32_t hull = 0;
    std::int32_t engines = 0;  // at 0 it is dead in the water
    std::int32_t guns = 0;     // at 0 its guns are silent
    std::int32_t range = 2;    // 0 close, 1 middling, 2 long
    std::int32_t round = 1;
    bool evading = false;
    bool yielded = false;  // the other ship struck its colours
    ShipFightOutcome over = ShipFightOutcome::None;
    std::vector<std::string> log;  // the most recent 8 lines, oldest first

    bool operator==(const ShipBattle&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using S = ShipBattle;
        visit(idField(&S::ship, "ship", "Ship"));
        visit(field(&S::hull, "hull", "Their hull"));
        visit(field(&S::engines, "engines", "Their engines"));
        visit(field(&S::guns, "guns", "Their guns"));
        visit(field(&S::range, "range", "Range"));
        visit(field(&S::round, "round", "Round"));
        visit(field(&S::evading, "evading", "Evading").omitIfDefault());
        visit(field(&S::yielded, "yielded", "They struck").omitIfDefault());
        visit(field(&S::over, "over", "Over").omitIfDefault());
        visit(textListField(&S::log, "log", "Log").omitIfDefault());
    }
};

}  // namespace bw

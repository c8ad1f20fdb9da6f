// The day's papers: one edition per day (`DayPapers`), its items under their report sections
// (`PaperLine`).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

struct PaperLine {
    std::string section;  // the heading it stands under
    std::string text;     // world-variable values already filled in

    bool operator==(const PaperLine&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(textField(&PaperLine::section, "section", "Section"));
        visit(textField(&PaperLine::text, "text", "Text"));
    }
};

struct DayPapers {
    std::int32_t day = 0;
    std::vector<PaperLine> lines;  // in the order of the configured report sections

    bool operator==(const DayPapers&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&DayPapers::day, "day", "Day"));
        visit(field(&DayPapers::lines, "lines", "Lines"));
    }
};

}  // namespace bw

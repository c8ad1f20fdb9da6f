// What the dash tests read back from a recording beyond single fills and texts: pips and rivet
// heads by their fills.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/scene/hud/hud_fixture.hpp"

namespace bw::test {

// A pip found by its body fill (x + 1, y, 4, 6); lit when its halo (x - 1, y + 1, 8, 4) was drawn.
struct Pip {
    PointF at;
    std::uint32_t colour = 0;
    bool lit = false;
    bool operator==(const Pip&) const = default;
};

inline std::vector<Pip> pipsIn(const HudRun& run, const RectF& area) {
    std::vector<Pip> out;
    for (const PaintOp& op : run.painter.ops) {
        if (op.kind != PaintOp::Fill || op.rect.w != 4 || op.rect.h != 6) continue;
        const PointF at{op.rect.x - 1, op.rect.y};
        if (!area.contains(at.x, at.y)) continue;
        bool halo = false;
        for (const PaintOp& h : run.painter.ops) {
            halo = halo || (h.kind == PaintOp::Fill && h.rect == RectF{at.x - 1, at.y + 1, 8, 4});
        }
        out.push_back({at, op.colour, halo});
    }
    return out;
}

// The rivet heads drawn, by the point each was drawn at.
inline std::vector<PointF> rivetsIn(const HudRun& run) {
    std::vector<PointF> out;
    for (const RectF& r : run.fillsIn(0xFF1E2C3A)) {
        if (r.w == 3 && r.h == 3) out.push_back({r.x + 1, r.y + 1});
    }
    return out;
}

}  // namespace bw::test

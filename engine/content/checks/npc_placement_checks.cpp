// Checking map placements through their resolved templates.
#include "engine/content/checks/npc_placement_checks.hpp"

#include <string>

#include "engine/content/types/npc_instancing.hpp"
#include "engine/content/checks/record_field_checks.hpp"
#include "engine/content/checks/stats_checks.hpp"

namespace bw {

void validateNpcPlacements(const MapDoc& map, const ContentDB& db, Diagnostics& diagnostics, std::string_view file) {
    for (std::size_t i = 0; i < map.npcs.size(); ++i) {
        const NpcPlacement& placement = map.npcs[i];
        if (db.findNpcTemplate(placement.template_) == nullptr) continue;
        const std::string at = indexKeyPath("npcs", i);
        const std::optional<NpcTemplate> resolved = resolveNpcTemplate(db, placement, diagnostics, file, at);
        if (!resolved) continue;

        // The walk reports from the template's root; its findings are moved under the placement.
        Diagnostics scratch;
        validateNpcTemplateFields(*resolved, ValidationContext{&db, &scratch, file}, "");
        validateTemplateStats(*resolved, db, scratch, file, "");
        const std::string prefix = at + " (resolved)";
        for (const Diagnostic& entry : scratch) {
            // A finding about the whole template would otherwise end in a bare dot.
            std::string path = entry.path.empty() ? prefix : prefix + "." + entry.path;
            if (entry.severity == Severity::Warning) {
                diagnostics.warning(std::string(file), std::move(path), entry.message);
            } else {
                diagnostics.error(std::string(file), std::move(path), entry.message);
            }
        }
    }
}

}  // namespace bw

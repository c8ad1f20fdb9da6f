// Instancing NPC templates for map placements through the template's field list.
#include "engine/content/types/npc_instancing.hpp"

#include <string>

#include "schema/field_overrides.hpp"

namespace bw {

std::optional<NpcTemplate> resolveNpcTemplate(const ContentDB& db, const NpcPlacement& placement,
                                              Diagnostics& diagnostics, std::string_view file, std::string_view path) {
    // Points at the template held elsewhere, which is only read here; the caller gets a template
    // of its own.
    const NpcTemplate* stored = db.findNpcTemplate(placement.template_);
    if (stored == nullptr) {
        diagnostics.error(std::string(file), joinKeyPath(path, "template"),
                          "unknown NPC template '" + placement.template_ + "'");
        // Leaving here also keeps the null pointer from being dereferenced below.
        return std::nullopt;
    }
    // The extended path makes messages point into the placement rather than the template. Override
    // problems show up only in `diagnostics`: the returned optional holds a template either way.
    return applyOverrides(*stored, placement.overrides, diagnostics, file, joinKeyPath(path, "overrides"));
}

NpcTemplate applyOverrides(const NpcTemplate& stored, const ordered_json& overrides, Diagnostics& diagnostics,
                           std::string_view file, std::string_view path) {
    return applyFieldOverrides(stored, overrides, diagnostics, file, path);
}

// Decided from the key alone, with no template or value at hand.
bool isOverridableKey(std::string_view key) { return isOverridableField<NpcTemplate>(key); }

}  // namespace bw

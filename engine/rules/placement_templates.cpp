// The kept templates of NPC placements: where each placement id stands in a map's list, and the
// template resolved for each place, checked against the placement before it is handed out.
#include "engine/rules/placement_templates.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/types/npc_instancing.hpp"

namespace bw {
namespace {

struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
};

// A stored template as the kept templates last saw it: the record a database holds under the id,
// and a copy to tell whether it has changed since. A changed record gets a new copy, so the
// templates made from the old one no longer match.
struct StoredCopy {
    std::string id;
    std::shared_ptr<const NpcTemplate> copy;  // null while the database lacks the id
    std::uint64_t pass = 0;                   // the pass it was last compared in; 0: none
};

// One place of a map's list: what it was resolved from (the stored template's copy and the
// overrides) and the result. Resolving is a function of those alone.
struct Slot {
    bool made = false;
    std::size_t stored = 0;  // in KeptMap::stored
    std::shared_ptr<const NpcTemplate> madeFrom;
    ordered_json overrides;
    std::shared_ptr<const NpcTemplate> npc;
};

struct KeptMap {
    std::uint64_t generation = 0;
    const MapDoc* map = nullptr;
    std::unordered_map<std::string, std::size_t, IdHash, std::equal_to<>> firstOf;  // id -> place
    bool unique = false;      // no two placements share an id
    std::size_t next = 0;     // the place after the last one found: callers walk the list in order
    std::vector<Slot> slots;  // by place
    std::vector<StoredCopy> stored;
};

// Four maps: the live view and the content map under it, and the home maps of companions.
KeptMap& keptFor(const ContentDB& db, const MapDoc& map) {
    constexpr std::size_t kMaps = 4;
    thread_local std::array<KeptMap, kMaps> kept;
    thread_local std::size_t next = 0;  // the oldest, which a map not kept replaces
    for (KeptMap& entry : kept)
        if (entry.generation == db.generation() && entry.map == &map) return entry;
    KeptMap& entry = kept[next];
    next = (next + 1) % kMaps;
    entry.generation = db.generation();
    entry.map = &map;
    entry.firstOf.clear();
    entry.unique = false;
    entry.next = 0;
    entry.slots.clear();
    entry.stored.clear();
    return entry;
}

// The place in `kept.stored` of the template id, its copy brought up to date with the database
// (once a pass, with one).
std::size_t storedCopy(const ContentDB& db, KeptMap& kept, std::string_view id, std::size_t guess,
                       const TemplatePass* pass) {
    std::size_t at = guess;
    if (at >= kept.stored.size() || kept.stored[at].id != id) {
        at = 0;
        while (at < kept.stored.size() && kept.stored[at].id != id) ++at;
        if (at == kept.stored.size()) kept.stored.push_back(StoredCopy{std::string(id), nullptr, 0});
    }
    StoredCopy& entry = kept.stored[at];
    if (pass != nullptr && entry.pass == pass->id()) return at;
    const NpcTemplate* now = db.findNpcTemplate(id);
    if (now == nullptr)
        entry.copy = nullptr;
    else if (!entry.copy || !(*entry.copy == *now))
        entry.copy = std::make_shared<const NpcTemplate>(*now);
    entry.pass = pass != nullptr ? pass->id() : 0;
    return at;
}

std::shared_ptr<const NpcTemplate> resolvedAt(const ContentDB& db, KeptMap& kept, const NpcPlacement& placement,
                                              std::size_t at, const TemplatePass* pass) {
    if (kept.slots.size() <= at) kept.slots.resize(at + 1);
    Slot& slot = kept.slots[at];
    slot.stored = storedCopy(db, kept, placement.template_, slot.stored, pass);
    const std::shared_ptr<const NpcTemplate>& stored = kept.stored[slot.stored].copy;
    if (!slot.made || slot.madeFrom != stored || slot.overrides != placement.overrides) {
        Diagnostics scratch;
        std::optional<NpcTemplate> resolved = resolveNpcTemplate(db, placement, scratch, "", "");
        slot.made = true;
        slot.madeFrom = stored;
        slot.overrides = placement.overrides;
        slot.npc = resolved ? std::make_shared<const NpcTemplate>(std::move(*resolved)) : nullptr;
    }
    return slot.npc;
}

// The place of the first placement with the id, looked up in the kept index and checked against
// the list as it is now; the index is made again when it misses or is out of date.
std::optional<std::size_t> placeOf(KeptMap& kept, const MapDoc& map, std::string_view instance) {
    // NPCs stand in the entity list in the order of their placements: most often the next place.
    if (kept.unique && kept.next < map.npcs.size() && map.npcs[kept.next].id == instance) return kept.next++;
    const auto found = kept.firstOf.find(instance);
    if (found != kept.firstOf.end() && found->second < map.npcs.size() && map.npcs[found->second].id == instance) {
        kept.next = found->second + 1;
        return found->second;
    }
    kept.firstOf.clear();
    for (std::size_t at = 0; at < map.npcs.size(); ++at) kept.firstOf.emplace(map.npcs[at].id, at);
    kept.unique = kept.firstOf.size() == map.npcs.size();
    const auto again = kept.firstOf.find(instance);
    if (again == kept.firstOf.end()) return std::nullopt;
    kept.next = again->second + 1;
    return again->second;
}

}  // namespace

TemplatePass::TemplatePass() {
    thread_local std::uint64_t passes = 0;
    id_ = ++passes;
}

std::shared_ptr<const NpcTemplate> placementTemplate(const ContentDB& db, const MapDoc& map,
                                                     const NpcPlacement& placement, const TemplatePass* pass) {
    const auto at = static_cast<std::size_t>(&placement - map.npcs.data());
    return resolvedAt(db, keptFor(db, map), placement, at, pass);
}

const NpcPlacement* findPlacement(const ContentDB& db, const MapDoc& map, std::string_view instance) {
    const std::optional<std::size_t> at = placeOf(keptFor(db, map), map, instance);
    return at ? &map.npcs[*at] : nullptr;
}

}  // namespace bw

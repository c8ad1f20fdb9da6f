// The kept templates of NPC placements: the same as resolving afresh, the first placement of an
// id, and never the answer for a map or a template as it was: changed in place (between passes),
// reordered, shortened, removed, or another database's.
#include "engine/rules/placement_templates.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/types/npc_instancing.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {
namespace {

NpcPlacement npcAt(std::string id, std::string npcTemplate, ordered_json overrides = ordered_json::object()) {
    NpcPlacement placement;
    placement.id = std::move(id);
    placement.template_ = std::move(npcTemplate);
    placement.overrides = std::move(overrides);
    return placement;
}

// What resolving the placement afresh gives, or none.
std::optional<NpcTemplate> fresh(const ContentDB& db, const NpcPlacement& placement) {
    Diagnostics scratch;
    return resolveNpcTemplate(db, placement, scratch, "", "");
}

std::optional<NpcTemplate> kept(const ContentDB& db, const MapDoc& map, const std::string& instance) {
    const NpcPlacement* placement = findPlacement(db, map, instance);
    if (placement == nullptr) return std::nullopt;
    const std::shared_ptr<const NpcTemplate> npc = placementTemplate(db, map, *placement);
    return npc ? std::optional<NpcTemplate>(*npc) : std::nullopt;
}

TEST(PlacementTemplates, GiveWhatResolvingAfreshGivesForTheMapAsItIsNow) {
    ContentDB db(worldSource());
    MapDoc& yard = db.maps["yard"] = openMap("yard", 8, 4);
    yard.npcs = {npcAt("osk", "warden", {{"level", 4}}), npcAt("pan", "raider"), npcAt("x", "ghost"),
                 npcAt("osk", "raider")};
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(kept(db, yard, "osk"), fresh(db, yard.npcs[0])) << "the first placement of the id";
        EXPECT_EQ(kept(db, yard, "osk")->level, 4);
        EXPECT_EQ(kept(db, yard, "pan"), fresh(db, yard.npcs[1]));
        EXPECT_EQ(findPlacement(db, yard, "x"), &yard.npcs[2]);
        EXPECT_EQ(placementTemplate(db, yard, yard.npcs[2]), nullptr) << "a template the content lacks";
        EXPECT_EQ(*placementTemplate(db, yard, yard.npcs[3]), *fresh(db, yard.npcs[3])) << "the second osk";
        EXPECT_EQ(findPlacement(db, yard, "nobody"), nullptr);
    }

    for (int change = 0; change < 2; ++change) {
        const TemplatePass pass;  // the content stays as it is while a pass lasts
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(*placementTemplate(db, yard, yard.npcs[1], &pass), *fresh(db, yard.npcs[1])) << "in a pass";
        db.npcTemplates["raider"].aggroRange = 11 + change;  // between passes it may change
    }
    EXPECT_EQ(placementTemplate(db, yard, yard.npcs[1])->aggroRange, 12) << "after the passes";

    yard.npcs[0].overrides = {{"level", 9}};
    EXPECT_EQ(kept(db, yard, "osk")->level, 9) << "overrides changed in place";
    yard.npcs[1].template_ = "warden";
    EXPECT_EQ(kept(db, yard, "pan"), fresh(db, yard.npcs[1])) << "template changed in place";
    db.npcTemplates["warden"].aggroRange = 9;
    EXPECT_EQ(kept(db, yard, "pan")->aggroRange, 9) << "the stored template changed in place";
    db.npcTemplates.erase("warden");
    EXPECT_EQ(kept(db, yard, "pan"), std::nullopt) << "the stored template gone";
    std::swap(yard.npcs[0], yard.npcs[1]);
    EXPECT_EQ(findPlacement(db, yard, "osk"), &yard.npcs[1]) << "reordered";
    EXPECT_EQ(kept(db, yard, "pan"), fresh(db, yard.npcs[0]));
    yard.npcs.resize(1);
    EXPECT_EQ(findPlacement(db, yard, "osk"), nullptr) << "shortened";

    // Another database, its map at whatever address: its own templates.
    db.maps.erase("yard");
    ContentDB other(worldSource());
    MapDoc& again = other.maps["yard"] = openMap("yard", 8, 4);
    again.npcs = {npcAt("osk", "raider")};
    EXPECT_EQ(kept(other, again, "osk"), fresh(other, again.npcs[0]));
}

}  // namespace
}  // namespace bw::test

// The sample game with what its config lacks for making a character: a background, points to
// spend and one trait.
#pragma once

#include <memory>

#include "tests/engine/sim/sim_fixture.hpp"

namespace bw::test {

inline std::unique_ptr<ContentDB> sampleWithCreation() {
    auto db = sampleGame();
    GameConfig& config = db->config;
    Background drifter;
    drifter.id = "drifter";
    drifter.name = "Drifter";
    drifter.attributes = {{"grit", 1}};
    drifter.skills = {{"blades", 5}};
    drifter.items = {{"knife", 1}, {"canteen", 3}};
    drifter.water = 4;
    drifter.wear = {"knife"};
    config.backgrounds = {drifter};
    config.progression.attributePoints = 2;
    config.progression.tagCount = 1;
    config.progression.tagBonus = 10;
    config.progression.traits = {"steady_hand"};
    config.progression.traitCount = 1;
    return db;
}

}  // namespace bw::test

// Whether a co-op party has gathered at a cell, so that it can leave through an exit together.
#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"
#include "engine/state/line_of_sight.hpp"

namespace bw {

bool GameState::allGatheredAt(const ContentDB& db, TilePos cell) const {
    // Leaving mid-talk or mid-trade would tear the session away from the player in it.
    if (conversation || trade) return false;
    for (const PlayerSlot& slot : players) {
        const Entity* character = findEntity(slot.entity);
        // The dead and the missing don't hold the others back.
        if (!character || isDead(*character)) continue;
        if (chebyshevDistance(character->pos, cell) > db.config.coopGather) return false;
    }
    return true;
}

}  // namespace bw

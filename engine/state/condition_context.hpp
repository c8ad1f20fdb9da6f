// The view of the game under which a condition is evaluated (`ConditionContext`): whose sheet and
// inventory are tested, in which running game, against which content. It owns nothing.
#pragma once

namespace bw {

class ContentDB;
struct CharacterSheet;
struct GameState;
struct Kit;

struct ConditionContext {
    const ContentDB* db = nullptr;           // never absent when evaluating
    const CharacterSheet* sheet = nullptr;   // absent: attribute, skill and perk tests see nothing
    const GameState* state = nullptr;        // absent at character creation, before there is a game
    const Kit* inventory = nullptr;          // the tested character's carried things
    bool partyBest = false;                  // skill tests take the best value among the players
};

}  // namespace bw

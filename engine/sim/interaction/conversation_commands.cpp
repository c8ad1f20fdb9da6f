// A node without replies still takes reply 0, which ends the talk: refusing it would leave the
// player stuck in a conversation that offers nothing to pick.
#include "engine/sim/interaction/conversation_commands.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/rules/condition_evaluation.hpp"
#include "engine/rules/conversation_queries.hpp"
#include "engine/rules/perk_effects.hpp"
#include "engine/sim/command/command_checks.hpp"
#include "engine/sim/interaction/conversation.hpp"
#include "engine/sim/interaction/conversation_end.hpp"
#include "engine/sim/effects/effect_runner.hpp"
#include "engine/sim/effects/experience.hpp"
#include "engine/sim/start/map_entry.hpp"

namespace bw {
namespace {

const Dialogue* openDialogue(const GameState& state, const ContentDB& db) {
    return state.conversation ? db.findDialogue(state.conversation->dialogue) : nullptr;
}

// The dialogue must come from openDialogue on the same state: a non-null one proves that a
// conversation is open, which is what makes the unchecked access to it valid.
const DialogueNode* openNode(const GameState& state, const Dialogue* dialogue) {
    return dialogue ? dialogue->findNode(state.conversation->node) : nullptr;
}

// The dialogue a companion talks through in the party: its companion section's, else its own.
const Dialogue* companionDialogue(const ContentDB& db, const PartyMember& member) {
    const NpcTemplate* def = db.findNpcTemplate(member.npc);
    if (!def) return nullptr;
    // Falls back to the template's own dialogue only when the companion section is absent or names
    // none. A section naming a dialogue the database lacks yields null, which validateTalkTo turns
    // into "nothing to say".
    if (def->companion && !def->companion->dialogue.empty()) return db.findDialogue(def->companion->dialogue);
    return db.findDialogue(def->dialogue);
}

// The party member a TalkTo names, with its entity on the map; null otherwise.
const PartyMember* companionAtHand(const GameState& state, const TalkTo& command) {
    const PartyMember* member = state.findPartyMember(command.companion);
    return member && state.findEntity(member->entity) ? member : nullptr;
}

// `passed` picks the branch the reply takes, and `rolled` is the event telling the players about
// it, built from the same final verdict.
struct CheckResult {
    bool passed = false;
    CheckRolled rolled;
};

// The talker's value (the party's best for a skill), the game's own outcome over it when given,
// and a perk's free check in that skill once per conversation.
CheckResult makeCheck(GameState& state, const ContentDB& db, const Entity* talker, const SkillCheck& check,
                      std::optional<bool> outcome) {
    // A talker without a sheet keeps the value 0, so without a given outcome such a talker passes
    // only checks of 0 or less. `who` also stays 0 for attribute checks, where no party member is
    // looked up.
    std::int32_t value = 0;
    std::uint32_t who = 0;
    const CharacterSheet* sheet = talker && talker->sheet ? &*talker->sheet : nullptr;
    if (sheet) {
        value = check.skill.empty() ? attributeValue(db, *sheet, check.attribute)
                                    : partyBestSkill(state, db, *sheet, check.skill, &who);
    }
    // A given outcome replaces the comparison, but the event still reports the real value. With 40
    // against 50 the check fails by itself; an outcome of true passes it and the event shows 40,
    // 50 and passed.
    bool passed = outcome ? *outcome : value >= check.value;
    // The reply's effects may have closed the conversation: with it went its free check.
    if (!passed && sheet && state.conversation && !state.conversation->freeCheckUsed && !check.skill.empty() &&
        perkTotals(db, *sheet, check.skill).freeCheck == check.skill) {
        // Spent only when it turns a failure into a pass, so a check won on its own leaves it for
        // a later one in the same conversation.
        state.conversation->freeCheckUsed = true;
        passed = true;
    }
    const std::string& label = check.skill.empty() ? check.attribute : check.skill;
    return {passed, CheckRolled{label, check.value, value, passed, who}};
}

// Runs last in applyChooseReply, on the reply's own effects rather than those of the node it led
// to. The conversation is ended before the party leaves, which does nothing if it has already
// closed. Travel to a map takes precedence: a reply with both travel and castOff only travels.
void travelAfterReply(GameState& state, const ContentDB& db, const Effects& effects, EventList& events) {
    if (effects.travel) {
        endConversation(state, events);
        // Copied before enterMap is handed the mutable state, so the event can still name the map
        // being left.
        const std::string from = state.map;
        if (!enterMap(state, db, effects.travel->map, effects.travel->spawn))
            events.push_back(MapChanged{from, effects.travel->map, effects.travel->spawn});
        return;
    }
    // Tested after the effects have run, so a reply whose effects opened a battle does not also
    // cast off.
    if (effects.castOff && !state.onWorldMap && !state.battle && !state.shipBattle) {
        endConversation(state, events);
        state.enterSurveyMap(db);
        events.push_back(EnteredSurveyMap{});
    }
}

}  // namespace

// Refusals run from the conversation itself down to the single reply, each step relying on the one
// before. Replies are matched against visibleReplies, so one hidden by its conditions is refused
// like one that does not exist.
CommandVerdict validateChooseReply(const CommandContext& context, const ChooseReply& command) {
    const GameState& state = context.state;
    if (!state.conversation) return CommandVerdict::refuse("not in a conversation");
    if (state.conversation->player != context.player) return CommandVerdict::refuse("not your conversation");
    const Dialogue* dialogue = openDialogue(state, context.db);
    const DialogueNode* node = openNode(state, dialogue);
    if (!node) return CommandVerdict::refuse("conversation is broken");
    if (node->choices.empty())
        return command.reply == 0 ? CommandVerdict::accept() : CommandVerdict::refuse("no such reply");
    const std::vector<std::int32_t> shown = visibleReplies(state, context.db);
    if (std::find(shown.begin(), shown.end(), command.reply) == shown.end())
        return CommandVerdict::refuse("no such reply");
    const DialogueChoice& choice = node->choices[static_cast<std::size_t>(command.reply)];
    // Only an outcome explicitly reported as false is refused; an absent one does not compare
    // equal to false. A minigame reply that also has a check is let through, since its failure has
    // a branch of its own to lead to.
    if (!choice.minigame.empty() && !choice.check && command.outcome == false) return CommandVerdict::refuse("not done");
    return CommandVerdict::accept();
}

// Records the choice, runs its effects, works out the next node, enters it, and only then travels.
// A lost slot, a missing node or a node without replies ends the conversation instead.
EventList applyChooseReply(const ApplyContext& context, const ChooseReply& command) {
    GameState& state = context.state;
    const ContentDB& db = context.db;
    EventList events;
    if (!state.conversation) return events;
    const PlayerSlot* slot = state.findPlayer(state.conversation->player);
    const Dialogue* dialogue = openDialogue(state, db);
    const DialogueNode* node = openNode(state, dialogue);
    if (!slot || !node || node->choices.empty()) {
        endConversation(state, events);
        return events;
    }
    // Only the bounds are tested again here; whether the reply is visible was settled by
    // validateChooseReply.
    if (command.reply < 0 || static_cast<std::size_t>(command.reply) >= node->choices.size()) return events;
    const DialogueChoice& choice = node->choices[static_cast<std::size_t>(command.reply)];
    const std::uint32_t actor = slot->entity;
    // Reply 2 of node "greet" becomes "greet#2". With the dialogue's id in front, it is also the
    // key that pays the reply's XP once, separate from the key of the node itself.
    const std::string step = node->id + "#" + std::to_string(command.reply);

    // Recorded before the effects, which may close the conversation and its list of choices with
    // it.
    state.conversation->chosen.push_back(step);
    runEffects(state, db, payDialogueXpOnce(state, choice.effects, dialogue->id + ":" + step, actor), actor, events);

    // A plain reply goes to `next`. A check overrides that with success or failure, and a chance
    // counts only without a check, so the random generator is drawn from only for such replies.
    std::string next = choice.next;
    if (choice.check) {
        const CheckResult result = makeCheck(state, db, state.findEntity(actor), *choice.check, command.outcome);
        events.push_back(result.rolled);
        next = result.passed ? choice.success : choice.failure;
    } else if (choice.chance > 0) {
        next = state.rng.chance(choice.chance) ? choice.success : choice.failure;
    }
    // Skipped when the reply's effects closed the conversation. An empty `next` is passed on, as
    // enterNode ends the talk on it.
    if (state.conversation) enterNode(state, db, *dialogue, next, actor, events);
    travelAfterReply(state, db, choice.effects, events);
    return events;
}

// An open conversation refuses with different words depending on whether it is the player's own or
// somebody else's, as there is one for the whole game.
CommandVerdict validateTalkTo(const CommandContext& context, const TalkTo& command) {
    const GameState& state = context.state;
    const Entity* character = context.character();
    const PartyMember* member = companionAtHand(state, command);
    if (!character || !isStanding(*character) || !member) return CommandVerdict::refuse("not in your party");
    if (state.battle) return CommandVerdict::refuse("not now");
    if (state.conversation)
        return CommandVerdict::refuse(state.conversation->player == context.player ? refusal::kBusy
                                                                                   : "somebody else is talking");
    if (isTrading(state, context.player)) return CommandVerdict::refuse(refusal::kBusy);
    // At least 2 cells, so a configured range of 1 still lets a player address a companion two
    // cells away.
    const std::int32_t range = std::max(context.db.config.interactRange, 2);
    // The companion's entity needs no null test, because companionAtHand returns a member only
    // when that entity exists.
    if (!withinReach(character->pos, state.findEntity(member->entity)->pos, range))
        return CommandVerdict::refuse("too far");
    if (!companionDialogue(context.db, *member)) return CommandVerdict::refuse("nothing to say");
    return CommandVerdict::accept();
}

// Looks the companion and dialogue up afresh and gives no events if either is gone. Distance is
// left to the validator, and startConversation itself declines when a conversation is already
// open.
EventList applyTalkTo(const ApplyContext& context, const TalkTo& command) {
    EventList events;
    const PartyMember* member = companionAtHand(context.state, command);
    const Dialogue* dialogue = member ? companionDialogue(context.db, *member) : nullptr;
    if (!dialogue) return events;
    startConversation(context.state, context.db, context.player, member->entity, dialogue->id, events);
    return events;
}

}  // namespace bw

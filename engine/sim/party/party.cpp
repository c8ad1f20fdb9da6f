// Companions and prisoners: recruiting, approval and its reactions, leaving, dismissal and release.
#include "engine/sim/party/party.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/rules/entity_template.hpp"
#include "engine/sim/combat/battle_turns.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {
namespace {

// A gain grows with the bearing of the player the member follows; a loss is never softened.
std::int64_t scaledDelta(const GameState& state, const ContentDB& db, const PartyMember& member, std::int32_t delta) {
    const AttributeEffects& rules = db.config.attributeEffects;
    // Losses, zero and a config without an approval rule pass through unscaled, as does a gain
    // whose leader has no character or sheet.
    if (delta <= 0 || rules.approvalStat.empty() || rules.approvalPerPoint == 0) return delta;
    const Entity* leader = state.playerCharacter(member.leader);
    if (leader == nullptr || !leader->sheet) return delta;
    // With 5 per point and a modifier of 3 this is 115 percent, so a gain of 10 becomes (1150 +
    // 50) / 100 = 12, the 50 rounding to the nearest whole. A modifier of -30 makes it -50 percent
    // and the result -4, which the floor lifts to 1.
    const std::int64_t percent =
        std::int64_t{rules.approvalPerPoint} * attributeModifier(db, *leader->sheet, rules.approvalStat) + 100;
    // Even a leader far below the pivot is never held against a companion's good opinion.
    return std::max<std::int64_t>(1, saturatedSum(saturatedProduct(delta, percent), 50) / 100);
}

void reactToTag(GameState& state, const ContentDB& db, const std::string& tag, EventList& events) {
    // By index: a member's reference must not be held across another member's changes.
    for (std::size_t i = 0; i < state.party.size(); ++i) {
        if (state.party[i].status != PartyStatus::Active) continue;
        const std::optional<NpcTemplate> def = partyMemberTemplate(db, state.party[i]);
        if (!def || !def->companion) continue;
        // Reactions to the same tag all apply, in the template's order, and each reports its own
        // change.
        for (const CompanionReaction& reaction : def->companion->reactions) {
            if (reaction.tag != tag) continue;
            // One who walked out at an earlier reaction reacts no more, and so can't leave twice.
            if (state.party[i].status != PartyStatus::Active) break;
            // May end in companionLeaves, which changes the status tested before the next
            // reaction.
            changeApproval(state, db, state.party[i], reaction.approval, tag, reaction.line, events);
        }
    }
}

void dismiss(GameState& state, const ContentDB& db, const std::string& npc, EventList& events) {
    PartyMember* member = state.findPartyMember(npc);
    if (member == nullptr) return;
    // The member pointer is used again below, so nothing this call reaches may add to or erase
    // from the party list.
    companionLeaves(state, db, *member, PartyStatus::Dismissed, "", events);
    const std::string& crewMap = db.config.crewMap;
    const MapDoc* crew = crewMap.empty() ? nullptr : db.findMap(crewMap);
    if (crew == nullptr) return;
    const auto home = std::find_if(crew->npcs.begin(), crew->npcs.end(),
                                   [&](const NpcPlacement& placement) { return placement.template_ == npc; });
    if (home == crew->npcs.end()) return;
    // Reached only when the crew map exists and places this template. Otherwise the dismissed
    // member keeps the home recorded when it was recruited.
    member->homeMap = crewMap;
    member->homeInstance = home->id;
}

void release(GameState& state, const ContentDB& db, const std::string& npc, EventList& events) {
    // Searches for itself so that a dismissed member can be released as well. One who has already
    // left doesn't match, so it isn't reported as leaving again.
    const auto member = std::find_if(state.party.begin(), state.party.end(), [&](const PartyMember& held) {
        return held.npc == npc && (held.status == PartyStatus::Active || held.status == PartyStatus::Dismissed);
    });
    if (member != state.party.end()) companionLeaves(state, db, *member, PartyStatus::Left, "", events);
}

}  // namespace

void changeApproval(GameState& state, const ContentDB& db, PartyMember& member, std::int32_t delta,
                    std::string_view tag, std::string_view line, EventList& events) {
    const std::int32_t before = member.approval;
    // The sum is clamped in 64 bits before it is narrowed: 95 with a gain of 10 ends at 100, and
    // the event reports 95 to 100.
    const std::int32_t after =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(saturatedSum(before, scaledDelta(state, db, member, delta)), -100, 100));
    member.approval = after;
    // Pushed before the leave test, so listeners see the change of approval ahead of the departure
    // it causes.
    events.push_back(ApprovalChanged{member.npc, std::string(tag), before, after, std::string(line)});
    const std::optional<NpcTemplate> def = partyMemberTemplate(db, member);
    // Tests where the approval ends up, not whether it crossed the line: with leaveBelow at -50, a
    // rise from -60 to -55 still makes the member leave.
    if (def && def->companion && def->companion->leaveBelow >= after)
        companionLeaves(state, db, member, PartyStatus::Left, def->companion->leaveLine, events);
}

void companionLeaves(GameState& state, const ContentDB& db, PartyMember& member, PartyStatus status,
                     std::string_view line, EventList& events) {
    // Only the status changes and the record stays in the list, so the caller's reference is still
    // good afterwards.
    member.status = status;
    removeFromBattle(state, db, member.entity, events);
    events.push_back(CompanionLeft{member.npc, std::string(line), status == PartyStatus::Dismissed});
}

void recruitSpeaker(GameState& state, const ContentDB& db, EventList& events) {
    if (!state.conversation) return;
    const std::uint32_t speakerId = state.conversation->npc;
    const std::uint8_t player = state.conversation->player;
    Entity* speaker = state.findEntity(speakerId);
    // An entity that is already a companion can't be recruited again through its own conversation.
    if (speaker == nullptr || speaker->companion || !isStanding(*speaker)) return;
    const std::optional<NpcTemplate> def = npcTemplateFor(state, db, *speaker);
    if (!def || !def->companion || state.findPartyMember(def->id) != nullptr) return;
    // The returning member's record gets a new entity, leader and home, but its approval is left
    // alone. Only a new record takes the starting approval.
    if (PartyMember* back = findDismissedMember(state.party, def->id)) {
        back->entity = speakerId;
        back->leader = player;
        back->homeMap = state.map;
        back->homeInstance = speaker->instance;
        back->status = PartyStatus::Active;
    } else {
        state.party.push_back(PartyMember{def->id, state.map, speaker->instance, speakerId, player,
                                          def->companion->startingApproval, PartyStatus::Active, false});
    }
    speaker->companion = true;
    // Cleared only now because both branches above copy it into the member's home; cleared
    // earlier, the home would be lost.
    speaker->instance.clear();
    speaker->combat->hostile = false;
    events.push_back(CompanionJoined{speakerId, def->id});
}

void runPartyEffects(GameState& state, const ContentDB& db, const Effects& effects, EventList& events) {
    // Tags come first, so a member may already have walked out over a reaction when the direct
    // changes below look it up. Those look up the member afresh for each change and skip a
    // companion that isn't found.
    for (const std::string& tag : effects.tags) reactToTag(state, db, tag, events);
    for (const ApprovalChange& change : effects.approval)
        if (PartyMember* member = state.findPartyMember(change.companion))
            changeApproval(state, db, *member, change.add, "", "", events);
    if (!effects.dismiss.empty()) dismiss(state, db, effects.dismiss, events);
    if (!effects.release.empty()) release(state, db, effects.release, events);
}

}  // namespace bw

// Choosing an exchange to overhear and who says its lines.
#include "engine/rules/overheard_exchanges.hpp"

#include <algorithm>

#include "engine/rules/condition_evaluation.hpp"
#include "engine/rules/entity_template.hpp"
#include "engine/state/line_of_sight.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {
namespace {

// Finds an exchange to play by passing the configured ones through tests that run from cheap to
// costly. findExchange drops those without lines, already heard or with a failing condition, and
// gathers the people near the listener once one gets through; later exchanges reuse that list.
// speakersFor then fills the lines from it, and the first exchange with every line filled is
// returned by its index. Candidates point at the state's own entities, so the list is used within
// one call and not kept.
struct Candidate {
    const Entity* entity;
    std::string templateId;
};

bool canSpeak(const Entity& entity) {
    return isNpcLike(entity) && (!entity.combat || (!entity.combat->dead && !entity.combat->hostile));
}

// Everyone who could say a line to this listener, in entity order, with the template each speaks as.
// Resolving a template reads the map view, so it is done once per call, not once per line.
std::vector<Candidate> candidatesNear(const GameState& state, const ContentDB& db, TilePos listener,
                                      std::int32_t range) {
    std::vector<Candidate> found;
    for (const Entity& entity : state.entities) {
        // The cheap tests come before the template lookup, and an entity whose template does not
        // resolve is left out.
        if (!canSpeak(entity) || chebyshevDistance(entity.pos, listener) > range) continue;
        if (std::optional<NpcTemplate> npc = npcTemplateFor(state, db, entity))
            found.push_back({&entity, std::move(npc->id)});
    }
    return found;
}

std::optional<std::vector<std::uint32_t>> speakersFor(const Exchange& exchange, const std::vector<Candidate>& near,
                                                      std::int32_t range) {
    std::vector<std::uint32_t> speakers;
    const Entity* firstSpeaker = nullptr;
    for (const ExchangeLine& line : exchange.lines) {
        // Only the first candidate of the template is tried, even when a later one stands closer
        // to the first speaker.
        const auto who = std::find_if(near.begin(), near.end(),
                                      [&](const Candidate& candidate) { return candidate.templateId == line.npc; });
        if (who == near.end()) return std::nullopt;
        if (firstSpeaker == nullptr) firstSpeaker = who->entity;
        // Being near the listener is not enough: with range 5, speakers 4 tiles west and 4 tiles
        // east of the listener are 8 apart, so the exchange does not play.
        if (chebyshevDistance(who->entity->pos, firstSpeaker->pos) > range) return std::nullopt;
        speakers.push_back(who->entity->id);
    }
    return speakers;
}

}  // namespace

std::optional<ExchangeMatch> findExchange(const GameState& state, const ContentDB& db, std::uint32_t listener,
                                          std::span<const std::string> heard, std::int32_t range) {
    const Entity* listening = state.findEntity(listener);
    const std::vector<Exchange>& exchanges = db.config.exchanges;
    if (listening == nullptr || exchanges.empty()) return std::nullopt;
    const ConditionContext context = conditionContext(state, db);
    // Unset means not gathered yet; a gathered list that came out empty is still set, so the
    // entities are not walked again.
    std::optional<std::vector<Candidate>> near;
    for (std::size_t i = 0; i < exchanges.size(); ++i) {
        const Exchange& exchange = exchanges[i];
        if (exchange.lines.empty()) continue;
        if (!exchange.repeat && std::find(heard.begin(), heard.end(), exchange.id) != heard.end()) continue;
        if (!evaluateCondition(exchange.when, context)) continue;
        if (!near) near = candidatesNear(state, db, listening->pos, range);
        if (std::optional<std::vector<std::uint32_t>> speakers = speakersFor(exchange, *near, range))
            return ExchangeMatch{i, std::move(*speakers)};
    }
    return std::nullopt;
}

}  // namespace bw

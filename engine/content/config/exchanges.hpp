// The `exchanges` section of config.json: short conversations overheard between people near the
// player, a line each over the speaker's head.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/condition.hpp"
#include "schema/schema.hpp"

namespace bw {

struct ExchangeLine {
    std::string npc;  // the template whose instance says it
    std::string text;

    bool operator==(const ExchangeLine&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = ExchangeLine;
        visit(idField(&R::npc, "npc", "Who (NPC)").required().ref(RefKind::NpcTemplate));
        visit(textField(&R::text, "text", "Says").required());
    }
};

// Plays while `when` holds and every speaker is in earshot; once, unless `repeat`. No lines: never.
struct Exchange {
    std::string id;
    Condition when;  // always present, not optional
    std::vector<ExchangeLine> lines;
    bool repeat = false;

    bool operator==(const Exchange&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = Exchange;
        visit(idField(&R::id, "id", "ID").required());
        visit(field(&R::when, "when", "When"));
        visit(field(&R::lines, "lines", "Lines"));
        visit(field(&R::repeat, "repeat", "Repeats").omitIfDefault());
    }
};

void readExchangeList(const ordered_json& value, std::vector<Exchange>& target, const ReadContext& context,
                      std::string_view path);
void readExchange(const ordered_json& value, Exchange& target, const ReadContext& context, std::string_view path);
void readExchangeLineList(const ordered_json& value, std::vector<ExchangeLine>& target, const ReadContext& context,
                          std::string_view path);
void readExchangeLine(const ordered_json& value, ExchangeLine& target, const ReadContext& context,
                      std::string_view path);

bool isKnownExchangeKey(std::string_view key);
bool isKnownExchangeLineKey(std::string_view key);

}  // namespace bw

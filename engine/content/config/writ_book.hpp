// The `writBook` section of config.json: wanted posters put up as contracts, each with its case file.
// The engine's rules never act on it; the game shows it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/condition.hpp"
#include "schema/schema.hpp"

namespace bw {

// One note of a case file. `kind` is one of four words by convention only; any text is kept.
struct CaseFact {
    std::string text;
    std::string kind = "alleged";
    std::optional<Condition> when;  // absent or null: always known

    bool operator==(const CaseFact&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = CaseFact;
        visit(textField(&R::text, "text", "Text").required());
        visit(textField(&R::kind, "kind", "Kind").help("alleged, confirmed, false, note"));
        visit(field(&R::when, "when", "Known when").omitIfDefault());
    }
};

// One wanted poster. `condition` names a world-state variable; the scripted conditions are
// `postedWhen` and each fact's `when`.
struct Writ {
    std::string id;
    std::string quest;
    std::string target;
    std::string aliases;  // one text, not a list
    std::string portrait;
    std::string offence;
    std::int32_t reward = 0;
    std::string terms;
    std::string client;
    std::string threat;
    std::string lastSeen;
    std::string npc;
    std::string condition;
    std::vector<CaseFact> facts;
    std::vector<std::string> evidence;  // item ids, unchecked
    std::optional<Condition> postedWhen;

    bool operator==(const Writ&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = Writ;
        visit(idField(&R::id, "id", "Id").required());
        visit(idField(&R::quest, "quest", "Contract (quest)").required().ref(RefKind::Quest));
        visit(textField(&R::target, "target", "Target").required());
        visit(textField(&R::aliases, "aliases", "Aliases").omitIfDefault());
        visit(idField(&R::portrait, "portrait", "Poster face (sprite)").omitIfDefault());
        visit(textField(&R::offence, "offence", "Alleged offence").omitIfDefault());
        visit(field(&R::reward, "reward", "Reward").atLeast(0).omitIfDefault());
        visit(textField(&R::terms, "terms", "Terms").omitIfDefault());
        visit(textField(&R::client, "client", "Client").omitIfDefault());
        visit(textField(&R::threat, "threat", "Threat").omitIfDefault());
        visit(textField(&R::lastSeen, "lastSeen", "Last seen").omitIfDefault());
        visit(idField(&R::npc, "npc", "Target (NPC)").ref(RefKind::NpcTemplate).omitIfDefault());
        visit(idField(&R::condition, "condition", "Condition (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(field(&R::facts, "facts", "Case notes").omitIfDefault());
        visit(idListField(&R::evidence, "evidence", "Evidence (items)").omitIfDefault());
        visit(field(&R::postedWhen, "postedWhen", "Posted when").omitIfDefault());
    }
};

struct WritBook {
    std::string title;
    std::vector<Writ> writs;

    bool operator==(const WritBook&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = WritBook;
        visit(textField(&R::title, "title", "Title"));
        visit(field(&R::writs, "writs", "Writs").omitIfDefault());
    }
};

void readWritBook(const ordered_json& value, WritBook& target, const ReadContext& context, std::string_view path);
void readWritList(const ordered_json& value, std::vector<Writ>& target, const ReadContext& context,
                  std::string_view path);
void readWrit(const ordered_json& value, Writ& target, const ReadContext& context, std::string_view path);
void readCaseFactList(const ordered_json& value, std::vector<CaseFact>& target, const ReadContext& context,
                      std::string_view path);
void readCaseFact(const ordered_json& value, CaseFact& target, const ReadContext& context, std::string_view path);

bool isKnownWritBookKey(std::string_view key);
bool isKnownWritKey(std::string_view key);
bool isKnownCaseFactKey(std::string_view key);

}  // namespace bw

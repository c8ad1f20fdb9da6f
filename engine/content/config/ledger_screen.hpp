// The `ledger` section of config.json: the game's ledger screen, a book of pages with gauges, the
// hold, the crew, what has been built and the buyers of the appraisal. Mostly words and variable
// names for the interface; the debt variable also takes what the day's settlement falls short.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

// Describes a screen built from words and from the ids of world variables. The changing numbers
// are not kept here: gauges, crew members and upgrades name a variable, and its value comes from
// the world state. LedgerScreen gathers these records in lists, and each reflect list gives the
// keys, the limits and the kind of thing an id must name. An optional id left empty means that the
// part is not set.
struct LedgerGauge {
    std::string label;
    std::string var;
    std::int32_t max = 100;  // the full mark, unless maxVar holds it
    std::string maxVar;
    // With a full mark of 80, 30% is 24, so the gauge is low at 23 and not yet at 24. Being a
    // percentage, it keeps its meaning when maxVar supplies a full mark that changes during play.
    std::int32_t low = 30;  // % of the full mark

    bool operator==(const LedgerGauge&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = LedgerGauge;
        visit(textField(&R::label, "label", "Label").required());
        visit(idField(&R::var, "var", "Variable").required().ref(RefKind::WorldVariable));
        // Keeps the full mark above zero, since `low` is a share of it. The bound is for this
        // number; a full mark held by maxVar comes from the world state.
        visit(field(&R::max, "max", "Most").atLeast(1));
        visit(idField(&R::maxVar, "maxVar", "Most (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(field(&R::low, "low", "Low under (%)").range(0, 100));
    }
};

// No member is required, so an entry can be a name and a role with no template behind it. `hired`,
// `assignment` and `morale` hold ids of variables, not the values.
struct CrewMember {
    std::string npc;
    std::string name;
    std::string role;
    std::string hired;
    std::string assignment;  // a variable with named values
    std::string morale;

    bool operator==(const CrewMember&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = CrewMember;
        visit(idField(&R::npc, "npc", "NPC template").ref(RefKind::NpcTemplate).omitIfDefault());
        visit(textField(&R::name, "name", "Name"));
        visit(textField(&R::role, "role", "Role").omitIfDefault());
        visit(idField(&R::hired, "hired", "Hired (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        // The ref is of the same kind as for the other variables, so by itself it asks for a world
        // variable and not for one with named values.
        visit(idField(&R::assignment, "assignment", "Assignment (enum variable)")
                  .ref(RefKind::WorldVariable)
                  .omitIfDefault());
        visit(idField(&R::morale, "morale", "Morale (variable)").ref(RefKind::WorldVariable).omitIfDefault());
    }
};

// `built` is the one required member, as it names the variable that tells whether the upgrade is
// there.
struct Upgrade {
    std::string id;
    std::string name;
    std::string effect;  // the text of what it does
    std::string built;

    bool operator==(const Upgrade&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = Upgrade;
        visit(idField(&R::id, "id", "Id"));
        visit(textField(&R::name, "name", "Name"));
        visit(textField(&R::effect, "effect", "What it does").omitIfDefault());
        visit(idField(&R::built, "built", "Built (variable)").required().ref(RefKind::WorldVariable));
    }
};

// The template is required and looked up; `name` is plain text and may be left out.
struct Buyer {
    std::string npc;
    std::string name;

    bool operator==(const Buyer&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = Buyer;
        visit(idField(&R::npc, "npc", "Trader (NPC template)").required().ref(RefKind::NpcTemplate));
        visit(textField(&R::name, "name", "Name"));
    }
};

struct LedgerScreen {
    std::string title;
    std::vector<std::string> pages;  // empty: TODAY, CREW, CONTRACTS, YARD, STANDING; kept whatever its length
    std::vector<LedgerGauge> gauges;
    bool cargo = false;
    std::string debt;  // empty: water the players are short of is carried nowhere
    std::string debtTo;
    std::vector<CrewMember> crew;
    std::vector<Upgrade> upgrades;
    std::vector<Buyer> buyers;

    bool operator==(const LedgerScreen&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = LedgerScreen;
        visit(textField(&R::title, "title", "Title"));
        // Names go by position: the fourth, YARD by default, belongs to the page with the gauges
        // and the hold. A list that is not empty takes the place of the default names, so renaming
        // one page means writing out all five.
        visit(textListField(&R::pages, "pages", "Page names")
                  .omitIfDefault()
                  .help("Five: empty is TODAY, CREW, CONTRACTS, YARD, STANDING"));
        visit(field(&R::gauges, "gauges", "Gauges (fourth page)").omitIfDefault());
        visit(field(&R::cargo, "cargo", "The hold (fourth page)").omitIfDefault());
        // When set, a shortfall is added to this variable: with 10 litres due and 7 at hand, 3 are
        // carried as debt.
        visit(idField(&R::debt, "debt", "Debt (variable)").ref(RefKind::WorldVariable).omitIfDefault());
        visit(textField(&R::debtTo, "debtTo", "Owed to").omitIfDefault());
        visit(field(&R::crew, "crew", "Crew").omitIfDefault());
        visit(field(&R::upgrades, "upgrades", "What's built").omitIfDefault());
        visit(field(&R::buyers, "buyers", "Buyers (the appraisal)").omitIfDefault());
    }
};

void readLedgerScreen(const ordered_json& value, LedgerScreen& target, const ReadContext& context, std::string_view path);
void readLedgerGaugeList(const ordered_json& value, std::vector<LedgerGauge>& target, const ReadContext& context,
                         std::string_view path);
void readLedgerGauge(const ordered_json& value, LedgerGauge& target, const ReadContext& context, std::string_view path);
void readCrewMemberList(const ordered_json& value, std::vector<CrewMember>& target, const ReadContext& context,
                        std::string_view path);
void readCrewMember(const ordered_json& value, CrewMember& target, const ReadContext& context, std::string_view path);
void readUpgradeList(const ordered_json& value, std::vector<Upgrade>& target, const ReadContext& context,
                     std::string_view path);
void readUpgrade(const ordered_json& value, Upgrade& target, const ReadContext& context, std::string_view path);
void readBuyerList(const ordered_json& value, std::vector<Buyer>& target, const ReadContext& context,
                   std::string_view path);
void readBuyer(const ordered_json& value, Buyer& target, const ReadContext& context, std::string_view path);

bool isKnownLedgerScreenKey(std::string_view key);
bool isKnownLedgerGaugeKey(std::string_view key);
bool isKnownCrewMemberKey(std::string_view key);
bool isKnownUpgradeKey(std::string_view key);
bool isKnownBuyerKey(std::string_view key);

}  // namespace bw

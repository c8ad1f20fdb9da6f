// A faction (factions/<id>.json): a group the players have a standing with, the seven questions
// every faction answers, and the factions that share in or suffer from changes to its standing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

// Plain data that owns all its strings. Links to other factions are kept as ids, so copying a
// FactionDef never leaves it pointing into another one.
struct FactionDef {
    std::int32_t schemaVersion = 1;
    std::string id;
    std::string name;
    std::string description;
    std::string color;  // palette colour
    std::int32_t startingReputation = 0;
    std::string whyExists;
    std::string eats;
    std::string money;
    std::string whoJoins;
    std::string whoHates;
    std::string wantsNow;
    std::string internalSplit;
    // Ids as the file lists them. The link is stored one way: naming a faction here puts nothing
    // into that faction's own lists.
    std::vector<std::string> allies;
    std::vector<std::string> rivals;

    // List order counts: allies {a, b} and {b, a} compare unequal, and so do the two factions.
    bool operator==(const FactionDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using F = FactionDef;
        // Like the id below, this is marked as a member that overrides may not set.
        visit(field(&F::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        visit(idField(&F::id, "id", "ID").notOverridable().required());
        visit(textField(&F::name, "name", "Name").required());
        visit(textField(&F::description, "description", "Description"));
        visit(idField(&F::color, "color", "Colour").ref(RefKind::PaletteColour));
        // Both ends are allowed, and the default of 0 sits in the middle.
        visit(field(&F::startingReputation, "startingReputation", "Starting reputation").range(-100, 100));
        // The digits in these labels follow the order of the visits, so moving one of the seven
        // lines means renumbering the others. Each answer is required.
        visit(textField(&F::whyExists, "whyExists", "1. Why does it exist?").required());
        visit(textField(&F::eats, "eats", "2. How does it eat?").required());
        visit(textField(&F::money, "money", "3. How does it make water?").required());
        visit(textField(&F::whoJoins, "whoJoins", "4. Who joins, and why?").required());
        visit(textField(&F::whoHates, "whoHates", "5. Who hates it?").required());
        visit(textField(&F::wantsNow, "wantsNow", "6. What does it want this year?").required());
        visit(textField(&F::internalSplit, "internalSplit", "7. What do members disagree about?").required());
        // Going by the two help texts, allies follow changes both ways while rivals react to gains
        // only: +10 here is +5 for an ally and -5 for a rival, and -10 is -5 for the ally alone.
        visit(idListField(&F::allies, "allies", "Allies")
                  .omitIfDefault()
                  .ref(RefKind::Faction)
                  .help("Get half of every change to this faction"));
        visit(idListField(&F::rivals, "rivals", "Rivals")
                  .omitIfDefault()
                  .ref(RefKind::Faction)
                  .help("Lose half of every gain this faction gets"));
    }
};

void readFactionDef(const ordered_json& value, FactionDef& target, const ReadContext& context, std::string_view path);

}  // namespace bw

// A place on the survey map (`SurveyLocation`): a cell, a name and note, and usually the map the
// party enters there. The location of a map is the first listed whose `map` names it, so the
// reader keeps document order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/condition.hpp"
#include "engine/content/shared/effects.hpp"
#include "schema/schema.hpp"

namespace bw {

struct SurveyLocation {
    std::string id;
    std::string name;
    std::string description;
    TilePos pos;
    std::string map;
    std::string spawn;  // a spawn point of `map`
    std::optional<Condition> visibleWhen;  // absent: always known
    std::int32_t size = 1;
    bool hidden = false;
    Effects arrive;

    bool operator==(const SurveyLocation&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using L = SurveyLocation;
        visit(idField(&L::id, "id", "Location ID").required());
        visit(textField(&L::name, "name", "Name").required());
        visit(textField(&L::description, "description", "Survey note").omitIfDefault());
        visit(field(&L::pos, "pos", "Position"));
        visit(idField(&L::map, "map", "Map").omitIfDefault().ref(RefKind::Map));
        visit(idField(&L::spawn, "spawn", "Arrival spawn").omitIfDefault());
        visit(field(&L::visibleWhen, "visibleWhen", "Known when").omitIfDefault());
        visit(field(&L::size, "size", "Size (1-3)").range(1, 3).omitIfDefault());
        visit(field(&L::hidden, "hidden", "Hidden until found")
                  .omitIfDefault()
                  .help("Shown once its cell is seen, or a dialogue reveals it"));
        visit(field(&L::arrive, "arrive", "On arrival")
                  .omitIfDefault()
                  .help("Effects when the party gets there by the map"));
    }
};

void readSurveyLocationList(const ordered_json& value, std::vector<SurveyLocation>& target,
                            const ReadContext& context, std::string_view path);
void readSurveyLocation(const ordered_json& value, SurveyLocation& target, const ReadContext& context,
                        std::string_view path);

}  // namespace bw

// A trigger: effects that run when a player enters a zone, interacts with an object, talks to or
// kills an NPC, or collects an item, optionally only while a condition holds, once or every time.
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

enum class TriggerEvent : std::uint8_t { EnterZone, Interact, Talk, Kill, Collect };

template <>
struct EnumNames<TriggerEvent> {
    static constexpr std::string_view names[] = {"enter_zone", "interact", "talk", "kill", "collect"};
};

enum class TriggerRepeat : std::uint8_t { Once, EveryTime };

template <>
struct EnumNames<TriggerRepeat> {
    static constexpr std::string_view names[] = {"once", "every_time"};
};

struct MapTrigger {
    std::string id;
    TriggerEvent on = TriggerEvent::EnterZone;
    std::string target;  // a zone, an object or NPC instance, or an item, as `on` says
    std::optional<Condition> when;  // absent: always
    Effects effects;
    TriggerRepeat repeat = TriggerRepeat::Once;

    bool operator==(const MapTrigger&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using T = MapTrigger;
        visit(idField(&T::id, "id", "Trigger ID").required());
        visit(field(&T::on, "on", "On"));
        visit(idField(&T::target, "target", "Target")
                  .required()
                  .help("Zone (enter_zone), instance (interact/talk/kill) or item (collect)"));
        visit(field(&T::when, "when", "Only when").omitIfDefault());
        visit(field(&T::effects, "effects", "Effects"));
        visit(field(&T::repeat, "repeat", "Fires"));
    }
};

void readMapTriggerList(const ordered_json& value, std::vector<MapTrigger>& target, const ReadContext& context,
                        std::string_view path);
void readMapTrigger(const ordered_json& value, MapTrigger& target, const ReadContext& context, std::string_view path);
void readTriggerEvent(const ordered_json& value, TriggerEvent& target, const ReadContext& context,
                      std::string_view path);
void readTriggerRepeat(const ordered_json& value, TriggerRepeat& target, const ReadContext& context,
                       std::string_view path);

}  // namespace bw

// An object placed on a map (an instance of an object template) and the lock that keeps it shut.
// The same record is an object an overlay adds, and a decoration a player sets down.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/map/facing.hpp"
#include "engine/content/shared/condition.hpp"
#include "engine/content/shared/kit.hpp"
#include "schema/schema.hpp"

namespace bw {

// A key item opens it, or a skill at a value, or a second skill at its own value.
struct LockDef {
    std::string key;
    std::string skill;
    std::int32_t value = 0;
    std::string orSkill;
    std::int32_t orValue = 0;

    bool operator==(const LockDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&LockDef::key, "key", "Key").ref(RefKind::Item).omitIfDefault());
        visit(idField(&LockDef::skill, "skill", "Skill").ref(RefKind::Skill).omitIfDefault());
        visit(field(&LockDef::value, "value", "Skill needed").range(0, 300).omitIfDefault());
        visit(idField(&LockDef::orSkill, "orSkill", "Or skill").ref(RefKind::Skill).omitIfDefault());
        visit(field(&LockDef::orValue, "orValue", "Or skill needed").range(0, 300).omitIfDefault());
    }
};

struct ObjectPlacement {
    std::string id;  // instance id, unique across the map and its overlays
    std::string template_;
    TilePos pos;
    Facing facing = Facing::South;
    // Absent: the template's contents; present (even empty): these instead.
    std::optional<std::vector<KitItem>> contents;
    std::optional<Condition> visibleWhen;
    std::string owner;
    std::optional<LockDef> lock;

    bool operator==(const ObjectPlacement&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using O = ObjectPlacement;
        visit(idField(&O::id, "id", "Instance ID").required());
        visit(idField(&O::template_, "template", "Template").required().ref(RefKind::Object));
        visit(field(&O::pos, "pos", "Position"));
        visit(field(&O::facing, "facing", "Facing"));
        visit(field(&O::contents, "contents", "Contents (overrides template)"));
        visit(field(&O::visibleWhen, "visibleWhen", "Visible when"));
        visit(idField(&O::owner, "owner", "Owner (faction)")
                  .ref(RefKind::Faction)
                  .omitIfDefault()
                  .help("Taking from it is theft if a member watches"));
        visit(field(&O::lock, "lock", "Lock").help("A key or a skill opens it (doors and containers)"));
    }
};

void readLockDef(const ordered_json& value, LockDef& target, const ReadContext& context, std::string_view path);
void readObjectPlacement(const ordered_json& value, ObjectPlacement& target, const ReadContext& context,
                         std::string_view path);
void readObjectPlacementList(const ordered_json& value, std::vector<ObjectPlacement>& target,
                             const ReadContext& context, std::string_view path);

}  // namespace bw

// The `backgrounds` and `progression` sections of config.json: what a new character can start as and
// the rules of character building (attribute points, tagged skills, skill points, traits).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/id_value.hpp"
#include "engine/content/shared/kit.hpp"
#include "schema/schema.hpp"

namespace bw {

// One background a new character can pick, once, at creation.
struct Background {
    std::string id;
    std::string name;
    std::string description;
    std::vector<IdValue> attributes;  // each value is added to the named attribute
    std::vector<IdValue> skills;
    std::vector<KitItem> items;
    std::int32_t water = 0;          // litres added to what the character carries
    std::vector<std::string> wear;   // ids out of `items`, equipped at the start

    bool operator==(const Background&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = Background;
        visit(idField(&R::id, "id", "ID").required());
        visit(textField(&R::name, "name", "Name").required());
        visit(textField(&R::description, "description", "Description").required());
        visit(field(&R::attributes, "attributes", "Attribute bonuses").omitIfDefault());
        visit(field(&R::skills, "skills", "Skill bonuses").omitIfDefault());
        visit(field(&R::items, "items", "Items").omitIfDefault());
        visit(field(&R::water, "water", "Water").atLeast(0).omitIfDefault());
        visit(idListField(&R::wear, "wear", "Worn at the start")
                  .ref(RefKind::Item)
                  .omitIfDefault()
                  .help("Items from the list above, equipped"));
    }
};

// One link from an attribute into a skill: the skill's effective value gains
// (the attribute's effective value - attributePivot) x perPoint.
struct AttributeSkill {
    std::string attribute;
    std::string skill;
    std::int32_t perPoint = 0;

    bool operator==(const AttributeSkill&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = AttributeSkill;
        visit(idField(&R::attribute, "attribute", "Attribute").ref(RefKind::Attribute));
        visit(idField(&R::skill, "skill", "Skill").ref(RefKind::Skill));
        visit(field(&R::perPoint, "perPoint", "Per point").range(-20, 20));
    }
};

// The rules of character building. Read in place, so a document that leaves out a key keeps the
// non-zero defaults below.
struct Progression {
    std::int32_t attributePoints = 0;  // spread over the attributes at creation, at most
    std::int32_t tagCount = 0;         // skills tagged at creation, at most
    std::int32_t tagBonus = 0;         // added to each tagged skill at creation
    std::int32_t tagGrowth = 2;        // what a skill point adds to a tagged skill (an untagged one: 1)
    // Skill points per level: skillPointsBase + the attribute's effective value x skillPointsPerAttribute;
    // a sum below 1 gives 0.
    std::int32_t skillPointsBase = 0;
    std::string skillPointsAttribute;
    std::int32_t skillPointsPerAttribute = 0;
    std::int32_t skillCap = 100;  // the highest value raising a skill reaches
    std::int32_t attributePivot = 5;
    std::vector<AttributeSkill> attributeSkills;
    std::vector<std::string> traits;  // perks picked at creation or never
    std::int32_t traitCount = 0;

    bool operator==(const Progression&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = Progression;
        visit(field(&R::attributePoints, "attributePoints", "Attribute points at the start").range(0, 20));
        visit(field(&R::tagCount, "tagCount", "Tagged skills").range(0, 6));
        visit(field(&R::tagBonus, "tagBonus", "Tag bonus").range(0, 50));
        visit(field(&R::tagGrowth, "tagGrowth", "Tagged skill per point").range(1, 4));
        visit(field(&R::skillPointsBase, "skillPointsBase", "Skill points per level").range(0, 50));
        visit(idField(&R::skillPointsAttribute, "skillPointsAttribute", "...plus this attribute")
                  .ref(RefKind::Attribute)
                  .omitIfDefault());
        visit(field(&R::skillPointsPerAttribute, "skillPointsPerAttribute", "...times").range(0, 10));
        visit(field(&R::skillCap, "skillCap", "Skill cap").range(1, 200));
        visit(field(&R::attributePivot, "attributePivot", "Attribute pivot").range(1, 10));
        visit(field(&R::attributeSkills, "attributeSkills", "Attributes into skills").omitIfDefault());
        visit(idListField(&R::traits, "traits", "Traits (perks picked at the start)")
                  .ref(RefKind::Perk)
                  .omitIfDefault());
        visit(field(&R::traitCount, "traitCount", "Traits to pick, at most").range(0, 4).omitIfDefault());
    }
};

void readBackgroundList(const ordered_json& value, std::vector<Background>& target, const ReadContext& context,
                        std::string_view path);
void readBackground(const ordered_json& value, Background& target, const ReadContext& context, std::string_view path);
void readProgression(const ordered_json& value, Progression& target, const ReadContext& context, std::string_view path);
void readAttributeSkillList(const ordered_json& value, std::vector<AttributeSkill>& target,
                            const ReadContext& context, std::string_view path);
void readAttributeSkill(const ordered_json& value, AttributeSkill& target, const ReadContext& context,
                        std::string_view path);

bool isKnownBackgroundKey(std::string_view key);
bool isKnownProgressionKey(std::string_view key);
bool isKnownAttributeSkillKey(std::string_view key);

}  // namespace bw

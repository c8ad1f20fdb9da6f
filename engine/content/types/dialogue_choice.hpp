// One reply the player may pick at a dialogue node (`DialogueChoice`) and the skill or attribute
// test it may ask for (`SkillCheck`). Whether a choice's targets and checks make sense together is
// the dialogue checks' question; reading takes whatever the file says.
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

// Exactly one of `skill` and `attribute` is meant to be set; reading doesn't insist.
struct SkillCheck {
    std::string skill;
    std::string attribute;
    std::int32_t value = 0;

    bool operator==(const SkillCheck&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&SkillCheck::skill, "skill", "Skill").omitIfDefault().ref(RefKind::Skill));
        visit(idField(&SkillCheck::attribute, "attribute", "Attribute").omitIfDefault().ref(RefKind::Attribute));
        visit(field(&SkillCheck::value, "value", "Needs at least").range(0, 100));
    }
};

struct DialogueChoice {
    std::string text;
    std::optional<Condition> showWhen;  // absent: always offered
    std::optional<SkillCheck> check;
    std::string next;     // node ids of the same dialogue, hence no reference kind
    std::string success;  // taken after a passed check or chance roll
    std::string failure;
    Effects effects;
    std::int32_t chance = 0;  // percent; 0 rolls nothing
    std::string minigame;     // a minigame kind

    bool operator==(const DialogueChoice&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using C = DialogueChoice;
        visit(textField(&C::text, "text", "Text").required());
        visit(field(&C::showWhen, "showWhen", "Show when"));
        visit(field(&C::check, "check", "Check"));
        visit(idField(&C::next, "next", "Next node").omitIfDefault());
        visit(idField(&C::success, "success", "On success").omitIfDefault());
        visit(idField(&C::failure, "failure", "On failure").omitIfDefault());
        visit(field(&C::effects, "effects", "Effects").omitIfDefault());
        visit(field(&C::chance, "chance", "Chance (%)")
                  .range(0, 100)
                  .omitIfDefault()
                  .help("A dice roll: success/failure nodes, no skill involved"));
        visit(idField(&C::minigame, "minigame", "Minigame")
                  .omitIfDefault()
                  .help("Done with the hands: decides the check, or has to be done"));
    }
};

void readDialogueChoiceList(const ordered_json& value, std::vector<DialogueChoice>& target,
                            const ReadContext& context, std::string_view path);
void readDialogueChoice(const ordered_json& value, DialogueChoice& target, const ReadContext& context,
                        std::string_view path);
void readOptionalSkillCheck(const ordered_json& value, std::optional<SkillCheck>& target, const ReadContext& context,
                            std::string_view path);
void readSkillCheck(const ordered_json& value, SkillCheck& target, const ReadContext& context, std::string_view path);

}  // namespace bw

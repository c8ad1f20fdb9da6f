// What every list of the dialogue, item, faction, death-style, quest, world-state, achievement and
// survey-map records must give: null in every key is one error per field in list order with the
// wording of the field's kind, and `{}` is the default-made record, without a word.
#include <gtest/gtest.h>

#include "tests/engine/content/types/content_types2_support.hpp"
#include "engine/content/types/achievement_def.hpp"
#include "engine/content/types/death_style.hpp"
#include "engine/content/types/dialogue.hpp"
#include "engine/content/types/faction_def.hpp"
#include "engine/content/types/item_def.hpp"
#include "engine/content/types/quest_def.hpp"
#include "engine/content/types/survey_map.hpp"
#include "engine/content/types/world_state.hpp"

namespace bw::test {
namespace {

template <class T>
class ContentTypes2List : public ::testing::Test {};

using Records = ::testing::Types<
    Named<Dialogue, readDialogue>, Named<DialogueNode, readDialogueNode>, Named<LineVariant, readLineVariant>,
    Named<EditorPos, readEditorPos>, Named<DialogueChoice, readDialogueChoice>, Named<SkillCheck, readSkillCheck>,
    Named<ItemDef, readItemDef>, Named<ItemUse, readItemUse>, Named<ArmorDef, readArmorDef>,
    Named<ChemDef, readChemDef>, Named<FactionDef, readFactionDef>, Named<DeathStyle, readDeathStyle>,
    Named<QuestDef, readQuestDef>, Named<QuestStage, readQuestStage>, Named<StageTransition, readStageTransition>,
    Named<StageTarget, readStageTarget>, Named<WorldState, readWorldState>,
    Named<WorldVariable, readWorldVariable>, Named<WorldRule, readWorldRule>,
    Named<AchievementDef, readAchievementDef>, Named<SurveyMap, readSurveyMap>, Named<SurveyFuel, readSurveyFuel>,
    Named<SurveyRegion, readSurveyRegion>, Named<SurveyEncounter, readSurveyEncounter>,
    Named<SurveyLocation, readSurveyLocation>>;
TYPED_TEST_SUITE(ContentTypes2List, Records);

TYPED_TEST(ContentTypes2List, NullsGiveOneErrorPerFieldInListOrder) {
    expectNullsReadInListOrder<typename TypeParam::Record>(TypeParam::read);
}

TYPED_TEST(ContentTypes2List, EmptyObjectIsTheDefaultRecord) {
    using R = typename TypeParam::Record;
    EXPECT_TRUE(readClean<R>(TypeParam::read, "{}") == R{});
}

TYPED_TEST(ContentTypes2List, NotAnObjectLeavesTheRecordAlone) {
    using R = typename TypeParam::Record;
    const std::vector<ReadCase<R>> cases = {
        {"array", "[]", {}, {mismatchLine("at", "an object", "array")}},
        {"string", R"("x")", {}, {mismatchLine("at", "an object", "string")}},
    };
    runReadCases<R>(TypeParam::read, cases, "at");
}

}  // namespace
}  // namespace bw::test

// Arbitrary bytes read as a dialogue, a quest, the survey map, an item and the world state: the
// readers must neither crash nor throw, every entry names the file, and reading is idempotent:
// reading the same value again over the record it filled changes neither the record nor the
// diagnostics.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/content/types/dialogue.hpp"
#include "engine/content/types/item_def.hpp"
#include "engine/content/types/quest_def.hpp"
#include "engine/content/types/survey_map.hpp"
#include "engine/content/types/world_state.hpp"

namespace {

template <class R>
void readAgainOverItself(const bw::ordered_json& value,
                         void (*reader)(const bw::ordered_json&, R&, const bw::ReadContext&, std::string_view)) {
    bw::Diagnostics first, second;
    R record;
    reader(value, record, bw::ReadContext{first, "fuzz.json"}, "");
    const R once = record;
    reader(value, record, bw::ReadContext{second, "fuzz.json"}, "");
    if (!(record == once) || !(first == second)) std::abort();
    for (const auto& entry : first)
        if (entry.file != "fuzz.json" || entry.message.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bw::Diagnostics parse;
    const auto value =
        bw::parseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), parse, "fuzz.json");
    if (!value) return 0;
    readAgainOverItself<bw::Dialogue>(*value, bw::readDialogue);
    readAgainOverItself<bw::QuestDef>(*value, bw::readQuestDef);
    readAgainOverItself<bw::SurveyMap>(*value, bw::readSurveyMap);
    readAgainOverItself<bw::ItemDef>(*value, bw::readItemDef);
    readAgainOverItself<bw::WorldState>(*value, bw::readWorldState);
    return 0;
}

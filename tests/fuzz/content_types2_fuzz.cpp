// Arbitrary bytes read as a dialogue, a quest, the survey map, an item and the world state: the
// readers must neither crash nor throw, every entry names the file, and reading is idempotent:
// reading the same value again over the record it filled changes neither the record nor the
// diagnostics. The dialogue and quest checks, which need nothing but the record, then walk whatever
// graph was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/content/checks/dialogue_checks.hpp"
#include "engine/content/checks/quest_checks.hpp"
#include "engine/content/types/dialogue.hpp"
#include "engine/content/types/item_def.hpp"
#include "engine/content/types/quest_def.hpp"
#include "engine/content/types/survey_map.hpp"
#include "engine/content/types/world_state.hpp"

namespace {

void everyEntryNamesTheFile(const bw::Diagnostics& diagnostics) {
    for (const auto& entry : diagnostics)
        if (entry.file != "fuzz.json" || entry.message.empty()) std::abort();
}

template <class R>
R readAgainOverItself(const bw::ordered_json& value,
                      void (*reader)(const bw::ordered_json&, R&, const bw::ReadContext&, std::string_view)) {
    bw::Diagnostics first, second;
    R record;
    reader(value, record, bw::ReadContext{first, "fuzz.json"}, "");
    const R once = record;
    reader(value, record, bw::ReadContext{second, "fuzz.json"}, "");
    if (!(record == once) || !(first == second)) std::abort();
    everyEntryNamesTheFile(first);
    return record;
}

// A check run twice over the same record says the same thing, always about the file it was given.
template <class R>
void checkTwice(const R& record, void (*check)(const R&, bw::Diagnostics&, std::string_view)) {
    bw::Diagnostics first, second;
    check(record, first, "fuzz.json");
    check(record, second, "fuzz.json");
    if (!(first == second)) std::abort();
    everyEntryNamesTheFile(first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bw::Diagnostics parse;
    const auto value =
        bw::parseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), parse, "fuzz.json");
    if (!value) return 0;
    checkTwice(readAgainOverItself<bw::Dialogue>(*value, bw::readDialogue), bw::validateDialogue);
    checkTwice(readAgainOverItself<bw::QuestDef>(*value, bw::readQuestDef), bw::validateQuest);
    readAgainOverItself<bw::SurveyMap>(*value, bw::readSurveyMap);
    readAgainOverItself<bw::ItemDef>(*value, bw::readItemDef);
    readAgainOverItself<bw::WorldState>(*value, bw::readWorldState);
    return 0;
}

// Writing and hashing the game state: the generic field writers over the state's lists, the value
// one for whoever wants the JSON value, the text one for the two text forms, and FNV-1a over the
// compact text as it is written, piece by piece, so the text is never held whole.
#include "engine/state/state_writer.hpp"

#include "schema/field_text_writer.hpp"

namespace bw {

namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;

std::uint64_t fnv1a64From(std::uint64_t h, std::string_view bytes) {
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

}  // namespace

void writeGameState(const GameState& state, ordered_json& out) { writeFields(state, out); }

std::string stateToJsonText(const GameState& state) {
    // Measured first, then written into a buffer of that size: one fresh block of memory, touched
    // once. Grown as it is written, by doubling, the text touched twice its length of fresh memory
    // and copied most of it on the way, which cost more than writing it twice.
    std::size_t length = 0;
    JsonTextOut measure(JsonLayout::Pretty, [&length](std::string_view piece) { length += piece.size(); });
    writeRecordText(state, measure);
    measure.finish();
    JsonTextOut out(JsonLayout::Pretty, length);
    writeRecordText(state, out);
    return out.take();
}

std::uint64_t stateHash(const GameState& state) {
    std::uint64_t h = kFnvOffset;
    JsonTextOut out(JsonLayout::Compact, [&h](std::string_view piece) { h = fnv1a64From(h, piece); });
    writeRecordText(state, out);
    out.finish();
    return h;
}

std::uint64_t fnv1a64(std::string_view bytes) { return fnv1a64From(kFnvOffset, bytes); }

ordered_json writeRng(const Rng& rng) { return writeRecord(rng); }
ordered_json writePlayerSlot(const PlayerSlot& slot) { return writeRecord(slot); }
ordered_json writeEntity(const Entity& entity) { return writeRecord(entity); }
ordered_json writeCharacterSheet(const CharacterSheet& sheet) { return writeRecord(sheet); }
ordered_json writePerkHeld(const PerkHeld& perk) { return writeRecord(perk); }
ordered_json writeChemDose(const ChemDose& dose) { return writeRecord(dose); }
ordered_json writeHabit(const Habit& habit) { return writeRecord(habit); }
ordered_json writeCombatState(const CombatState& combat) { return writeRecord(combat); }
ordered_json writeObjectState(const ObjectState& object) { return writeRecord(object); }
ordered_json writePersonalContents(const PersonalContents& contents) { return writeRecord(contents); }
ordered_json writeVarValue(const VarValue& var) { return writeRecord(var); }

}  // namespace bw

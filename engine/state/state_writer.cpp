// Writing and hashing the game state: the generic field writer over the state's lists, the two
// text forms of the reading core, and FNV-1a over the compact one.
#include "engine/state/state_writer.hpp"

namespace bw {

void writeGameState(const GameState& state, ordered_json& out) { writeFields(state, out); }

std::string stateToJsonText(const GameState& state) {
    ordered_json out = ordered_json::object();
    writeGameState(state, out);
    return dumpJsonPretty(out);
}

std::uint64_t stateHash(const GameState& state) {
    ordered_json out = ordered_json::object();
    writeGameState(state, out);
    return fnv1a64(dumpJsonCompact(out));
}

std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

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

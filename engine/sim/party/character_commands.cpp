// Character creation and advancement: the checks in their fixed order, then the changes.
#include "engine/sim/party/character_commands.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/character_sheets.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/rules/perk_requirements.hpp"
#include "engine/state/equipment_slots.hpp"
#include "engine/state/item_stacks.hpp"

namespace bw {
namespace {

// Checks and applies three commands that shape one character's sheet: creation, raising a skill
// and taking a perk. Each validator reads the state and answers with the first reason it finds to
// refuse. Its applier then dereferences the character, its sheet and, for creation, the background
// without testing them, so it must run on a command its validator has accepted against the same
// state. The creation checks return an empty string for a pass and the refusal text otherwise,
// which lets them be chained. Creation moves base values through raiseStat, so bonuses from
// several sources stack.
constexpr std::size_t kLongestName = 20;  // bytes

// Null stands both for no character and for a character without a sheet, so the validators refuse
// the two alike.
const CharacterSheet* sheetOf(const CommandContext& context) {
    const Entity* character = context.character();
    return character && character->sheet ? &*character->sheet : nullptr;
}

// The pointer refers into the config's own list and holds only while that list is unchanged.
const Background* findBackground(const GameConfig& config, std::string_view id) {
    const auto found = std::find_if(config.backgrounds.begin(), config.backgrounds.end(),
                                    [&](const Background& background) { return background.id == id; });
    return found == config.backgrounds.end() ? nullptr : &*found;
}

template <class List>
bool contains(const List& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Whether the entry at `index` is the first of its value in the list.
bool firstAt(const std::vector<std::string>& list, std::size_t index) {
    // The search stops at the earliest match: in {a, b, a} index 2 finds 0 and counts as a repeat,
    // while index 0 finds itself.
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), list[index]) - list.begin()) == index;
}

// Takes ASCII from space to tilde without the braces; an empty name passes. Bytes of a multi-byte
// UTF-8 character are 0x80 or above and fail, so in an accepted name the byte count is also the
// character count.
bool printableName(std::string_view name) {
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte <= 0x7E && c != '{' && c != '}';
    });
}

std::string attributeChecks(const ContentDB& db, const CharacterSheet& sheet, const CreateCharacter& command) {
    const std::vector<StatDef>& attributes = db.stats.attributes;
    std::int64_t spent = 0;
    for (const IdValue& entry : command.attributes) {
        const StatDef* def = findStatDef(attributes, entry.id);
        if (!def) return "no such attribute";
        // Added in 64 bits, so a huge entry can't wrap round and land inside the range.
        const std::int64_t value = std::int64_t{statValue(sheet.attributes, attributes, entry.id)} + entry.value;
        if (value < def->min || value > def->max) return def->name + " out of range";
        // A negative entry gives points back: with 5 points to spend, +6 on one attribute and -1
        // on another sum to 5 and pass, as long as both values stay in range.
        spent += entry.value;
    }
    if (spent > db.config.progression.attributePoints) return "too many attribute points";
    return {};
}

std::string lookChecks(const PlayerLook& look, const std::vector<std::string>& chosen) {
    // No choice at all is valid; the applier then takes the first option of the groups.
    if (chosen.empty()) return {};
    // Choices go by position, chosen[i] for groups[i], so the sizes must agree before the loop
    // indexes both lists.
    if (chosen.size() != look.groups.size()) return "look doesn't match config.playerLook";
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const LookGroup& group = look.groups[i];
        const bool offered = std::any_of(group.options.begin(), group.options.end(),
                                         [&](const LookOption& option) { return option.id == chosen[i]; });
        if (!offered) return "no such " + group.name;
    }
    return {};
}

// Looks at the ids alone; validateCreateCharacter has compared their number with tagCount before
// it calls this.
std::string taggedChecks(const ContentDB& db, const std::vector<std::string>& tagged) {
    for (std::size_t i = 0; i < tagged.size(); ++i) {
        if (!findStatDef(db.stats.skills, tagged[i])) return "no such skill";
        if (!firstAt(tagged, i)) return "tagged twice";
    }
    return {};
}

std::string traitChecks(const ContentDB& db, const std::vector<std::string>& traits) {
    const Progression& progression = db.config.progression;
    // A negative traitCount is read as 0; cast to size_t as it is, it would become an enormous
    // limit.
    if (traits.size() > static_cast<std::size_t>(std::max(progression.traitCount, 0))) return "too many traits";
    for (std::size_t i = 0; i < traits.size(); ++i) {
        if (!contains(progression.traits, traits[i])) return "no such trait";
        if (!firstAt(traits, i)) return "trait picked twice";
        const PerkDef* perk = db.findPerk(traits[i]);
        // It is enough that one of two traits names the other: if A excludes B and B lists
        // nothing, the pair is refused when the loop reaches A. A trait without a perk definition
        // skips this test.
        if (perk && std::any_of(perk->exclusiveWith.begin(), perk->exclusiveWith.end(),
                                [&](const std::string& other) { return contains(traits, other); }))
            return perk->name + " doesn't go with that";
    }
    return {};
}

// The sheet's perks stay sorted by id, byte-wise; the held entry, or where a new one goes.
std::vector<PerkHeld>::iterator perkPlace(std::vector<PerkHeld>& perks, std::string_view perk) {
    // The result may be the end or a neighbour, so callers compare the id before they treat it as
    // held. In {b, d} a search for c gives d, and inserting there keeps the order that later
    // searches need.
    return std::lower_bound(perks.begin(), perks.end(), perk,
                            [](const PerkHeld& held, std::string_view id) { return held.perk < id; });
}

// The items go in before anything is worn, because a slot is filled only with an item the kit then
// holds. When two worn items share a slot, the later one in the list keeps it.
void wearFromBackground(const ContentDB& db, Kit& kit, const Background& background) {
    for (const KitItem& stack : background.items) addItems(kit.items, db, stack.item, stack.count);
    kit.water = clampedSum(kit.water, background.water);
    for (const std::string& item : background.wear) {
        const ItemDef* def = db.findItem(item);
        if (def && def->equip && countItem(kit.items, item) > 0) slotItem(kit, *def->equip) = item;
    }
}

}  // namespace

void raiseStat(std::vector<IdValue>& values, const std::vector<StatDef>& declarations, const IdValue& change) {
    // With a default of 5 and no entry, a change of +2 stores 7; a second +2 starts from that 7
    // and stores 9.
    const std::int64_t raised = std::int64_t{statValue(values, declarations, change.id)} + change.value;
    mergeStatValues(values, {{change.id, clampedInt32(raised)}});
}

CommandVerdict validateCreateCharacter(const CommandContext& context, const CreateCharacter& command) {
    const CharacterSheet* sheet = sheetOf(context);
    if (!sheet) return CommandVerdict::refuse(refusal::kNoSheet);
    // A filled background doubles as the mark that creation has happened; the applier sets it, so
    // a second creation is refused here.
    if (!sheet->background.empty()) return CommandVerdict::refuse("already chosen");
    const GameConfig& config = context.db.config;
    if (!findBackground(config, command.background)) return CommandVerdict::refuse("no such background");
    if (std::string reason = attributeChecks(context.db, *sheet, command); !reason.empty())
        return CommandVerdict::refuse(reason);
    if (command.tagged.size() > static_cast<std::size_t>(std::max(config.progression.tagCount, 0)))
        return CommandVerdict::refuse("too many tagged skills");
    if (command.name.size() > kLongestName) return CommandVerdict::refuse("name too long");
    if (!printableName(command.name)) return CommandVerdict::refuse("name has a character that won't print");
    // Each further check runs only while the reason is still empty, so the player gets the first
    // failure and a later check can't overwrite it.
    std::string reason = lookChecks(config.playerLook, command.look);
    if (reason.empty()) reason = taggedChecks(context.db, command.tagged);
    if (reason.empty()) reason = traitChecks(context.db, command.traits);
    return reason.empty() ? CommandVerdict::accept() : CommandVerdict::refuse(reason);
}

EventList applyCreateCharacter(const ApplyContext& context, const CreateCharacter& command) {
    const ContentDB& db = context.db;
    Entity& character = *context.character();
    CharacterSheet& sheet = *character.sheet;
    const Background& background = *findBackground(db.config, command.background);

    sheet.background = background.id;
    sheet.name = command.name;
    sheet.look = command.look;
    // Fills in the default look, one id per group in group order; a group without options adds
    // none.
    if (sheet.look.empty()) {
        for (const LookGroup& group : db.config.playerLook.groups)
            if (!group.options.empty()) sheet.look.push_back(group.options.front().id);
    }

    for (const IdValue& bonus : background.attributes) raiseStat(sheet.attributes, db.stats.attributes, bonus);
    for (const IdValue& bonus : background.skills) raiseStat(sheet.skills, db.stats.skills, bonus);
    for (const IdValue& points : command.attributes) raiseStat(sheet.attributes, db.stats.attributes, points);

    for (const std::string& skill : command.tagged) {
        // The tag does more than give the bonus below: applyRaiseSkill looks it up later to choose
        // the growth per point.
        sheet.tagged.push_back(skill);
        raiseStat(sheet.skills, db.stats.skills, {skill, db.config.progression.tagBonus});
    }
    for (const std::string& trait : command.traits) {
        // Traits are kept among the perks at rank 1. One already held keeps its rank and is not
        // inserted twice.
        const auto place = perkPlace(sheet.perks, trait);
        if (place == sheet.perks.end() || place->perk != trait) sheet.perks.insert(place, PerkHeld{trait, 1});
    }

    if (character.inventory) wearFromBackground(db, *character.inventory, background);
    // Comes after the bonuses and traits because maxHp reads the sheet; taken earlier, it would
    // miss what creation has just added.
    if (character.combat) character.combat->hp = maxHp(db, sheet);
    return {CharacterCreated{character.id, background.id}};
}

CommandVerdict validateRaiseSkill(const CommandContext& context, const RaiseSkill& command) {
    const CharacterSheet* sheet = sheetOf(context);
    if (!sheet) return CommandVerdict::refuse(refusal::kNoSheet);
    const std::vector<StatDef>& skills = context.db.stats.skills;
    if (!findStatDef(skills, command.skill)) return CommandVerdict::refuse("no such skill");
    // Zero and negative spends are refused too: the applier subtracts the points, so a negative
    // spend would add to the pool.
    if (command.points <= 0 || command.points > sheet->skillPoints)
        return CommandVerdict::refuse("not enough skill points");
    if (statValue(sheet->skills, skills, command.skill) >= context.db.config.progression.skillCap)
        return CommandVerdict::refuse("already at the top");
    return CommandVerdict::accept();
}

EventList applyRaiseSkill(const ApplyContext& context, const RaiseSkill& command) {
    const Progression& progression = context.db.config.progression;
    Entity& character = *context.character();
    CharacterSheet& sheet = *character.sheet;
    // An untagged skill gains 1 per point. With tagGrowth 2, 3 points take a tagged skill from 40
    // to 46; under a cap of 45 it stops at 45.
    const std::int64_t growth = contains(sheet.tagged, command.skill) ? progression.tagGrowth : 1;
    const std::int64_t raised =
        saturatedSum(statValue(sheet.skills, context.db.stats.skills, command.skill),
                     saturatedProduct(command.points, growth));
    const std::int32_t value = clampedInt32(std::min<std::int64_t>(raised, progression.skillCap));
    mergeStatValues(sheet.skills, {{command.skill, value}});
    sheet.skillPoints -= command.points;  // the whole spend, also when the cap cut the growth
    return {SkillRaised{character.id, command.skill, value}};
}

CommandVerdict validatePickPerk(const CommandContext& context, const PickPerk& command) {
    const CharacterSheet* sheet = sheetOf(context);
    if (!sheet) return CommandVerdict::refuse(refusal::kNoSheet);
    if (sheet->perkPicks <= 0) return CommandVerdict::refuse("no perk pick available");
    if (std::string reason = perkBlockReason(context.db, *sheet, command.perk); !reason.empty())
        return CommandVerdict::refuse(reason);
    return CommandVerdict::accept();
}

EventList applyPickPerk(const ApplyContext& context, const PickPerk& command) {
    Entity& character = *context.character();
    CharacterSheet& sheet = *character.sheet;
    // Not const, since an insert invalidates the iterator and the new one must replace it: the
    // event below reads the rank through it. A perk already held goes up a rank instead of getting
    // a second entry.
    auto place = perkPlace(sheet.perks, command.perk);
    if (place != sheet.perks.end() && place->perk == command.perk)
        place->rank = clampedSum(place->rank, 1);
    else
        place = sheet.perks.insert(place, PerkHeld{command.perk, 1});
    sheet.perkPicks -= 1;
    return {PerkTaken{character.id, command.perk, place->rank}};
}

}  // namespace bw

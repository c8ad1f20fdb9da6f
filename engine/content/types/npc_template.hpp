// An NPC template (npcs/<id>.json): name, look, sounds, level and stats, faction, dialogue, what it
// carries and trades, barks, behaviour and its optional companion, boss and capture roles. Map
// placements make NPCs from it: the template written as JSON, the placement's overrides merged
// in, and the result read again into a default-made template.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/id_value.hpp"
#include "engine/content/shared/kit.hpp"
#include "engine/content/types/npc_roles.hpp"
#include "schema/schema.hpp"

namespace bw {

// Holds an NPC's definition as plain data beside the one field list that reading and writing
// share. The reader fills the members by walking `reflect`, and the writer walks the same list, so
// a key, its limits and its omission rule are set together. An instanced NPC goes through both:
// written to JSON, overlaid with a placement's values, then read into a fresh default. For that
// trip to lose nothing, a member's initialiser must stay the value that its omitted key stands
// for.
struct NpcTemplate {
    std::int32_t schemaVersion = 1;
    std::string id;
    std::string name;
    std::string description;  // examine text
    std::string voice;        // a writer's note on how they talk
    std::string color;        // "palette.role"
    std::string sprite;
    std::string portrait;
    // The look and sound ids below are declared here but listed after `drills`.
    std::string blood;  // "palette.role"
    std::string body;   // a body plan of the configuration
    std::string hitSound;
    std::string deathSound;
    std::string talkSound;
    std::string mumble;
    std::int32_t level = 1;
    // An empty list is a valid state: every attribute then keeps its stats.json default.
    std::vector<IdValue> attributes;  // only those that differ from the stats.json defaults
    std::vector<IdValue> skills;
    std::string faction;
    std::string dialogue;
    // Held by value, not optional: an NPC that carries nothing has a default-made kit, and the key
    // is then left out of the written JSON.
    Kit inventory;
    bool trader = false;
    std::vector<TraderTaste> buys;
    std::vector<std::string> refuses;  // item tags
    std::vector<std::string> barks;
    bool alwaysTalks = false;
    bool fixedLevel = false;
    bool hostile = false;
    std::int32_t aggroRange = 6;  // tiles
    std::int32_t xpValue = 0;
    std::int32_t breakAtPercent = 0;
    bool leader = false;
    bool drills = false;
    // Optional, so having a role is separate from what the role says: a present CompanionDef with
    // nothing but default values still differs from an absent one, so it is written and the role
    // survives the trip through JSON. The same goes for `boss` and `capture`.
    std::optional<CompanionDef> companion;
    std::optional<BossDef> boss;
    std::optional<CaptureDef> capture;

    // Compares member by member, lists in order: the same barks in another order make a different
    // template. A member whose type has no == of its own would leave this one deleted.
    bool operator==(const NpcTemplate&) const = default;

    // Takes no object: it hands the visitor member pointers, so one list serves both reading and
    // writing. The calls run in order, and that order, not the order of declaration, is the order
    // of the written keys. A member with no visit here would still count in == but be lost in the
    // JSON.
    template <class V>
    static constexpr void reflect(V&& visit) {
        using N = NpcTemplate;
        visit(field(&N::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        visit(idField(&N::id, "id", "ID").notOverridable().required());
        visit(textField(&N::name, "name", "Name").required());
        visit(textField(&N::description, "description", "Description").help("Examine text"));
        visit(
            textField(&N::voice, "voice", "Voice").required().help("WRITING_GUIDE 3: how they talk. Never 'neutral'"));
        // Required although `sprite` isn't, since this colour belongs to the placeholder that
        // stands in for a missing sprite.
        visit(idField(&N::color, "color", "Placeholder colour").required().ref(RefKind::PaletteColour));
        visit(idField(&N::sprite, "sprite", "Sprite")
                  .omitIfDefault()
                  .help("Sprite id in the atlas (bwt atlas). Missing: placeholder"));
        visit(idField(&N::portrait, "portrait", "Portrait")
                  .omitIfDefault()
                  .help("Atlas id; <id>.angry, <id>.happy... for expressions. Missing: placeholder"));
        // Has no omission flag, so a level of 1 is written out too, unlike a default `aggroRange`
        // or `xpValue`.
        visit(field(&N::level, "level", "Level").range(1, 30));
        visit(
            field(&N::attributes, "attributes", "Attributes").help("Only values that differ from stats.json defaults"));
        visit(field(&N::skills, "skills", "Skills"));
        visit(idField(&N::faction, "faction", "Faction").omitIfDefault().ref(RefKind::Faction));
        visit(idField(&N::dialogue, "dialogue", "Dialogue").omitIfDefault().ref(RefKind::Dialogue));
        visit(field(&N::inventory, "inventory", "Inventory").omitIfDefault());
        visit(field(&N::trader, "trader", "Trader").omitIfDefault());
        visit(field(&N::buys, "buys", "Buys (tastes)")
                  .omitIfDefault()
                  .help("Kinds of things (item tags) and the percent of value paid for them"));
        visit(idListField(&N::refuses, "refuses", "Refuses (kinds)")
                  .omitIfDefault()
                  .help("Item tags this trader won't buy"));
        visit(textListField(&N::barks, "barks", "Barks")
                  .omitIfDefault()
                  .help("Without a dialogue, a click gets one of these over their head"));
        visit(field(&N::alwaysTalks, "alwaysTalks", "Always talks")
                  .omitIfDefault()
                  .help("Talks even when their faction refuses (patrols, quest people)"));
        visit(field(&N::fixedLevel, "fixedLevel", "Fixed level")
                  .omitIfDefault()
                  .help("Never grows toward the player's level"));
        visit(field(&N::hostile, "hostile", "Hostile").omitIfDefault());
        // 0 is within the range and differs from the default 6, so it is written out; a 6 is
        // omitted and comes back from the initialiser.
        visit(field(&N::aggroRange, "aggroRange", "Aggro range (tiles)").range(0, 40).omitIfDefault());
        visit(field(&N::xpValue, "xpValue", "XP for killing").atLeast(0).omitIfDefault());
        // The default 0 doubles as "no morale", so an omitted key means fighting to the end. With
        // 25, an NPC of 40 maximum HP runs once below 10.
        visit(field(&N::breakAtPercent, "breakAtPercent", "Breaks below HP %")
                  .range(0, 99)
                  .omitIfDefault()
                  .help("Morale: hurt below this % they run; 0 fights to the end"));
        visit(field(&N::leader, "leader", "Leader")
                  .omitIfDefault()
                  .help("When they go down, the rest of their side with any morale runs"));
        visit(field(&N::drills, "drills", "Drills")
                  .omitIfDefault()
                  .help("Shoots at a drill target in sight now and then, outside fights (looks only)"));
        visit(idField(&N::hitSound, "hitSound", "Hit sound")
                  .omitIfDefault()
                  .help("assets/sounds/<id>.wav. Empty: config sounds.hit"));
        visit(idField(&N::deathSound, "deathSound", "Death sound")
                  .omitIfDefault()
                  .help("assets/sounds/<id>.wav. Empty: config sounds.death"));
        visit(idField(&N::talkSound, "talkSound", "Talk sound")
                  .omitIfDefault()
                  .help("assets/sounds/<id>.wav when a conversation starts. Empty: config sounds.talk"));
        visit(idField(&N::mumble, "mumble", "Mumble")
                  .omitIfDefault()
                  .help("The mumbling under their talking head (config mumbles). Empty: an ordinary one, by id"));
        visit(idField(&N::body, "body", "Body plan")
                  .omitIfDefault()
                  .help("Aimed-shot zones (config combat.bodyPlans). Empty: the first"));
        visit(idField(&N::blood, "blood", "Blood colour")
                  .omitIfDefault()
                  .ref(RefKind::PaletteColour)
                  .help("Oil for machines, slag for... other things"));
        visit(field(&N::companion, "companion", "Companion").omitIfDefault());
        visit(field(&N::boss, "boss", "Boss").omitIfDefault());
        visit(field(&N::capture, "capture", "Capture").omitIfDefault());
    }
};

void readNpcTemplate(const ordered_json& value, NpcTemplate& target, const ReadContext& context, std::string_view path);

}  // namespace bw

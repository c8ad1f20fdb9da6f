// A death style (death_styles/<id>.json): how a kill looks and reads: log line, knockback, stain,
// corpse variant, falling frames and sound, and which kills may draw it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

// Holds the look, the sound and the choice rules of one way to die, with a field list that names,
// limits and orders them for the schema's walks. `readDeathStyle` fills the record through that
// list. The defaults of the numbers lie inside their ranges, so a style may leave them out and
// still pass those limits. An empty list or text mostly stands for a general case, such as any
// weapon effect or the plain corpse.
struct DeathStyle {
    std::int32_t schemaVersion = 1;
    std::string id;
    std::string logLine;
    std::vector<std::string> skills;  // empty: any skill
    std::vector<std::string> fx;      // empty: any shot effect
    std::int32_t tier = 1;
    std::int32_t weight = 10;
    bool rare = false;
    std::int32_t knockbackTiles = 0;
    std::string decal;  // palette colour of the stain
    std::string animation;
    std::string corpse;  // empty: the plain corpse
    bool weaponOnly = false;  // declared before `sound`, listed after it
    std::string sound;
    std::int32_t dyingFrames = 3;
    std::int32_t dyingTicks = 0;  // 0: the default pace

    bool operator==(const DeathStyle&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using D = DeathStyle;
        visit(field(&D::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        visit(idField(&D::id, "id", "ID").notOverridable().required());
        visit(textField(&D::logLine, "logLine", "Log line")
                  .required()
                  .help("{victim} = the victim's name. Dry, short, no em dashes"));
        // Isn't flagged omit-if-default, unlike `fx`, though an empty list is open to any value in
        // both. The ids here must name skills, while `fx` has no reference kind.
        visit(idListField(&D::skills, "skills", "Weapon skills").ref(RefKind::Skill));
        visit(idListField(&D::fx, "fx", "Weapon effects")
                  .omitIfDefault()
                  .help("bullet, pellets, rivet, laser, flame, slash, blunt; empty: any"));
        visit(field(&D::tier, "tier", "Tier").range(1, 3));
        // Starts at 1, so a style can't be switched off with a weight of 0. Only the proportion to
        // other weights matters in a weighted draw: 20 against 10 is twice as likely.
        visit(field(&D::weight, "weight", "Weight").range(1, 1000));
        visit(field(&D::rare, "rare", "Rare"));
        visit(field(&D::knockbackTiles, "knockbackTiles", "Knockback (tiles)").range(0, 3));
        visit(idField(&D::decal, "decal", "Stain colour").ref(RefKind::PaletteColour));
        visit(idField(&D::animation, "animation", "Animation asset"));
        visit(idField(&D::corpse, "corpse", "Corpse")
                  .omitIfDefault()
                  .help("armless, halves, pieces... art <sprite>.<corpse>. Empty: the plain corpse"));
        visit(idField(&D::sound, "sound", "Sound")
                  .omitIfDefault()
                  .help("assets/sounds/<id>.wav. Empty: config sounds.gore"));
        visit(field(&D::weaponOnly, "weaponOnly", "Weapon only")
                  .omitIfDefault()
                  .help("Only a weapon's kill style uses it; perks never roll it"));
        // The art is numbered from 0, so the default of 3 needs dying0, dying1 and dying2.
        visit(field(&D::dyingFrames, "dyingFrames", "Falling frames")
                  .range(1, 40)
                  .omitIfDefault()
                  .help("Art <sprite>.<corpse>.dying0..n-1"));
        // Counts per frame, not for the whole fall: 3 frames at 4 ticks take 12 ticks. Zero has to
        // stay in the range, since it selects the default pace.
        visit(field(&D::dyingTicks, "dyingTicks", "Ticks per falling frame")
                  .range(0, 60)
                  .omitIfDefault()
                  .help("0: the default pace"));
    }
};

void readDeathStyle(const ordered_json& value, DeathStyle& target, const ReadContext& context, std::string_view path);

}  // namespace bw

// An object template (objects/<id>.json): one kind of placeable thing, its look, its sound and its
// optional features. Until the game state records otherwise a placed object is open when its door
// starts open, or, without a door, when its container does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/types/light_def.hpp"
#include "engine/content/types/object_features.hpp"
#include "schema/schema.hpp"

namespace bw {

// Joins the fixed traits of a placeable thing with features that are there or not, and names them
// all once in `reflect` for the schema-driven reader. An absent feature is an empty optional, so
// "no door" can be told from "a door with default settings". A default-made template keeps its
// initialisers for keys the file leaves out, which makes those initialisers part of the file
// format.
struct ObjectTemplate {
    std::int32_t schemaVersion = 1;
    std::string id;
    std::string name;
    bool blocksMovement = true;  // unlike a tile: most things stand in the way
    std::string color;           // "palette.role"
    // The door decides first: with a door that starts shut and a container that starts open, the
    // placed thing starts shut.
    std::optional<DoorDef> door;
    std::optional<ContainerDef> container;
    std::optional<SignDef> sign;
    std::string sprite;
    std::string spriteOpen;  // declared here, listed after `light`
    std::optional<LightDef> light;
    std::optional<RestDef> rest;
    std::string loop;              // sound id heard near it
    std::int32_t loopRange = 7;    // tiles
    std::int32_t loopVolume = 50;  // per cent
    bool hitch = false;
    bool drillTarget = false;
    bool seat = false;
    bool drifts = false;
    std::optional<TaskDef> task;

    // Two absent features compare equal; a present one never equals an absent one, even when it
    // holds only defaults.
    bool operator==(const ObjectTemplate&) const = default;

    // Moving a visit moves its key in anything written from this list, while moving a member's
    // declaration doesn't.
    template <class V>
    static constexpr void reflect(V&& visit) {
        using O = ObjectTemplate;
        // The text is a string literal and outlives the call, so a visitor may keep the pointer
        // after `reflect` returns.
        constexpr const char* kSpriteHelp = "Sprite id in the atlas (bwt atlas). Missing: placeholder";
        visit(field(&O::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        visit(idField(&O::id, "id", "ID").notOverridable().required());
        visit(textField(&O::name, "name", "Name").required());
        visit(field(&O::blocksMovement, "blocksMovement", "Blocks movement"));
        visit(idField(&O::color, "color", "Placeholder colour")
                  .required()
                  .ref(RefKind::PaletteColour)
                  .help("palette.role from palettes.json"));
        // Not flagged omitIfDefault, and neither is the container, so the rule that drops an
        // absent sign or light from written JSON doesn't cover these two. A null under the key
        // reads as no door.
        visit(field(&O::door, "door", "Door").help("Opens and closes; blocks while closed"));
        visit(field(&O::container, "container", "Container").help("Can be opened (contents come with items)"));
        visit(field(&O::sign, "sign", "Sign").omitIfDefault().help("Readable text that can change with world state"));
        visit(idField(&O::sprite, "sprite", "Sprite").omitIfDefault().help(kSpriteHelp));
        visit(field(&O::light, "light", "Light").omitIfDefault());
        visit(idField(&O::spriteOpen, "spriteOpen", "Sprite (open)").omitIfDefault().help(kSpriteHelp));
        visit(field(&O::rest, "rest", "Rest")
                  .omitIfDefault()
                  .help("A bed: time passes, the sleeper heals, the game saves"));
        visit(idField(&O::loop, "loop", "Sound loop")
                  .omitIfDefault()
                  .help("assets/sounds/<id>.wav, heard near it, panned to where it stands"));
        // The least range is 1, so a silent loop is made with a volume of 0, which the next field
        // allows. The two keys are omitted at their own defaults, 7 and 50, whether or not `loop`
        // is set.
        visit(field(&O::loopRange, "loopRange", "Heard from (tiles)").range(1, 30).omitIfDefault());
        visit(field(&O::loopVolume, "loopVolume", "Loop volume (%)").range(0, 100).omitIfDefault());
        visit(field(&O::hitch, "hitch", "Hangs off something")
                  .omitIfDefault()
                  .help("A decoration hung off a hull or a wall (an awning, a lean-to, lights): set down only in a "
                        "hitch zone, facing the zone's way"));
        visit(field(&O::drillTarget, "drillTarget", "Drill target")
                  .omitIfDefault()
                  .help("Soldiers who drill shoot at it now and then (looks only)"));
        visit(field(&O::seat, "seat", "Seat")
                  .omitIfDefault()
                  .help("A player can sit on it (using it); moving gets them up"));
        visit(field(&O::drifts, "drifts", "Goes past (scenery)")
                  .omitIfDefault()
                  .help("Slides past with the land while the map drifts (a pole by the line)"));
        visit(field(&O::task, "task", "Task")
                  .omitIfDefault()
                  .help("A job done with the hands (a minigame or a hold), then its effects"));
    }
};

void readObjectTemplate(const ordered_json& value, ObjectTemplate& target, const ReadContext& context,
                        std::string_view path);

}  // namespace bw

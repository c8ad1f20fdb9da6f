// The records that set a map's mood: tints, music and ambience chosen by the story, lights that
// belong to no object, fog, land drifting past (a train) and arched roofs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/condition.hpp"
#include "engine/content/types/light_def.hpp"
#include "schema/schema.hpp"

namespace bw {

// One entry of `ambientWhen`: the first whose condition holds tints instead of `ambient`.
struct TintWhen {
    Condition when;
    std::string ambient;  // "palette.role"

    bool operator==(const TintWhen&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&TintWhen::when, "when", "When"));
        visit(idField(&TintWhen::ambient, "ambient", "Tint").required().ref(RefKind::PaletteColour));
    }
};

// A light with no object: a wash, a spot, part of a stage rig.
struct MapLight {
    TilePos pos;
    LightDef light;
    std::optional<Condition> when;  // absent: always lit

    bool operator==(const MapLight&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&MapLight::pos, "pos", "Position"));
        visit(field(&MapLight::light, "light", "Light"));
        visit(field(&MapLight::when, "when", "Lit when").omitIfDefault());
    }
};

struct FogDef {
    std::string color;  // "palette.role"
    std::int32_t density = 90;
    std::vector<std::string> zones;  // zone ids of this map; empty: the whole map

    bool operator==(const FogDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&FogDef::color, "color", "Colour").required().ref(RefKind::PaletteColour));
        visit(field(&FogDef::density, "density", "Density").range(0, 255));
        visit(idListField(&FogDef::zones, "zones", "Only in zones").omitIfDefault());
    }
};

// One entry of `musicWhen`: the first whose condition holds plays instead of `music`.
struct MusicWhen {
    Condition when;
    std::string music;

    bool operator==(const MusicWhen&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&MusicWhen::when, "when", "When"));
        visit(idField(&MusicWhen::music, "music", "Music").required().help("assets/music/<id>.ogg"));
    }
};

// One entry of `ambienceWhen`: the first whose condition holds loops instead of `ambience`.
struct AmbienceWhen {
    Condition when;
    std::string ambience;

    bool operator==(const AmbienceWhen&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&AmbienceWhen::when, "when", "When"));
        visit(idField(&AmbienceWhen::ambience, "ambience", "Ambience").required().help("assets/sounds/<id>.wav"));
    }
};

// While its condition holds, the ground outside the floors slides past.
struct DriftDef {
    Condition when;
    std::int32_t speed = 30;  // tenths of a tile a second; the sign gives the direction

    bool operator==(const DriftDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&DriftDef::when, "when", "While"));
        visit(field(&DriftDef::speed, "speed", "Speed (tenths of a tile a second)").range(-400, 400));
    }
};

// An arched roof over a rectangle, gone while a player stands under it.
struct RoofDef {
    TilePos from;
    TilePos to;
    std::int32_t eaves = 64;  // pixels
    std::int32_t rise = 18;   // pixels
    bool ridgeAlongX = true;
    std::string color;  // "palette.role"

    bool operator==(const RoofDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&RoofDef::from, "from", "Corner"));
        visit(field(&RoofDef::to, "to", "Opposite corner"));
        visit(field(&RoofDef::eaves, "eaves", "Eaves height (px)").range(0, 256));
        visit(field(&RoofDef::rise, "rise", "Arch rise (px)").range(0, 128));
        visit(field(&RoofDef::ridgeAlongX, "ridgeAlongX", "Ridge along x")
                  .help("The ridge runs east-west; off: north-south"));
        visit(idField(&RoofDef::color, "color", "Colour").required().ref(RefKind::PaletteColour));
    }
};

void readTintWhen(const ordered_json& value, TintWhen& target, const ReadContext& context, std::string_view path);
void readMapLight(const ordered_json& value, MapLight& target, const ReadContext& context, std::string_view path);
void readFogDef(const ordered_json& value, FogDef& target, const ReadContext& context, std::string_view path);
void readMusicWhen(const ordered_json& value, MusicWhen& target, const ReadContext& context, std::string_view path);
void readAmbienceWhen(const ordered_json& value, AmbienceWhen& target, const ReadContext& context,
                      std::string_view path);
void readDriftDef(const ordered_json& value, DriftDef& target, const ReadContext& context, std::string_view path);
void readRoofDef(const ordered_json& value, RoofDef& target, const ReadContext& context, std::string_view path);

}  // namespace bw

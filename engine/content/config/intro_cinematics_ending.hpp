// The `intro`, `cinematics` and `ending` sections of config.json: the cards of the intro, the short
// films a `cinematic` effect plays by id, and the ending slides, each shown when its condition holds.
// Pictures come from the intro atlas.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/condition.hpp"
#include "schema/schema.hpp"

namespace bw {

// One card of the intro or of a film. An animated card shows the sprites <image>.0, <image>.1, ...
struct IntroCard {
    std::string text;
    std::string image;  // a sprite of the intro atlas
    std::string voice;  // a sound id: assets/sounds/<id>.wav
    std::int32_t frames = 0;
    std::int32_t fps = 6;
    bool loop = true;  // off: plays once and holds the last frame

    bool operator==(const IntroCard&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = IntroCard;
        visit(textField(&R::text, "text", "Text").required());
        visit(idField(&R::image, "image", "Image").omitIfDefault());
        visit(idField(&R::voice, "voice", "Voice-over").omitIfDefault().help("assets/sounds/<id>.wav"));
        visit(field(&R::frames, "frames", "Animation frames").range(0, 120).omitIfDefault().help("Sprites <image>.0, .1 ..."));
        visit(field(&R::fps, "fps", "Frames per second").range(1, 30));
        visit(field(&R::loop, "loop", "Loop").help("Off: plays once, holds the last frame"));
    }
};

// One film; an effect's `cinematic` names it by `id`.
struct Cinematic {
    std::string id;
    std::vector<IntroCard> cards;

    bool operator==(const Cinematic&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = Cinematic;
        visit(idField(&R::id, "id", "ID").required());
        visit(field(&R::cards, "cards", "Cards").required());
    }
};

// One slide of the ending. `when` is held by value: null there is a type error, not "no condition".
struct EndingSlide {
    std::string text;
    std::string image;
    Condition when;

    bool operator==(const EndingSlide&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = EndingSlide;
        visit(textField(&R::text, "text", "Text").required());
        visit(idField(&R::image, "image", "Image").omitIfDefault());
        visit(field(&R::when, "when", "Shown when").omitIfDefault());
    }
};

void readIntroCardList(const ordered_json& value, std::vector<IntroCard>& target, const ReadContext& context,
                       std::string_view path);
void readIntroCard(const ordered_json& value, IntroCard& target, const ReadContext& context, std::string_view path);
void readCinematicList(const ordered_json& value, std::vector<Cinematic>& target, const ReadContext& context,
                       std::string_view path);
void readCinematic(const ordered_json& value, Cinematic& target, const ReadContext& context, std::string_view path);
void readEndingSlideList(const ordered_json& value, std::vector<EndingSlide>& target, const ReadContext& context,
                         std::string_view path);
void readEndingSlide(const ordered_json& value, EndingSlide& target, const ReadContext& context, std::string_view path);

bool isKnownIntroCardKey(std::string_view key);
bool isKnownCinematicKey(std::string_view key);
bool isKnownEndingSlideKey(std::string_view key);

}  // namespace bw

// Readers of the intro cards, the films and the ending slides: the generic record and list readers
// over the field lists in intro_cinematics_ending.hpp.
#include "engine/content/config/intro_cinematics_ending.hpp"

namespace bw {

// Fills the cards, films and slides from JSON: a list goes through readArray, a single record
// through readObject, and both follow the field list of the element type. Context and path are
// passed on unchanged, so the caller decides where findings are placed. A film's cards are the
// same type as the intro's and keep the same rules.
void readIntroCardList(const ordered_json& value, std::vector<IntroCard>& target, const ReadContext& context,
                       std::string_view path) {
    readArray(value, target, context, path);
}

void readIntroCard(const ordered_json& value, IntroCard& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readCinematicList(const ordered_json& value, std::vector<Cinematic>& target, const ReadContext& context,
                       std::string_view path) {
    readArray(value, target, context, path);
}

void readCinematic(const ordered_json& value, Cinematic& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readEndingSlideList(const ordered_json& value, std::vector<EndingSlide>& target, const ReadContext& context,
                         std::string_view path) {
    readArray(value, target, context, path);
}

void readEndingSlide(const ordered_json& value, EndingSlide& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

// The three tests are not interchangeable: `text` is known for a card and a slide but not for a
// film, and `when` for a slide alone.
bool isKnownIntroCardKey(std::string_view key) { return isKnownKey<IntroCard>(key); }
bool isKnownCinematicKey(std::string_view key) { return isKnownKey<Cinematic>(key); }
bool isKnownEndingSlideKey(std::string_view key) { return isKnownKey<EndingSlide>(key); }

}  // namespace bw

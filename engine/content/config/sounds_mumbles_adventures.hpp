// The `sounds`, `mumbles`, `ordinaryMumbles` and `adventures` sections of config.json: the sound of
// each moment of play, the mumbling voices under the talking heads, and the other games offered
// from the title like add-ons. Playing and opening them is the game program's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

// The sound id of each moment; empty: the game program decides (an empty introMusic plays the title
// music). Read in place, so a `sounds` object overwrites only the keys it holds.
struct SoundTable {
    // A member alone is not enough for a new sound: without its own row in reflect below it would
    // compile, yet no config key would ever fill it.
    std::string hit;
    std::string miss;
    std::string death;
    std::string gore;
    std::string door;
    std::string container;
    std::string pickup;
    std::string quest;
    std::string step;
    std::string bossPhase;
    std::string hurt;
    std::string levelUp;
    std::string perk;
    std::string combatStart;
    std::string turn;
    std::string combatWon;
    std::string questDone;
    std::string uiOpen;
    std::string uiClose;
    std::string uiError;
    std::string talk;
    std::string water;
    std::string travel;
    std::string encounter;
    std::string rest;
    std::string restrain;
    std::string deliver;
    std::string downed;
    std::string titleAmbience;
    std::string surveyAmbience;
    std::string studio;
    std::string engine;
    std::string titleMusic;
    std::string introMusic;
    std::string surveyMusic;
    std::string combatMusic;
    std::string endingMusic;
    std::string choose;
    std::string crit;
    std::string stun;
    std::string empty;
    std::string locked;
    std::string unlock;
    std::string equip;
    std::string heal;
    std::string drink;
    std::string parched;
    std::string shipAlarm;
    std::string shipFire;
    std::string shipHit;
    std::string shipMiss;
    std::string shipWon;

    // The defaulted comparison covers every member, so a new sound is compared without an edit
    // here, even if its row in reflect is forgotten.
    bool operator==(const SoundTable&) const = default;

    // The function is static and hands out member pointers, not values, so one list of rows serves
    // reading, key checks and any other visitor without needing a table at hand.
    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = SoundTable;
        // Every sound is the same kind of row: an id left out of a written document while empty.
        constexpr auto sound = [](std::string R::*member, std::string_view key, std::string_view label) {
            // No ref is set, so unlike `tool` in TendingRule these ids are not declared to name
            // any content kind.
            return idField(member, key, label).omitIfDefault();
        };
        // In each row the first string is the key in config.json and the second only a label.
        // Changing a key cuts off the config files that use it; rewording a label does not.
        visit(sound(&R::hit, "hit", "Hit"));
        visit(sound(&R::miss, "miss", "Miss"));
        visit(sound(&R::death, "death", "Death"));
        visit(sound(&R::gore, "gore", "Gore"));
        visit(sound(&R::door, "door", "Door"));
        visit(sound(&R::container, "container", "Container"));
        visit(sound(&R::pickup, "pickup", "Pick up"));
        // Key and label can differ widely: config files say "quest" where the label reads "Log
        // update".
        visit(sound(&R::quest, "quest", "Log update"));
        visit(sound(&R::step, "step", "Footstep"));
        visit(sound(&R::bossPhase, "bossPhase", "Boss phase"));
        visit(sound(&R::hurt, "hurt", "Player hurt"));
        visit(sound(&R::levelUp, "levelUp", "Level up"));
        visit(sound(&R::perk, "perk", "Perk taken"));
        visit(sound(&R::combatStart, "combatStart", "Fight starts"));
        visit(sound(&R::turn, "turn", "Your turn (co-op)"));
        visit(sound(&R::combatWon, "combatWon", "Fight won"));
        visit(sound(&R::questDone, "questDone", "Quest done"));
        visit(sound(&R::uiOpen, "uiOpen", "Screen opens"));
        visit(sound(&R::uiClose, "uiClose", "Screen closes"));
        visit(sound(&R::uiError, "uiError", "Can't"));
        visit(sound(&R::talk, "talk", "Conversation"));
        visit(sound(&R::water, "water", "Water"));
        visit(sound(&R::travel, "travel", "Survey map step"));
        visit(sound(&R::encounter, "encounter", "Encounter"));
        visit(sound(&R::rest, "rest", "Rest"));
        visit(sound(&R::restrain, "restrain", "Irons on"));
        visit(sound(&R::deliver, "deliver", "Prisoner handed over"));
        visit(sound(&R::downed, "downed", "Knocked down"));
        visit(sound(&R::titleAmbience, "titleAmbience", "Title ambience"));
        visit(sound(&R::surveyAmbience, "surveyAmbience", "Survey map ambience"));
        visit(sound(&R::studio, "studio", "Studio splash"));
        visit(sound(&R::engine, "engine", "Engine splash"));
        visit(sound(&R::titleMusic, "titleMusic", "Title music"));
        // The helper returns the field description, so a row can chain more onto it, as the help
        // text does here.
        visit(sound(&R::introMusic, "introMusic", "Intro music").help("The intro's own song; empty: the title music"));
        visit(sound(&R::surveyMusic, "surveyMusic", "Survey map music"));
        visit(sound(&R::combatMusic, "combatMusic", "Combat music"));
        visit(sound(&R::endingMusic, "endingMusic", "Ending music"));
        visit(sound(&R::choose, "choose", "Reply picked"));
        visit(sound(&R::crit, "crit", "Critical hit"));
        visit(sound(&R::stun, "stun", "Stunned"));
        // This key is an event of its own, a weapon without cells; it has nothing to do with an id
        // being empty.
        visit(sound(&R::empty, "empty", "Out of cells"));
        visit(sound(&R::locked, "locked", "Locked"));
        visit(sound(&R::unlock, "unlock", "Unlocked"));
        visit(sound(&R::equip, "equip", "Equipped"));
        visit(sound(&R::heal, "heal", "Healed"));
        visit(sound(&R::drink, "drink", "Drinking"));
        visit(sound(&R::parched, "parched", "Parched"));
        // The ship sounds have their own keys beside combatStart, hit, miss and combatWon. Nothing
        // in this table makes one stand in for the other.
        visit(sound(&R::shipAlarm, "shipAlarm", "Ships: a fight starts"));
        visit(sound(&R::shipFire, "shipFire", "Ships: our guns"));
        visit(sound(&R::shipHit, "shipHit", "Ships: we're hit"));
        visit(sound(&R::shipMiss, "shipMiss", "Ships: a shot goes wide"));
        visit(sound(&R::shipWon, "shipWon", "Ships: it's over, our way"));
    }
};

// One mumbling voice: `count` clips of the family `clips` (assets/sounds/<clips>_1.wav ...), shaped by
// the percentages below.
struct MumbleVoice {
    std::string id;  // what NpcTemplate.mumble and ordinaryMumbles name
    // Only the stem of the file names, without number or extension: with clips "low" and count 3
    // the files are low_1.wav, low_2.wav and low_3.wav.
    std::string clips;
    // A voice that leaves the count out stands for six clips, so a family with fewer files has to
    // state its number.
    std::int32_t count = 6;
    // Pitch, pace and volume start from 100 percent and their ranges stop short of 0. Spread,
    // stumble and lilt are amounts that may be 0, which lilt is by default.
    std::int32_t pitch = 100;
    std::int32_t spread = 6;
    std::int32_t pace = 100;
    std::int32_t stumble = 10;
    std::int32_t lilt = 0;
    std::int32_t volume = 100;

    bool operator==(const MumbleVoice&) const = default;

    // The rows mix string and integer members, so a visitor has to accept both kinds. A default
    // changed above must stay inside the range given for it here.
    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = MumbleVoice;
        // Only the id and the clip family are required. The numbers may be left out, and the
        // member defaults then describe the voice.
        visit(idField(&R::id, "id", "ID").required());
        visit(idField(&R::clips, "clips", "Clip family").required().help("assets/sounds/<clips>_1.wav ... _<count>.wav"));
        // The lower bound of 1 means a voice has at least its _1 clip; the numbering starts there,
        // not at 0.
        visit(field(&R::count, "count", "Clips").range(1, 12));
        visit(field(&R::pitch, "pitch", "Pitch %").range(60, 170));
        visit(field(&R::spread, "spread", "Pitch spread %").range(0, 25));
        visit(field(&R::pace, "pace", "Pace %").range(50, 200));
        visit(field(&R::stumble, "stumble", "Stumble %").range(0, 60));
        visit(field(&R::lilt, "lilt", "Lilt %").range(0, 30));
        visit(field(&R::volume, "volume", "Volume %").range(10, 150));
    }
};

// One other game offered from the title. Neither id nor title is required.
struct Adventure {
    std::string id;
    std::string title;
    std::string blurb;  // the line under the title
    // Pack and root are two places for the same game, one for each kind of build. Both may be
    // empty, as neither row is required.
    std::string pack;   // release: a pack file beside the executable
    std::string root;   // development: folders relative to this game's game-data
    std::string cover;  // a sprite id

    bool operator==(const Adventure&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = Adventure;
        // The id and title rows lack omitIfDefault as well as required, so unlike the four rows
        // after them they are not marked to be dropped from a written document when empty.
        visit(idField(&R::id, "id", "Id"));
        visit(textField(&R::title, "title", "Title"));
        visit(textField(&R::blurb, "blurb", "Line under it").omitIfDefault());
        // The help shows the usual form, such as adventures/foo.pak for the id "foo". Nothing here
        // builds it from the id: the pack is a separate value and has to be written out.
        visit(textField(&R::pack, "pack", "Pack (release)").omitIfDefault().help("Beside the executable: adventures/<id>.pak"));
        // One string holds the whole value, and it is kept as text. For the id "foo" the form in
        // the help gives ../foo/game-data.
        visit(textField(&R::root, "root", "Folders (development)")
                  .omitIfDefault()
                  .help("From this game's game-data: ../<id>/game-data"));
        // An id field like the sounds, and likewise without a ref, so the row itself does not say
        // that the id must name a sprite.
        visit(idField(&R::cover, "cover", "Cover sprite").omitIfDefault());
    }
};

// The caller owns the target and the reader fills it in place, so what the target holds beforehand
// matters for keys the section leaves out.
void readSoundTable(const ordered_json& value, SoundTable& target, const ReadContext& context, std::string_view path);
// The list readers take the whole array, the single-record readers one element of it.
void readMumbleVoiceList(const ordered_json& value, std::vector<MumbleVoice>& target, const ReadContext& context,
                         std::string_view path);
void readMumbleVoice(const ordered_json& value, MumbleVoice& target, const ReadContext& context, std::string_view path);
void readAdventureList(const ordered_json& value, std::vector<Adventure>& target, const ReadContext& context,
                       std::string_view path);
void readAdventure(const ordered_json& value, Adventure& target, const ReadContext& context, std::string_view path);

// These judge a key by its name alone and never see its value, so a known key may still hold
// something the reader cannot use.
bool isKnownSoundTableKey(std::string_view key);
bool isKnownMumbleVoiceKey(std::string_view key);
bool isKnownAdventureKey(std::string_view key);

}  // namespace bw

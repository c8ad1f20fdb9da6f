// The `ui` section of config.json: the look and the words of the game's interface. An empty text
// field stands for the interface's own built-in wording, which its help text names.
#pragma once

#include <string>
#include <string_view>

#include "schema/schema.hpp"

namespace bw {

struct UiTheme {
    std::string font;  // the interface font's id; refers to no content kind
    std::string text;  // palette colours ("palette.role") from here to hostileOutline
    std::string background;
    std::string frame;
    std::string checkTag;
    std::string worldTag;
    std::string hostileOutline;
    std::string dash;  // HUD layout: empty or "yard"; any other word is stored as read
    std::string talkLeft;
    std::string talkRight;
    std::string moneyName;
    std::string moneyUnit;
    std::string moneyNoun;
    std::string decorHint;
    std::string notesTitle;

    bool operator==(const UiTheme&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = UiTheme;
        visit(idField(&R::font, "font", "Font"));
        visit(idField(&R::text, "text", "Text").ref(RefKind::PaletteColour));
        visit(idField(&R::background, "background", "Background").ref(RefKind::PaletteColour));
        visit(idField(&R::frame, "frame", "Frame").ref(RefKind::PaletteColour));
        visit(idField(&R::checkTag, "checkTag", "Check tag").ref(RefKind::PaletteColour));
        visit(idField(&R::worldTag, "worldTag", "World-state tag").ref(RefKind::PaletteColour));
        visit(idField(&R::hostileOutline, "hostileOutline", "Hostile outline").ref(RefKind::PaletteColour));
        visit(textField(&R::dash, "dash", "HUD layout")
                  .omitIfDefault()
                  .help("Empty: the hauler's dash. yard: the salvage boss's (the tool, the log, the books, the "
                        "crew's lights)"));
        visit(textField(&R::talkLeft, "talkLeft", "Conversation header")
                  .omitIfDefault()
                  .help("Empty: the comm rig's SIGNAL and its bars. Else these words, between bolts"));
        visit(textField(&R::talkRight, "talkRight", "Conversation plate").omitIfDefault().help("Empty: CH 04 . LIVE"));
        visit(textField(&R::moneyName, "moneyName", "Money's name")
                  .omitIfDefault()
                  .help("What the carried water is called where it's money. Empty: Water"));
        visit(textField(&R::moneyUnit, "moneyUnit", "Money's unit").omitIfDefault().help("After a number. Empty: L"));
        visit(textField(&R::moneyNoun, "moneyNoun", "Money in a sentence")
                  .omitIfDefault()
                  .help("Empty: litres of water"));
        visit(textField(&R::decorHint, "decorHint", "Where things can be set down")
                  .omitIfDefault()
                  .help("Said in the pack where nothing can be."));
        visit(textField(&R::notesTitle, "notesTitle", "Tip note heading").omitIfDefault().help("Empty: NOTES"));
    }
};

void readUiTheme(const ordered_json& value, UiTheme& target, const ReadContext& context, std::string_view path);
bool isKnownUiThemeKey(std::string_view key);

}  // namespace bw

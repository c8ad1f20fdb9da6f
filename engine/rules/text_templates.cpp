// Expanding the tokens of player-facing texts.
#include "engine/rules/text_templates.hpp"

#include "engine/rules/world_variables.hpp"

namespace bw {

namespace {

constexpr std::string_view kPlayerToken = "{player}";

}  // namespace

std::string playerName(const GameState& state, const ContentDB& db, std::uint8_t player) {
    const PlayerSlot* slot = state.findPlayer(player);
    // The first slot stands in only when the asked slot doesn't exist. A slot that exists but
    // yields no name goes straight to the fallback, never to another player's name.
    if (slot == nullptr && !state.players.empty()) slot = &state.players.front();
    if (slot != nullptr) {
        const Entity* entity = state.findEntity(slot->entity);
        if (entity != nullptr && entity->sheet && !entity->sheet->name.empty()) return entity->sheet->name;
    }
    return db.config.playerLook.fallbackName;
}

std::string replacePlayerToken(std::string_view text, std::string_view name) {
    std::string out;
    std::size_t from = 0;
    // `from` marks the end of the last token in the source text, not in the output. That is why
    // the inserted name is never scanned, and why text without a token is copied whole by the last
    // append.
    for (std::size_t at = text.find(kPlayerToken); at != std::string_view::npos; at = text.find(kPlayerToken, from)) {
        out.append(text.substr(from, at - from));
        out.append(name);
        from = at + kPlayerToken.size();
    }
    out.append(text.substr(from));
    return out;
}

std::string expandText(std::string_view text, const GameState* state, const ContentDB& db) {
    // Declared outside the `if` because `text` may be pointed at it, and the loop below reads
    // through that view to the end.
    std::string named;
    if (state != nullptr && text.find(kPlayerToken) != std::string_view::npos) {
        named = replacePlayerToken(text, playerName(*state, db, 0));
        text = named;
    }
    std::string out;
    out.reserve(text.size());
    std::size_t read = 0;
    while (true) {
        const std::size_t open = text.find('{', read);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(open + 1, close - open - 1);
        out.append(text.substr(read, open - read));
        // getVar answers 0 for an undeclared id, so without this check an unknown token would
        // print as "0" instead of staying as written.
        if (db.worldState.findVariable(name) != nullptr) {
            out.append(std::to_string(getVar(state, db, name)));
        } else {
            out.append(text.substr(open, close - open + 1));
        }
        // Reading resumes after the '}' whether or not the token was known. In "{a{b}" the name
        // tried is "a{b", and when that fails "{b}" isn't tried on its own, unlike in
        // fillVariableTokens.
        read = close + 1;
    }
    out.append(text.substr(read));
    return out;
}

std::string fillVariableTokens(std::string_view text, const GameState& state, const ContentDB& db) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;  // text before this is in `out` already
    std::size_t search = 0;
    while (true) {
        const std::size_t open = text.find('{', search);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(open + 1, close - open - 1);
        if (db.worldState.findVariable(name) == nullptr) {
            // Only `search` moves on, by one character; `copied` stays, so the skipped text goes
            // out with the next append. With b at 7, "{a{b}" first fails on "a{b", then finds "b",
            // copies "{a" and ends as "{a7".
            search = open + 1;
            continue;
        }
        out.append(text.substr(copied, open - copied));
        out.append(std::to_string(getVar(&state, db, name)));
        copied = close + 1;
        search = copied;
    }
    // Takes the tail along with any failed tokens still waiting behind `copied`.
    out.append(text.substr(copied));
    return out;
}

}  // namespace bw

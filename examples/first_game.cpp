// A game program on the BRAMWICK engine, top to bottom: load a game's content and report what the
// checks found, start a new game, send a player's commands, run the world, hash the state, and
// draw the map with the hauler dash into a PNG without a display.
//   first_game [content-folder] [picture.png]     (defaults: the sample game, first_game.png)
// Exits 1 when the content has errors, so content authors can run it as their checker.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/content/db/content_db.hpp"       // ContentDB: the content, checked on loading
#include "engine/content/db/content_names.hpp"    // itemName
#include "engine/content/db/folder_source.hpp"    // FolderSource: content read from a folder
#include "engine/rules/combat_values.hpp"         // maxHp
#include "engine/rules/map_view.hpp"              // currentMapDoc: the map as the story has it now
#include "engine/scene/hud/hauler_dash.hpp"       // drawHaulerDash
#include "engine/scene/hud/make_hud_theme.hpp"    // makeHudTheme
#include "engine/scene/palette_argb.hpp"          // paletteArgb: content colours for drawing
#include "engine/scene/renderer_scene_painter.hpp"  // drawMapScene onto a Renderer
#include "engine/scene/scene_geometry.hpp"        // cellScreen: the isometric projection
#include "engine/sim/dispatch/command_pipeline.hpp"  // applyCommand
#include "engine/sim/start/new_game.hpp"          // newGame
#include "engine/sim/tick/world_tick.hpp"         // tick
#include "engine/state/state_writer.hpp"          // stateHash
#include "render/content_source_loaders.hpp"      // loadFontFamily
#include "render/renderer.hpp"                    // Renderer

namespace {

// Events are plain values; a game shows the kinds it cares about and lets the rest pass.
std::string describe(const bw::Event& event) {
    return std::visit(
        [](const auto& e) -> std::string {
            using E = std::decay_t<decltype(e)>;
            const auto cell = [](bw::TilePos p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; };
            if constexpr (std::is_same_v<E, bw::MoveStarted>)
                return "entity " + std::to_string(e.entity) + " sets off, " + std::to_string(e.path.size()) + " steps";
            else if constexpr (std::is_same_v<E, bw::Moved>)
                return "entity " + std::to_string(e.entity) + " steps to " + cell(e.to);
            else if constexpr (std::is_same_v<E, bw::Arrived>)
                return "entity " + std::to_string(e.entity) + " arrives at " + cell(e.pos);
            else if constexpr (std::is_same_v<E, bw::LogLine>)
                return "log: " + e.text;
            else if constexpr (std::is_same_v<E, bw::TriggerFired>)
                return "trigger " + e.trigger + " fires";
            else if constexpr (std::is_same_v<E, bw::ConversationStarted>)
                return "player " + std::to_string(e.player + 1) + " talks with entity " + std::to_string(e.npc);
            else if constexpr (std::is_same_v<E, bw::ConversationEnded>)
                return "player " + std::to_string(e.player + 1) + "'s conversation ends";
            else if constexpr (std::is_same_v<E, bw::QuestStageChanged>)
                return "quest " + e.quest + ": " + e.from + " -> " + e.to;
            else  // the tag: the kind's place in bw::Event
                return "event " + std::to_string(bw::kEventTag<E>);
        },
        event);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : SAMPLE_GAME;  // set by CMakeLists.txt
    const std::string picture = argc > 2 ? argv[2] : "first_game.png";

    // 1. The content: read whole, then checked by the validate-all pass into db.diagnostics.
    const bw::FolderSource source(folder);
    if (!source.isOpen()) {
        std::fprintf(stderr, "can't open the content folder %s\n", folder.c_str());
        return 1;
    }
    const bw::ContentDB db(source);
    for (const bw::Diagnostic& finding : db.diagnostics) std::printf("%s\n", finding.toText().c_str());
    std::printf("%zu error(s), %zu warning(s)\n", db.diagnostics.errorCount(), db.diagnostics.warningCount());
    if (db.diagnostics.errorCount() > 0) return 1;

    // 2. A new game for one player from a seed: the same seed and commands give the same game.
    bw::NewGame game = bw::newGame(db, db.config.startMap, 1, 20261218);
    if (!game.state) {
        std::fprintf(stderr, "no new game: %s\n", game.error.c_str());
        return 1;
    }
    bw::GameState& state = *game.state;

    // 3. Player 0's commands, each followed by a second of game time. A refused command changes
    // nothing and says why; every change comes back as events, in order.
    const std::vector<std::pair<const char*, bw::Command>> commands = {
        {"walk into the pump yard", bw::MoveTo{{3, 0}}},
        {"talk to the warden", bw::Interact{"osk"}},  // walks up to him first
        {"walk off", bw::MoveTo{{0, 1}}},             // refused: in a conversation
        {"ask about the pump", bw::ChooseReply{0, {}}},
        {"promise to look at it", bw::ChooseReply{0, {}}},
    };
    std::vector<std::string> log;  // the dash shows the log lines
    const auto show = [&](const bw::EventList& events) {
        for (const bw::Event& event : events) {
            std::printf("  tick %llu: %s\n", static_cast<unsigned long long>(state.tick), describe(event).c_str());
            if (const auto* line = std::get_if<bw::LogLine>(&event)) log.push_back(line->text);
        }
    };
    for (const auto& [what, command] : commands) {
        bw::CommandVerdict verdict;
        const bw::EventList events = bw::applyCommand(state, db, command, 0, &verdict);
        std::printf("%s: %s\n", what, verdict.ok ? "applied" : ("refused, " + verdict.reason).c_str());
        show(events);
        for (int t = 0; t < db.config.simHz; ++t) show(bw::tick(state, db));
    }
    std::printf("state hash %016llx\n", static_cast<unsigned long long>(bw::stateHash(state)));

    // 4. The picture: SDL's software renderer over a memory surface needs no display.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ABGR8888), SDL_FreeSurface);
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> sdl(
        surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr, SDL_DestroyRenderer);
    if (!sdl) {
        std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    bw::Renderer renderer(sdl.get(), 640, 360);

    // The interface font the content names, from its fonts/ folder; without one the dash draws no
    // text.
    std::optional<bw::FontFamily> font;
    if (!db.config.ui.font.empty()) {
        auto loaded = bw::loadFontFamily(renderer, source, "fonts", db.config.ui.font);
        if (auto* family = std::get_if<bw::FontFamily>(&loaded)) font = std::move(*family);
        else std::fprintf(stderr, "%s\n", std::get<std::string>(loaded).c_str());
    }

    // What the scene shows of the state: the map as the story has it now and the people on it.
    // Both come back null when a state has no such map or player (one read from a save, say); a
    // new game always has them, but a game checks before it draws.
    const bw::MapView map = bw::currentMapDoc(state, db);
    const bw::Entity* me = state.playerCharacter(0);
    if (map.map() == nullptr || me == nullptr || !me->combat || !me->sheet || !me->inventory) {
        std::fprintf(stderr, "nothing to draw: the current map or player 0's character is missing\n");
        return 1;
    }
    // A cell's top corner in map pixels is its projection under a camera at the origin; an actor
    // stands at its cell's centre, half a cell lower.
    const auto mapPixel = [](bw::TilePos cell) { return bw::scene::cellScreen(cell, bw::PointF{0, 0}); };
    std::vector<bw::ActorView> actors;
    for (const bw::Entity& entity : state.entities) {
        bw::ActorView actor;
        actor.cell = entity.pos;
        const bw::PointF corner = mapPixel(entity.pos);
        actor.x = corner.x;
        actor.y = corner.y + 16;
        actor.facing = entity.facing;
        const bw::NpcTemplate* made = db.findNpcTemplate(entity.template_);
        actor.colour = made ? bw::paletteArgb(db, made->color) : bw::kMagenta;
        actor.ringColour = actor.colour;
        actor.showRing = &entity == me;
        actors.push_back(actor);
    }
    bw::SceneView view;
    view.actors = actors;
    view.player = me->pos;
    view.showExits = true;
    view.exitColour = bw::paletteArgb(db, db.config.exitColor);

    bw::HudState hud;
    hud.log = &log;
    hud.hp = me->combat->hp;
    hud.maxHp = bw::maxHp(db, *me->sheet);
    hud.money = me->inventory->water;
    hud.toolName = bw::itemName(db, me->inventory->weapon);
    hud.place = map.map()->place;

    renderer.beginFrame(bw::paletteArgb(db, db.config.backgroundColor));
    // The camera is the map pixel at the top-left; this one puts the player near the middle.
    const bw::PointF mine = mapPixel(me->pos);
    const bw::PointF camera{mine.x - 320, mine.y - 140};
    bw::drawMapScene(renderer, db, *map.map(), camera, view);
    bw::drawHaulerDash(renderer, bw::makeHudTheme(db, font ? &*font : nullptr), hud, bw::HudMouse{});
    if (!renderer.saveScreenshot(picture)) {
        std::fprintf(stderr, "couldn't write %s\n", picture.c_str());
        return 1;
    }
    std::printf("picture %s%s\n", picture.c_str(), font ? "" : " (no interface font: the dash has no text)");
    return 0;
}

// Actors: the sprite-name chains of bodies, clothing layers and held things, bobbing and wounds,
// the hurt tint, overlays, and the placeholder figure drawn without a body sprite.
#include <gtest/gtest.h>

#include "render/colour.hpp"
#include "tests/engine/scene/scene_fixture.hpp"

namespace bw {
namespace {

using test::SceneOp;

// The default camera of the scene run shifts this point by (320, 40), so the nomad is drawn at
// (320, 120); the screen coordinates in the tests below start from there.
ActorView nomad() {
    ActorView a;
    a.cell = {2, 2};
    a.x = 0;
    a.y = 80;  // the centre of cell (2, 2)
    a.sprite = "nomad";
    a.facing = Facing::West;
    a.colour = 0xff3070c0u;
    a.ringColour = 0xff00e0e0u;
    return a;
}

struct Drawn {
    std::string body, held, overlay;
    std::vector<std::string> layers;
};

// Runs a scene with one actor and reports which sprite names were picked from an atlas holding
// just the given ones. The ids are copied out as strings, so the result does not depend on the
// atlas, which is local to this function.
Drawn chainOf(const ActorView& a, const std::vector<std::string>& sprites) {
    const SpriteAtlas atlas = test::atlasOf(sprites);
    std::vector<ActorView> actors = {a};
    SceneView view;
    view.atlas = &atlas;
    view.actors = actors;
    test::SceneRun run;
    const auto all = run.instances(test::rowsMap({}), view);
    // ASSERT_EQ cannot be used in a function that returns a value. If the list is empty, at(0)
    // below throws instead of reading past the end.
    EXPECT_EQ(all.size(), 1u);
    Drawn d;
    const DrawInstance& i = all.at(0);
    // A sprite that was not found reads as an empty string, so tests can expect "" for a missing
    // one; an unfilled layer slot shows up the same way.
    const auto id = [](const Sprite* s) { return s ? s->id : std::string(); };
    d.body = id(i.sprite);
    d.held = id(i.heldSprite);
    d.overlay = id(i.overlaySprite);
    for (const Sprite* s : i.layerSprites) d.layers.push_back(id(s));
    return d;
}

TEST(ActorSprites, BodyChainsTryPoseThenFacingThenTheBareId) {
    struct Case {
        const char* what;
        ActorView actor;
        std::vector<std::string> atlas;
        const char* body;  // empty: the placeholder
    };
    ActorView walking3 = nomad(), walking4 = nomad(), attacking = nomad(), seated = nomad(), east = nomad();
    walking3.walkFrame = 3;
    walking4.walkFrame = 4;
    // Two poses are set at once here and on the seated nomad, so that those cases show which one
    // is tried first: sitting before walking, attacking before walking. A pose whose sprite is
    // missing gives way to the next, and another facing's sprite is never used in its place.
    attacking.attackFrame = 2;
    attacking.walkFrame = 1;
    seated.seated = true;
    seated.walkFrame = 1;
    east.facing = Facing::East;
    const Case cases[] = {
        {"walking frame 3", walking3, {"nomad", "nomad.west", "nomad.west.walk3"}, "nomad.west.walk3"},
        {"no sprite for frame 4: the facing", walking4, {"nomad", "nomad.west", "nomad.west.walk3"}, "nomad.west"},
        {"attacking: no frame number, before walking", attacking, {"nomad.west.attack", "nomad.west.walk1"}, "nomad.west.attack"},
        {"seated first", seated, {"nomad.west.sit", "nomad.west.walk1"}, "nomad.west.sit"},
        {"seated without a sitting sprite walks on", seated, {"nomad.west.walk1", "nomad"}, "nomad.west.walk1"},
        {"only the bare id", east, {"nomad", "nomad.west"}, "nomad"},
        {"nothing found: the placeholder", east, {"nomad.west"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(chainOf(c.actor, c.atlas).body, c.body) << c.what;
}

TEST(ActorSprites, TheFallenTryStyledDyingPlainDyingStyleThenDeadWithoutFacingOrLayers) {
    ActorView dying = nomad(), dead = nomad();
    dying.down = dead.down = true;
    dying.deathStyle = dead.deathStyle = "burnt";
    dying.dyingFrame = 1;
    dying.layers = dead.layers = {"coat"};
    // The first four names are the chain in the order it is tried, so cutting names off the front
    // makes the next one win. The last two stay in every trimmed atlas: they show that a fallen
    // actor takes neither its facing sprite nor its coat, even when both exist.
    const std::vector<std::string> all = {"nomad.burnt.dying1", "nomad.dying1", "nomad.burnt", "nomad.dead",
                                                    "nomad.west", "coat.west"};
    struct Case {
        const ActorView* actor;
        int dropped;  // how many of the chain's first names the atlas lacks
        const char* body;
    } cases[] = {
        {&dying, 0, "nomad.burnt.dying1"}, {&dying, 1, "nomad.dying1"}, {&dying, 2, "nomad.burnt"},
        {&dying, 3, "nomad.dead"},         {&dying, 4, ""},              {&dead, 0, "nomad.burnt"},
        {&dead, 2, "nomad.burnt"},         {&dead, 3, "nomad.dead"},
    };
    for (const Case& c : cases) {
        const SpriteAtlas trimmed = test::atlasOf(std::vector<std::string>(all.begin() + c.dropped, all.end()));
        std::vector<ActorView> actors = {*c.actor};
        SceneView view;
        view.atlas = &trimmed;
        view.actors = actors;
        test::SceneRun run;
        const DrawInstance d = run.instances(test::rowsMap({}), view).at(0);
        EXPECT_EQ(d.sprite ? d.sprite->id : "", c.body) << c.dropped << " dying " << c.actor->dyingFrame;
        EXPECT_EQ(d.layerSprites[0], nullptr);
        EXPECT_EQ(d.sortKind, SortKind::LowThing);
        // The order is the same -2 for a fallen actor at index 2 in the last test, so it does not
        // depend on the index.
        EXPECT_EQ(d.order, -2);
    }
}

TEST(ActorSprites, LayersFollowThePoseHeldThingsPreferTheActorsOwnPose) {
    ActorView a = nomad();
    a.attackFrame = 2;
    a.held = "knife";
    // One layer more than can be drawn: the cape has a sprite that fits but no slot left. The coat
    // has an attack sprite, while the hat has none and falls back on its facing.
    a.layers = {"coat", "hat", "pack", "belt", "cape"};
    const Drawn d = chainOf(a, {"nomad.west.attack", "coat.west.attack", "hat.west", "hat", "pack.west.attack",
                                "belt.west", "cape.west", "held.knife.west.attack2", "held.knife.west"});
    EXPECT_EQ(d.body, "nomad.west.attack");
    EXPECT_EQ(d.layers, (std::vector<std::string>{"coat.west.attack", "hat.west", "pack.west.attack", "belt.west"}))
        << "four layers at most, never the bare id";
    EXPECT_EQ(d.held, "held.knife.west.attack2") << "the held thing's pose keeps its frame number";

    // The actor's own held sprite wins even without a pose, over a generic one that matches the
    // attack frame exactly.
    EXPECT_EQ(chainOf(a, {"nomad.held.knife.west", "held.knife.west.attack2"}).held, "nomad.held.knife.west");
    ActorView walking = nomad();
    walking.walkFrame = 5;
    walking.held = "knife";
    EXPECT_EQ(chainOf(walking, {"held.knife.west", "held.knife.west.walk5"}).held, "held.knife.west.walk5");
    walking.sprite.clear();  // no body: the generic held sprite is still looked up
    EXPECT_EQ(chainOf(walking, {"held.knife.west"}).held, "held.knife.west");
    walking.seated = true;
    EXPECT_EQ(chainOf(walking, {"held.knife.west"}).held, "") << "a seated actor holds nothing visibly";
    ActorView hidden = nomad();
    hidden.overlay = "sweat";
    hidden.overlayFrame = 3;
    EXPECT_EQ(chainOf(hidden, {"sweat.3"}).overlay, "sweat.3");
    // A negative frame means no overlay: the name is not looked up, even though the atlas has a
    // sprite called "sweat.-1".
    hidden.overlayFrame = -1;
    EXPECT_EQ(chainOf(hidden, {"sweat.3", "sweat.-1"}).overlay, "");
}

// A wounded actor drops 2 pixels on odd walking frames. At wound 2 it sags 1 pixel when standing
// still, and the two do not add up: an odd frame at wound 2 still gives 2, not 3. Sitting or lying
// cancels both.
TEST(Actors, BobAndSagWithWoundsLungeAndRecoilOnlyWhileActing) {
    struct Case {
        const char* what;
        std::int32_t wound, walk;
        bool seated, down;
        float dy;
    } cases[] = {
        {"unhurt, walking", 0, 1, false, false, 0},
        {"wound 1, odd walking frame", 1, 3, false, false, 2},
        {"wound 1, even walking frame", 1, 2, false, false, 0},
        {"wound 1, standing still", 1, -1, false, false, 0},
        {"wound 2, standing still sags", 2, -1, false, false, 1},
        {"wound 2, odd walking frame", 2, 1, false, false, 2},
        {"seated never bobs", 2, 1, true, false, 0},
        {"fallen never bobs", 2, 1, false, true, 0},
    };
    for (const Case& c : cases) {
        ActorView a = nomad();
        a.woundLevel = c.wound;
        a.walkFrame = c.walk;
        a.seated = c.seated;
        a.down = c.down;
        a.lunge = {5, 6};  // not attacking
        a.recoil = {-7, 8};  // not hit
        std::vector<ActorView> actors = {a};
        SceneView view;
        view.actors = actors;
        test::SceneRun run;
        // The camera is subtracted from the actor's position: 0 + 10 = 10 across and 80 + 20 = 100
        // down, before the bob. The lunge and recoil set above must leave no trace in either.
        const DrawInstance d = run.instances(test::rowsMap({}), view, {-10, -20}).at(0);
        EXPECT_EQ(d.sx, 10) << c.what;
        EXPECT_EQ(d.sy, 100 + c.dy) << c.what;
    }
    ActorView acting = nomad();
    // Frame 0 already counts as attacking, so the lunge applies from the first frame. With a hit
    // at the same time both shifts add up: 320 + 5 - 7 = 318 and 120 + 6 + 8 = 134.
    acting.attackFrame = 0;
    acting.hitFrame = 1;
    acting.lunge = {5, 6};
    acting.recoil = {-7, 8};
    std::vector<ActorView> actors = {acting};
    SceneView view;
    view.actors = actors;
    test::SceneRun run;
    const DrawInstance d = run.instances(test::rowsMap({}), view).at(0);
    EXPECT_EQ((PointF{d.sx, d.sy}), (PointF{0 + 320 + 5 - 7, 80 + 40 + 6 + 8}));
    EXPECT_TRUE(d.hurt);
}

TEST(Actors, DrawRingBodyLayersWoundsHeldAndOverlayTheHurtTintSparingTheOverlay) {
    ActorView a = nomad();
    a.showRing = true;
    a.hitFrame = 0;
    a.woundLevel = 2;
    a.held = "knife";
    a.layers = {"coat"};
    a.overlay = "sweat";
    a.overlayFrame = 0;
    a.x = 10.5f;  // the marks round halves away from zero: 331
    const SpriteAtlas atlas = test::atlasOf({"nomad", "coat.west", "held.knife.west", "sweat.0"});
    std::vector<ActorView> actors = {a};
    SceneView view;
    view.atlas = &atlas;
    view.actors = actors;
    test::SceneRun run;
    const auto ops = run.draw(test::rowsMap({}), view).ops;
    // Two operations precede the actor's own; then come the ring, the body and coat, four wound
    // marks, and the held knife and overlay. The check must stop the test on failure, since the
    // lines below index into the list.
    ASSERT_EQ(ops.size(), 2u + 1u + 2u + 4u + 2u);
    // The position is 10.5 + 320 across and 80 + 40 + 1 down, the 1 being the sag of wound 2.
    // Sprites keep the half pixel, while the wound marks are placed from the rounded 331.
    const float x = 330.5f, y = 121;  // sagging a pixel
    EXPECT_EQ(ops[2].kind, SceneOp::FillPolygon);
    EXPECT_EQ(ops[2].colour, withAlpha(a.ringColour, 120));
    EXPECT_EQ(ops[2].points.size(), 12u);
    EXPECT_EQ(ops[3], (SceneOp{SceneOp::DrawSprite, {}, {x, y, 0, 0}, 0xFF5060FFu, false, "nomad", 255}));
    EXPECT_EQ(ops[4], (SceneOp{SceneOp::DrawSprite, {}, {x, y, 0, 0}, 0xFF5060FFu, false, "coat.west", 255}));
    EXPECT_EQ(ops[5], (SceneOp{SceneOp::FillRect, {}, {331 - 3, 121 - 21, 2, 1}, 0xEB121684u}));
    EXPECT_EQ(ops[8], (SceneOp{SceneOp::FillRect, {}, {331 + 2, 121 - 9, 1, 1}, 0xDC0E1060u}));
    EXPECT_EQ(ops[9], (SceneOp{SceneOp::DrawSprite, {}, {x, y, 0, 0}, 0xFF5060FFu, false, "held.knife.west", 255}));
    // White leaves the overlay untinted, while the body, the coat and the knife all carry the hurt
    // colour; hit frame 0 is enough to set it.
    EXPECT_EQ(ops[10], (SceneOp{SceneOp::DrawSprite, {}, {x, y, 0, 0}, 0xffffffffu, false, "sweat.0", 255}));
}

TEST(Actors, WithoutABodySpriteAPlaceholderFigureStandsOrLies) {
    test::SceneRun run;
    ActorView standing = nomad(), ringed = nomad(), fallen = nomad();
    standing.sprite = ringed.sprite = fallen.sprite = "";
    standing.held = "knife";  // never drawn on a placeholder
    ringed.showRing = true;
    fallen.down = true;
    // The atlas has a sprite for the knife, so its absence below is the placeholder's doing. The
    // lookup still finds a held sprite for an actor without a body; it is the drawing that leaves
    // it out.
    const SpriteAtlas atlas = test::atlasOf({"held.knife.west"});
    const auto figure = [&](const ActorView& a) {
        std::vector<ActorView> actors = {a};
        SceneView view;
        view.atlas = &atlas;
        view.actors = actors;
        const auto& ops = run.draw(test::rowsMap({}), view).ops;
        // Skips the two operations that come before the actor's and copies the rest, so each
        // figure's list stands on its own while one run draws all three.
        return std::vector<SceneOp>(ops.begin() + 2, ops.end());
    };
    const auto a = figure(standing);
    ASSERT_EQ(a.size(), 5u) << "shadow, body and head, the last two outlined; nothing held";
    EXPECT_EQ(a[0].colour, 0x5A000000u);
    // Measured from (320, 120), the body is 7 pixels wide to each side and reaches from 2 to 32
    // pixels above that point. The head's first point lies 7 to the right, 38 above.
    EXPECT_EQ(a[1].points, (std::vector<PointF>{{313, 118}, {327, 118}, {327, 88}, {313, 88}}));
    EXPECT_EQ(a[1].colour, standing.colour);
    EXPECT_EQ(a[2].colour, scaleColour(standing.colour, 35));
    EXPECT_EQ(a[3].points[0], (PointF{327, 82}));
    // Index 2 is still the body's outline, so asking for a ring puts no extra operation ahead of
    // it.
    EXPECT_EQ(figure(ringed)[2].colour, ringed.ringColour) << "the ring's colour outlines a ringed figure";
    const auto f = figure(fallen);
    // A fallen figure is just two shapes, without the shadow and outlines of a standing one, each
    // in its own scaling of the actor's colour.
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].points.size(), 14u);
    EXPECT_EQ(f[0].colour, scaleColour(fallen.colour, 45));
    EXPECT_EQ(f[1].points[0], (PointF{320 + 12 + 5, 118}));
    EXPECT_EQ(f[1].colour, scaleColour(fallen.colour, 55));
}

TEST(Actors, ActorsFarOffScreenStillSortAmongTheRest) {
    std::vector<ActorView> actors(3, nomad());
    // Far to the left of the screen, yet it must stay in the instance list. All three share the
    // cell (1, 1), so the cell cannot decide their sequence.
    actors[0].x = -9000;
    actors[0].cell = {1, 1};
    actors[1].cell = {1, 1};
    actors[2].down = true;
    actors[2].cell = {1, 1};
    SceneView view;
    view.actors = actors;
    test::SceneRun run;
    const auto all = run.instances(test::sandMap(2, 2), view);
    std::vector<std::int32_t> orders;
    for (const DrawInstance& d : all)
        if (d.drawKind == DrawKind::Actor) orders.push_back(d.order);
    EXPECT_EQ(orders, (std::vector<std::int32_t>{-2, 0, 1})) << "the fallen first, then by their index";
}

}  // namespace
}  // namespace bw

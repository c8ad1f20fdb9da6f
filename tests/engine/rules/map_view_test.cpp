// The live map view: what the story changes on a map copy, when no copy is made, the per-thread
// cache (shared within a thread, apart between threads, oldest dropped first), decorations, the
// template of an NPC entity and the visibility of loose items.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "engine/rules/entity_template.hpp"
#include "engine/rules/ground_item_visibility.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/rules/map_view_cache.hpp"
#include "engine/state/state_queries.hpp"
#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

// Holds while the variable equals the value. Bool variables are tested against 0 or 1, and a
// variable nobody has set reads as 0, so varEquals("open", 0) holds in a fresh fixture while
// varEquals("open", 1) fails.
Condition varEquals(const char* id, std::int32_t value) {
    Condition condition;
    condition.var = id;
    condition.eq = value;
    return condition;
}

// An object or NPC placement (the two share these members).
template <class Placement>
Placement placement(const char* id, const char* fromTemplate, TilePos pos, std::optional<Condition> visibleWhen) {
    // Placement is spelled out by the callers because no argument mentions it. Members not set
    // here keep their defaults, so owner, lock, contents and overrides start out unset.
    Placement made;
    made.id = id;
    made.template_ = fromTemplate;
    made.pos = pos;
    made.visibleWhen = std::move(visibleWhen);
    return made;
}

// Leaving out the condition gives an empty optional, which means the object is visible in every
// state.
ObjectPlacement object(const char* id, const char* fromTemplate, TilePos pos, std::optional<Condition> when = {}) {
    return placement<ObjectPlacement>(id, fromTemplate, pos, std::move(when));
}

NpcPlacement npc(const char* id, const char* fromTemplate, TilePos pos, std::optional<Condition> when = {}) {
    return placement<NpcPlacement>(id, fromTemplate, pos, std::move(when));
}

// "keep": 4 x 3 of sand with rock walls in the corners, a gate (pump) and a lamp, the warden
// "boss", a canteen on the ground, one exit and one light; no conditions until a test adds them.
// World variables "step" (int) and "open" (bool) drive the conditions; player 0 is entity 1.
class LiveView : public ::testing::Test {
protected:
    // Leaves state.vars empty, so both variables start at 0. The map is put together in `keep` and
    // does not reach the database until a test calls install().
    void SetUp() override {
        db = sampleGame();
        for (const auto& [id, type] : {std::pair{"step", VarType::Int}, {"open", VarType::Bool}}) {
            WorldVariable variable;
            variable.id = id;
            variable.type = type;
            db->worldState.variables.push_back(variable);
        }
        // The rug's decor member names the object template that stands on the map when the item is
        // set down as a decoration. The sample canteen has none, which the decoration tests use as
        // the counterexample.
        ItemDef rug;
        rug.id = "rug";
        rug.name = "Rug";
        rug.decor = "lamp";
        db->items["rug"] = rug;

        keep = MapDoc("keep", "Keep", 4, 3, "land");
        keep.tileKeys = {{"s", "sand"}, {"r", "rock"}};
        // Each string is one row of the map, so a layer has 3 strings of 4 characters. In the
        // walls a '.' is a cell without a wall.
        keep.layers.ground = {"ssss", "ssss", "ssss"};
        keep.layers.walls = {"r..r", "....", "r..r"};
        keep.objects = {object("gate", "pump", {1, 0}), object("lamp_a", "lamp", {2, 2})};
        keep.npcs = {npc("boss", "warden", {3, 1})};
        keep.items = {ItemPlacement{"canteen_1", {1, 1}, "canteen", 1, std::nullopt}};
        MapExit exit;
        exit.id = "out";
        keep.exits = {exit};
        keep.lights = {MapLight{{1, 1}, LightDef{}, std::nullopt}};
        keep.ambient = "land.sand";

        state.map = "keep";
        // Slot 0 points at entity 1, which is what lets the conditions be asked for player 0. The
        // entity has no instance, so no placement belongs to it.
        state.players = {{0, 1}};
        Entity player;
        player.id = 1;
        state.entities = {player};
    }

    // Puts the map into the content; a test changes `keep` first, then asks for views.
    const MapDoc& install() {
        // Copies `keep`, so later edits to it do not reach the database until the next call. A
        // second call overwrites the same map entry, and the returned reference then shows the new
        // content at the old address.
        db->maps["keep"] = keep;
        return db->maps.at("keep");
    }
    void setVars(std::vector<VarValue> vars) { state.vars = std::move(vars); }
    MapView view() const { return currentMapDoc(state, *db); }

    std::unique_ptr<ContentDB> db;
    MapDoc keep;
    GameState state;
};

TEST_F(LiveView, AMapWithNothingToChangeIsServedAsRead) {
    const MapDoc& content = install();
    const MapView first = view();
    // Comparing addresses rather than values proves that no copy was made: map() hands out the
    // database's own map when live is null.
    EXPECT_EQ(first.content, &content);
    EXPECT_EQ(first.live, nullptr);
    EXPECT_EQ(first.map(), &content);

    keep.objects[0].visibleWhen = varEquals("open", 0);  // a condition that holds changes nothing either
    keep.exits[0].when = varEquals("open", 0);
    const MapDoc& again = install();
    // Calls buildMapDoc with the conditions directly instead of going through currentMapDoc. The
    // reinstalled map has the same address in the same database, and a MapViewKey names a map by
    // just these two and a string.
    const MapView second = buildMapDoc(again, conditionContext(state, *db));
    EXPECT_EQ(second.live, nullptr);

    // An id the content lacks gives a view with both pointers null, so map() can be null and a
    // caller has to check it before use.
    state.map = "nowhere";
    const MapView none = view();
    EXPECT_EQ(none.content, nullptr);
    EXPECT_EQ(none.map(), nullptr);
}

TEST_F(LiveView, ActiveOverlaysPatchTilesThenRemoveThenAddObjectsInOrder) {
    MapOverlay flooded;
    flooded.id = "flooded";
    flooded.when = varEquals("open", 1);
    // In an overlay row '-' clears a cell to '.', '.' keeps what is there and any other character
    // replaces it. Here "-.xs" over "ssss" gives ".sxs", the empty second row changes nothing, and
    // the eight y are cut to the map's width of 4.
    flooded.layers.ground = {"-.xs", "", "yyyyyyyy"};  // the third row runs past the map's
    // A layer without rows is first filled with '.' to the map's full 4 x 3, after which ".f"
    // turns the top row into ".f..".
    flooded.layers.floor = {".f"};                       // the map has no floor rows yet
    flooded.removeObjects = {"gate"};
    // The ghost needs open to be 0, while its overlay needs 1, so it must be missing from the
    // result: objects brought by overlays are filtered by their own visibility too.
    flooded.objects = {object("raft", "lamp", {0, 1}), object("ghost", "lamp", {0, 2}, varEquals("open", 0))};
    MapOverlay drained;
    drained.id = "drained";
    drained.when = varEquals("open", 1);
    // Over the walls "r..r" this gives "...r" in the top row and "r..." in the bottom row,
    // clearing one corner in each.
    drained.layers.walls = {"-", "", "...-"};
    drained.removeObjects = {"raft"};  // added by the overlay before
    drained.objects = {object("boat", "pump", {1, 1})};
    MapOverlay asleep;
    asleep.id = "asleep";
    // The variable step stays 0 throughout, so any 'z' in the resulting ground would show that an
    // inactive overlay had been applied.
    asleep.when = varEquals("step", 5);
    asleep.layers.ground = {"zzzz"};
    keep.overlays = {flooded, drained, asleep};
    const MapDoc& content = install();

    EXPECT_EQ(view().live, nullptr) << "no overlay active";
    // The map and the database stay the same and one variable changes, so the next view has to
    // follow the conditions and not repeat the earlier answer.
    setVars({{"open", 1}});
    const MapView live = view();
    ASSERT_NE(live.live, nullptr);
    EXPECT_EQ(live.content, &content);
    const MapDoc& map = *live.live;
    EXPECT_EQ(map.layers.ground, (std::vector<std::string>{".sxs", "ssss", "yyyy"}));
    EXPECT_EQ(map.layers.floor, (std::vector<std::string>{".f..", "....", "...."}));
    EXPECT_EQ(map.layers.walls, (std::vector<std::string>{"...r", "....", "r..."}));
    std::vector<std::string> ids;
    for (const ObjectPlacement& o : map.objects) ids.push_back(o.id);
    // Traced in order: gate and lamp_a, without the gate, then with the raft, then without the
    // raft, then with the boat. Adding all objects before removing any, or the reverse, would give
    // another list.
    EXPECT_EQ(ids, (std::vector<std::string>{"lamp_a", "boat"}));
    // The copy carries no overlays, since their effect is already in its layers and objects.
    EXPECT_TRUE(map.overlays.empty());
    EXPECT_EQ(content.overlays.size(), 3u) << "the content map is untouched";
    EXPECT_EQ(content.layers.ground[0], "ssss");
}

TEST_F(LiveView, HiddenPlacementsExitsLightsAndTheTintEachMakeACopy) {
    // A case edits the map before it is installed and then inspects the copy. Plain function
    // pointers suffice because the lambdas capture nothing.
    struct Case {
        const char* name;
        void (*change)(MapDoc&);
        void (*check)(const MapDoc&);
    };
    const std::vector<Case> cases = {
        {"an exit whose condition fails", [](MapDoc& m) { m.exits[0].when = varEquals("open", 1); },
         [](const MapDoc& m) { EXPECT_TRUE(m.exits.empty()); }},
        {"a light whose condition fails", [](MapDoc& m) { m.lights[0].when = varEquals("open", 1); },
         [](const MapDoc& m) { EXPECT_TRUE(m.lights.empty()); }},
        {"a hidden object", [](MapDoc& m) { m.objects[0].visibleWhen = varEquals("open", 1); },
         [](const MapDoc& m) {
             ASSERT_EQ(m.objects.size(), 1u);
             EXPECT_EQ(m.objects[0].id, "lamp_a");
         }},
        {"a hidden NPC", [](MapDoc& m) { m.npcs[0].visibleWhen = varEquals("open", 1); },
         [](const MapDoc& m) { EXPECT_TRUE(m.npcs.empty()); }},
        {"a hidden loose item", [](MapDoc& m) { m.items[0].visibleWhen = varEquals("open", 1); },
         [](const MapDoc& m) { EXPECT_TRUE(m.items.empty()); }},
        {"the first tint that holds",
         [](MapDoc& m) {
             // With open at 0 the first entry fails and the second holds. The third has an empty
             // condition and would hold as well, so "ui.green" proves that the search stops at the
             // first match.
             m.ambientWhen = {TintWhen{varEquals("open", 1), "land.rock"}, TintWhen{varEquals("open", 0), "ui.green"},
                              TintWhen{Condition{}, "ui.black"}};
         },
         [](const MapDoc& m) { EXPECT_EQ(m.ambient, "ui.green"); }},
    };
    const MapDoc plain = keep;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts again from the unedited map; otherwise the hidden things would add up
        // and the count below would fail.
        keep = plain;
        c.change(keep);
        const MapDoc& content = install();
        const MapView built = buildMapDoc(content, conditionContext(state, *db));
        ASSERT_NE(built.live, nullptr);
        c.check(*built.live);
        // The plain map holds 6 things: 2 objects and one NPC, item, exit and light. A case that
        // hides something leaves 5. The tint case hides nothing and leaves 6, and is recognised by
        // its ambient differing from the map's own.
        const std::size_t things = built.live->objects.size() + built.live->npcs.size() + built.live->items.size() +
                                   built.live->exits.size() + built.live->lights.size();
        EXPECT_EQ(things, built.live->ambient == keep.ambient ? 5u : 6u)
            << "only that one thing is gone";
    }
}

// The gate opens when the warden is dead, and the warden lies dead on this very map: the view's
// conditions ask about a dead NPC whose template is found without building the view again.
TEST_F(LiveView, AnOverlayAskingForTheDeadNpcOfItsOwnMap) {
    Condition wardenDead;
    wardenDead.dead = "warden";
    MapOverlay open;
    open.id = "gate_open";
    open.when = wardenDead;
    open.removeObjects = {"gate"};
    keep.overlays = {open};
    keep.npcs.push_back(npc("mourner", "warden", {2, 1}, wardenDead));
    keep.npcs[0].overrides = {{"name", "Warden of the Keep"}};
    install();
    Entity boss;
    boss.id = 2;
    boss.template_ = "warden";
    // The instance ties the entity to the placement with the id "boss". That link is how the
    // template lookup below arrives at the placement's overrides.
    boss.instance = "boss";
    boss.combat = deadCombat();
    state.entities.push_back(boss);

    const MapView live = view();
    ASSERT_NE(live.live, nullptr);
    ASSERT_EQ(live.live->objects.size(), 1u);
    EXPECT_EQ(live.live->objects[0].id, "lamp_a");
    // Both NPCs are listed: the mourner's condition now holds, and the warden's own placement has
    // none, so his death does not remove it.
    EXPECT_EQ(live.live->npcs.size(), 2u);
    const auto npcTemplate = npcTemplateFor(state, *db, state.entities[1]);
    ASSERT_TRUE(npcTemplate);
    EXPECT_EQ(npcTemplate->id, "warden");
    // The changed name comes from the placement's overrides, which shows that the lookup went
    // through the placement and did not stop at the bare warden template.
    EXPECT_EQ(npcTemplate->name, "Warden of the Keep");

    // No variable changes here, just the entity's state, and the view must still change: the
    // overlay switches off, so gate and lamp_a are both back, and the mourner disappears.
    state.entities[1].combat->dead = false;
    const MapView alive = view();
    ASSERT_NE(alive.live, nullptr);  // the mourner stays hidden
    EXPECT_EQ(alive.live->objects.size(), 2u);
    EXPECT_EQ(alive.live->npcs.size(), 1u);
}

TEST_F(LiveView, OneThreadSharesItsCopiesAnotherBuildsItsOwn) {
    keep.exits[0].when = varEquals("open", 1);
    install();
    const MapView first = view();
    const MapView second = view();
    ASSERT_NE(first.live, nullptr);
    // Equal pointers mean that the second call returned the very same copy instead of building an
    // equal one.
    EXPECT_EQ(first.live, second.live);

    MapView otherFirst;
    MapView otherSecond;
    std::thread other([&] {
        otherFirst = view();
        otherSecond = view();
    });
    // The join has to come before the results are read. It also marks the point where the other
    // thread has ended and its thread-local cache is destroyed, on which the use count below
    // depends.
    other.join();
    ASSERT_NE(otherFirst.live, nullptr);
    EXPECT_EQ(otherFirst.live, otherSecond.live);
    EXPECT_NE(otherFirst.live, first.live) << "the other thread's cache is its own";
    EXPECT_EQ(*otherFirst.live, *first.live);
    // The two owners left are otherFirst and otherSecond. A count of 3 would mean that some cache
    // still held the copy.
    EXPECT_EQ(otherFirst.live.use_count(), 2) << "the other thread's cache let go of it at its end";
    EXPECT_EQ(view().live, first.live);
}

TEST_F(LiveView, TheSeventhCombinationDropsTheFirstBuilt) {
    for (std::int32_t k = 0; k < 7; ++k)
        keep.objects.push_back(object(("only_" + std::to_string(k)).c_str(), "lamp", {0, 0}, varEquals("step", k)));
    install();
    std::vector<MapView> views;  // held, so no copy's address can be reused
    for (std::int32_t k = 0; k < 7; ++k) {
        setVars({{"step", k}});
        views.push_back(view());
        ASSERT_NE(views.back().live, nullptr);
    }
    // Seven combinations were added and the size stops at the capacity. The checks that follow
    // show which one had to go: step 0 is gone while step 1 is still there.
    EXPECT_EQ(thisThreadMapViewCache().size(), MapViewCache::kCapacity);
    setVars({{"step", 1}});
    EXPECT_EQ(view().live, views[1].live) << "still cached: hits do not reorder, nothing newer was dropped";
    setVars({{"step", 0}});
    const MapView rebuilt = view();
    EXPECT_NE(rebuilt.live, views[0].live) << "the first built was dropped";
    EXPECT_EQ(*rebuilt.live, *views[0].live);
    // Step 1 was asked for just before step 0 was rebuilt. If a hit renewed an entry, step 2 would
    // have been dropped instead and step 1 would still be found here.
    setVars({{"step", 1}});
    EXPECT_NE(view().live, views[1].live) << "adding step 0 again dropped the oldest, step 1";
}

TEST_F(LiveView, HundredsOfTintsStayApartInTheKey) {
    for (std::int32_t i = 0; i < 300; ++i)
        keep.ambientWhen.push_back(TintWhen{varEquals("step", i), "tint_" + std::to_string(i)});
    install();
    // The pairs 0 and 256, and 1 and 257, agree in their lowest byte. A key that kept one byte of
    // the tint's index would return tint_0 for step 256. The order matters: the smaller step is
    // asked first, so its copy is still cached when the larger one comes.
    for (const std::int32_t step : {0, 256, 1, 257, 299}) {
        setVars({{"step", step}});
        const MapView live = view();
        ASSERT_NE(live.live, nullptr);
        EXPECT_EQ(live.live->ambient, "tint_" + std::to_string(step));
    }
}

TEST(MapViewCacheKey, ADatabaseAtAReusedAddressFindsNothingOfTheOld) {
    const auto first = sampleGame();
    const auto second = sampleGame();
    EXPECT_NE(first->generation(), second->generation());
    // A cache of the test's own, so the entries this thread collected in other tests play no part.
    MapViewCache cache;
    const MapDoc map;
    auto live = std::make_shared<const MapDoc>(map);
    cache.add(MapViewKey{first->generation(), &map, "\1"}, MapView{&map, live});
    // The map address and the string are the same as in the stored key, so the generation alone
    // keeps the two databases apart. An address can be reused once a database is freed, and so
    // cannot serve as its identity.
    EXPECT_EQ(cache.find(MapViewKey{second->generation(), &map, "\1"}), nullptr);
    EXPECT_EQ(cache.find(MapViewKey{first->generation(), &map, "\0"}), nullptr);
    const MapView* hit = cache.find(MapViewKey{first->generation(), &map, "\1"});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->live, live);
}

TEST(ApplyOverlayLayer, KeepsClearsReplacesAndNeverFillsAnImpossibleMap) {
    struct Case {
        const char* name;
        std::vector<std::string> target;
        std::vector<std::string> overlay;
        std::int32_t width, height;
        std::vector<std::string> result;
    };
    // Rows that exist are neither lengthened nor added to: "xyzw" over "ef" gives "xy", and a
    // third overlay row is dropped when the target has two. Filling happens just for a target
    // without rows, and not when the overlay has none either. A side above 512 or below 1 leaves
    // the target as it was, even when it has rows. Two billion square is 4 x 10^18 cells, too many
    // for 32-bit arithmetic or memory, so the size must be refused before anything is allocated.
    const std::vector<Case> cases = {
        {"keep, clear, replace", {"abc", "def"}, {".-x", "--."}, 3, 2, {"a.x", "..f"}},
        {"rows of unequal length", {"abcd", "ef"}, {"xy", "xyzw", "zz"}, 4, 2, {"xycd", "xy"}},
        {"empty rows are skipped", {"abc", ""}, {"", "xyz"}, 3, 2, {"abc", ""}},
        {"no overlay rows", {}, {}, 3, 2, {}},
        {"an empty layer is filled first", {}, {"x", ".y"}, 3, 3, {"x..", ".y.", "..."}},
        {"the largest map", {}, {"x"}, 512, 1, {"x" + std::string(511, '.')}},
        {"too wide", {}, {"x"}, 513, 1, {}},
        {"no width", {}, {"x"}, 0, 1, {}},
        {"negative height", {}, {"x"}, 1, -1, {}},
        {"two billion square", {}, {"x"}, 2000000000, 2000000000, {}},
        {"too large, rows present", {"abc"}, {"x"}, 3, 600, {"abc"}},
    };
    for (const Case& c : cases) {
        // The function changes its target in place, so the case's rows are copied first.
        std::vector<std::string> target = c.target;
        applyOverlayLayer(target, c.overlay, c.width, c.height);
        EXPECT_EQ(target, c.result) << c.name;
    }
}

TEST_F(LiveView, DecorationsStandAsObjects) {
    install();
    state.decor = {Decoration{3, "elsewhere", "rug", {0, 0}, Facing::North}};
    EXPECT_EQ(view().live, nullptr) << "a decoration on another map changes nothing";

    state.decor.push_back(Decoration{7, "keep", "rug", {2, 1}, Facing::West});
    // Of the three decorations on this map just number 7 can stand as an object, which makes 3
    // objects together with the gate and the lamp. The other two are passed over without an error.
    state.decor.push_back(Decoration{8, "keep", "canteen", {2, 1}, Facing::West});  // no decor object
    state.decor.push_back(Decoration{9, "keep", "mystery", {2, 1}, Facing::West});  // unknown item
    const MapView first = view();
    ASSERT_NE(first.live, nullptr);
    EXPECT_EQ(first.content, &db->maps.at("keep"));
    ASSERT_EQ(first.live->objects.size(), 3u);
    const ObjectPlacement& decor = first.live->objects[2];
    // The object's id is "decor_" followed by the decoration's own number, not its position in the
    // list, and the template is the one the item's decor names.
    EXPECT_EQ(decor.id, decorObjectId(7));
    EXPECT_EQ(decor.id, "decor_7");
    EXPECT_EQ(decor.template_, "lamp");
    EXPECT_EQ(decor.pos, (TilePos{2, 1}));
    EXPECT_EQ(decor.facing, Facing::West);
    EXPECT_FALSE(decor.visibleWhen || decor.contents || decor.lock || !decor.owner.empty());

    // Drops number 9 and then number 7, leaving number 3 on another map and number 8, whose item
    // has no decor object.
    state.decor.resize(3);  // only the decorations that add nothing
    state.decor.erase(state.decor.begin() + 1);
    const MapView plainCopy = view();
    ASSERT_NE(plainCopy.live, nullptr);
    // A decoration lying on this map is enough to make a copy, even when it adds nothing. A live
    // pointer therefore does not prove that the map differs from the content.
    EXPECT_EQ(*plainCopy.live, *plainCopy.content);
}

TEST_F(LiveView, ADecoratedCopyIsSharedUntilItsDecorationsOrTheViewUnderItChange) {
    // The failing exit makes the view under the decorations a copy too, so both stages are at work
    // here.
    keep.exits[0].when = varEquals("open", 1);
    install();
    state.decor = {Decoration{7, "keep", "rug", {2, 1}, Facing::West}};
    const MapView first = view();
    ASSERT_NE(first.live, nullptr);
    EXPECT_EQ(view().live, first.live) << "asked again, nothing changed";
    // Inserted at the front, so number 7 moves to another position in the list. The copy must
    // still be shared, because nothing on this map changed.
    state.decor.insert(state.decor.begin(), Decoration{3, "elsewhere", "rug", {0, 0}, Facing::North});
    EXPECT_EQ(view().live, first.live) << "a decoration on another map";

    // The number, item and cell stay the same and just the facing changes, so comparing ids or
    // counting decorations would not notice that the copy is out of date.
    state.decor.back().facing = Facing::North;
    const MapView turned = view();
    EXPECT_NE(turned.live, first.live);
    EXPECT_EQ(turned.live->objects.back().facing, Facing::North);

    state.decor.push_back(Decoration{8, "keep", "rug", {1, 2}, Facing::South});
    const MapView two = view();
    EXPECT_EQ(two.live->objects.size(), 4u);
    state.decor.pop_back();
    const MapView one = view();
    EXPECT_EQ(one.live->objects.size(), 3u) << "taken back";

    // With the exit's condition met there is nothing left to hide, yet the decorations have not
    // changed. The decorated copy must therefore also depend on the view it was built from.
    setVars({{"open", 1}});
    const MapView opened = view();
    EXPECT_NE(opened.live, one.live);
    EXPECT_EQ(opened.live->exits.size(), 1u) << "built on the view that now shows the exit";
    EXPECT_EQ(opened.live->objects.back().id, "decor_7");
    EXPECT_EQ(view().live, opened.live);

    // A second database with the same map and the same rug, so matching ids and decorations must
    // not be enough to reuse a copy.
    const auto otherDb = sampleGame();
    otherDb->items["rug"] = db->items.at("rug");
    otherDb->maps["keep"] = keep;
    const MapView otherView = currentMapDoc(state, *otherDb);
    EXPECT_NE(otherView.live, opened.live) << "another database";
    EXPECT_EQ(otherView.content, &otherDb->maps.at("keep"));
}

TEST_F(LiveView, TemplatesOfEntities) {
    keep.npcs[0].visibleWhen = varEquals("open", 1);  // hidden, still resolves
    keep.npcs[0].overrides = {{"level", 9}};
    install();
    Entity boss;
    boss.id = 2;
    // No template is set on the entity, so the instance is the one way to find it: the placement
    // "boss" on the current map, taken from the content and not from the live view.
    boss.instance = "boss";
    Entity stranger;
    stranger.id = 3;
    stranger.instance = "nobody";
    Entity companion;
    companion.id = 4;
    // A companion has no instance. It is looked up through the active party entry that carries its
    // entity id, then through the home map and placement named there.
    companion.companion = true;
    Entity lost = companion;
    lost.id = 5;
    state.entities.insert(state.entities.end(), {boss, stranger, companion, lost});
    // The first entry links entity 4 to the placement "osk" on "wells", the second links entity 5
    // to a map that does not exist. In state.entities they stand at index 3 and 4, behind the
    // player, the boss and the stranger.
    state.party = {PartyMember{"warden", "wells", "osk", 4, 0, 0, PartyStatus::Active, false},
                   PartyMember{"warden", "gone", "osk", 5, 0, 0, PartyStatus::Active, false}};

    const auto hidden = npcTemplateFor(state, *db, state.entities[1]);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->level, 9);
    const auto home = npcTemplateFor(state, *db, state.entities[3]);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->id, "warden");
    EXPECT_EQ(home->level, 3) << "the home placement has no overrides";
    EXPECT_FALSE(npcTemplateFor(state, *db, state.entities[0])) << "a player's character";
    EXPECT_FALSE(npcTemplateFor(state, *db, state.entities[2])) << "no such placement";
    EXPECT_FALSE(npcTemplateFor(state, *db, state.entities[4])) << "a home map the content lacks";
    // The entry and its home placement are still there, so the status alone decides that the
    // template is no longer found.
    state.party[0].status = PartyStatus::Dismissed;
    EXPECT_FALSE(npcTemplateFor(state, *db, state.entities[3])) << "no active party entry";
}

TEST_F(LiveView, LooseItemsForOnePlayerOrBehindACondition) {
    keep.items.push_back(ItemPlacement{"secret", {2, 2}, "canteen", 1, varEquals("open", 1)});
    install();
    // Builds an item on the ground; its cell is left at the default. A forPlayer without a value
    // means that the item is there for everyone.
    const auto lying = [](const char* id, const char* map, std::optional<std::uint8_t> forPlayer) {
        GroundItem item;
        item.id = id;
        item.map = map;
        item.stack = {"canteen", 1};
        item.forPlayer = forPlayer;
        return item;
    };
    struct Case {
        const char* name;
        GroundItem item;
        std::optional<std::uint8_t> player;
        bool shown;
    };
    // An item has to pass two tests: it is for everyone or for the player asking, and the
    // placement with its id on its map is not hidden. The sixth case passes the first and fails
    // the second. Where no placement can be found, as for a dropped item or an unknown map, there
    // is no condition to fail and the item is shown.
    const std::vector<Case> cases = {
        {"for player 2, nobody asking", lying("canteen_1", "keep", 2), std::nullopt, false},
        {"for player 2, player 1 asking", lying("canteen_1", "keep", 2), 1, false},
        {"for player 2, player 2 asking", lying("canteen_1", "keep", 2), 2, true},
        {"for everyone", lying("canteen_1", "keep", std::nullopt), std::nullopt, true},
        {"placement hidden for player 0", lying("secret", "keep", std::nullopt), 0, false},
        {"hidden placement, kept for player 1", lying("secret", "keep", 1), 1, false},
        {"dropped", lying("dropped_4", "keep", std::nullopt), 0, true},
        {"a map the content lacks", lying("secret", "nowhere", std::nullopt), 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isGroundItemVisible(state, *db, c.item, c.player), c.shown) << c.name;
    setVars({{"open", 1}});
    // This query takes no player and asks about the placement alone; the same item was hidden
    // above while open was 0.
    EXPECT_TRUE(isPlacedItemVisible(state, *db, lying("secret", "keep", std::nullopt)));
}

}  // namespace
}  // namespace bw::test

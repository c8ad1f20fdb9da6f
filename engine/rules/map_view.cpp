// Building the live map view: the key of condition outcomes, the cached copy with the story's
// changes, overlay rows laid over the layers, and the decorations added on a copy of their own.
#include "engine/rules/map_view.hpp"

#include <algorithm>
#include <utility>

#include "engine/rules/condition_evaluation.hpp"
#include "engine/rules/map_view_cache.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {
namespace {

// An absent condition always holds.
bool shows(const std::optional<Condition>& condition, const ConditionContext& context) {
    return !condition || evaluateCondition(*condition, context);
}

template <class T, class Member>
bool anyHidden(const std::vector<T>& list, Member member, const ConditionContext& context) {
    return std::any_of(list.begin(), list.end(), [&](const T& t) { return !shows(t.*member, context); });
}

template <class T, class Member>
void removeHidden(std::vector<T>& list, Member member, const ConditionContext& context) {
    std::erase_if(list, [&](const T& t) { return !shows(t.*member, context); });
}

template <class T, class Member>
void appendOutcomes(std::string& key, const std::vector<T>& list, Member member, const ConditionContext& context) {
    for (const T& t : list) key.push_back(shows(t.*member, context) ? '\1' : '\0');
}

// The first tint entry whose condition holds, or null.
const TintWhen* tintNow(const MapDoc& content, const ConditionContext& context) {
    const auto it = std::find_if(content.ambientWhen.begin(), content.ambientWhen.end(),
                                 [&](const TintWhen& tint) { return evaluateCondition(tint.when, context); });
    return it == content.ambientWhen.end() ? nullptr : &*it;
}

// Every outcome the view depends on, in a fixed order; the chosen tint takes eight bytes, so a map
// with hundreds of tints never mistakes one for another.
std::string outcomeKey(const MapDoc& content, const ConditionContext& context) {
    std::string key;
    for (const MapOverlay& overlay : content.overlays) {
        const bool active = evaluateCondition(overlay.when, context);
        key.push_back(active ? '\1' : '\0');
        if (active) appendOutcomes(key, overlay.objects, &ObjectPlacement::visibleWhen, context);
    }
    appendOutcomes(key, content.objects, &ObjectPlacement::visibleWhen, context);
    appendOutcomes(key, content.npcs, &NpcPlacement::visibleWhen, context);
    appendOutcomes(key, content.items, &ItemPlacement::visibleWhen, context);
    appendOutcomes(key, content.exits, &MapExit::when, context);
    appendOutcomes(key, content.lights, &MapLight::when, context);
    const TintWhen* tint = tintNow(content, context);
    auto index = static_cast<std::uint64_t>(tint ? tint - content.ambientWhen.data() + 1 : 0);
    for (int i = 0; i < 8; ++i, index >>= 8) key.push_back(static_cast<char>(index & 0xFF));
    return key;
}

// Set while this thread builds a view: a condition that asked for the view again would recurse.
thread_local bool buildingView = false;

class BuildingView {
public:
    BuildingView() { buildingView = true; }
    ~BuildingView() { buildingView = false; }
    BuildingView(const BuildingView&) = delete;
    BuildingView& operator=(const BuildingView&) = delete;
};

MapView cachedView(const GameState& state, const ContentDB& db, const MapDoc& content) {
    const BuildingView building;
    const ConditionContext context = conditionContext(state, db);
    MapViewKey key{db.generation(), &content, outcomeKey(content, context)};
    MapViewCache& cache = thisThreadMapViewCache();
    if (const MapView* hit = cache.find(key)) return *hit;
    MapView view = buildMapDoc(content, context);
    cache.add(std::move(key), view);
    return view;
}

// The decorated copy this thread made last, and what it was made from.
struct DecoratedCopy {
    std::uint64_t generation = 0;
    const MapDoc* content = nullptr;
    std::shared_ptr<const MapDoc> base;  // held, so that its address can't come back for another view
    std::vector<Decoration> decor;       // those of the map, in placing order
    std::shared_ptr<const MapDoc> live;
};

// The decorations of the state's map are those the copy was made with, in the same order.
bool sameDecorations(const GameState& state, const std::vector<Decoration>& made) {
    auto next = made.begin();
    for (const Decoration& decoration : state.decor) {
        if (decoration.map != state.map) continue;
        if (next == made.end() || !(*next == decoration)) return false;
        ++next;
    }
    return next == made.end();
}

// Items set down on the current map stand on it as objects of their item's `decor` template. The
// copy is shared while the database, the view under it and the decorations stay the same: readers
// that remember a view by its address (the companions' failed searches, the kept walk grid) must
// meet the same copy again on the next tick, not a fresh one each call.
MapView withDecorations(const GameState& state, const ContentDB& db, MapView view) {
    const auto onThisMap = [&](const Decoration& d) { return d.map == state.map; };
    if (std::none_of(state.decor.begin(), state.decor.end(), onThisMap)) return view;
    thread_local DecoratedCopy kept;
    if (kept.live && kept.generation == db.generation() && kept.content == view.content && kept.base == view.live &&
        sameDecorations(state, kept.decor))
        return MapView{view.content, kept.live};

    auto copy = std::make_shared<MapDoc>(*view.map());
    std::vector<Decoration> decor;
    for (const Decoration& decoration : state.decor) {
        if (!onThisMap(decoration)) continue;
        decor.push_back(decoration);
        const ItemDef* item = db.findItem(decoration.item);
        if (!item || item->decor.empty()) continue;
        ObjectPlacement object;
        object.id = decorObjectId(decoration.id);
        object.template_ = item->decor;
        object.pos = decoration.pos;
        object.facing = decoration.facing;
        copy->objects.push_back(std::move(object));
    }
    kept = DecoratedCopy{db.generation(), view.content, view.live, std::move(decor), copy};
    return MapView{view.content, std::move(copy)};
}

}  // namespace

MapView currentMapDoc(const GameState& state, const ContentDB& db) {
    const MapDoc* content = db.findMap(state.map);
    if (!content) return {};
    if (buildingView) return MapView{content, nullptr};
    return withDecorations(state, db, cachedView(state, db, *content));
}

MapView buildMapDoc(const MapDoc& content, const ConditionContext& context) {
    std::vector<const MapOverlay*> active;
    for (const MapOverlay& overlay : content.overlays)
        if (evaluateCondition(overlay.when, context)) active.push_back(&overlay);
    const TintWhen* tint = tintNow(content, context);
    const bool changed = !active.empty() || tint || anyHidden(content.exits, &MapExit::when, context) ||
                         anyHidden(content.lights, &MapLight::when, context) ||
                         anyHidden(content.objects, &ObjectPlacement::visibleWhen, context) ||
                         anyHidden(content.npcs, &NpcPlacement::visibleWhen, context) ||
                         anyHidden(content.items, &ItemPlacement::visibleWhen, context);
    if (!changed) return MapView{&content, nullptr};

    auto copy = std::make_shared<MapDoc>(content);
    copy->overlays.clear();
    if (tint) copy->ambient = tint->ambient;
    removeHidden(copy->lights, &MapLight::when, context);
    for (const MapOverlay* overlay : active) {
        applyOverlayLayer(copy->layers.ground, overlay->layers.ground, copy->width, copy->height);
        applyOverlayLayer(copy->layers.floor, overlay->layers.floor, copy->width, copy->height);
        applyOverlayLayer(copy->layers.walls, overlay->layers.walls, copy->width, copy->height);
        const auto& removed = overlay->removeObjects;
        std::erase_if(copy->objects, [&](const ObjectPlacement& object) {
            return std::find(removed.begin(), removed.end(), object.id) != removed.end();
        });
        copy->objects.insert(copy->objects.end(), overlay->objects.begin(), overlay->objects.end());
    }
    removeHidden(copy->objects, &ObjectPlacement::visibleWhen, context);
    removeHidden(copy->npcs, &NpcPlacement::visibleWhen, context);
    removeHidden(copy->items, &ItemPlacement::visibleWhen, context);
    removeHidden(copy->exits, &MapExit::when, context);
    return MapView{&content, std::move(copy)};
}

void applyOverlayLayer(std::vector<std::string>& target, const std::vector<std::string>& overlay,
                       std::int32_t width, std::int32_t height) {
    if (overlay.empty()) return;
    if (width < 1 || width > kMaxMapSide || height < 1 || height > kMaxMapSide) return;
    if (target.empty())
        target.assign(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
    const std::size_t rows = std::min(target.size(), overlay.size());
    for (std::size_t y = 0; y < rows; ++y) {
        std::string& row = target[y];
        const std::string& patch = overlay[y];
        const std::size_t columns = std::min(row.size(), patch.size());
        for (std::size_t x = 0; x < columns; ++x) {
            if (patch[x] == '.') continue;
            row[x] = patch[x] == '-' ? '.' : patch[x];
        }
    }
}

std::string decorObjectId(std::int32_t decoration) { return "decor_" + std::to_string(decoration); }

}  // namespace bw

// Doors, locks and containers in the game state: open and unlocked flags, the common contents of a
// container, and each co-op player's own copy of its ordinary items.
#include "engine/state/object_states.hpp"

#include <algorithm>
#include <tuple>

#include "engine/content/db/content_db.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {
namespace {

using ObjectKey = std::tuple<std::string_view, std::string_view>;

ObjectKey keyOf(const ObjectState& object) { return {object.map, object.instance}; }

// Compares map first, then instance, so the records of one map stand together. The lookups here
// rely on `objects` keeping this order: a record appended out of place might not be found, and a
// second one would then be made for the same object.
std::vector<ObjectState>::const_iterator lowerBound(const std::vector<ObjectState>& objects, const ObjectKey& key) {
    return std::lower_bound(objects.begin(), objects.end(), key,
                            [](const ObjectState& o, const ObjectKey& k) { return keyOf(o) < k; });
}

// Open as the template makes it: a door's own flag wins over a container's.
bool startsOpen(const ContentDB& db, const ObjectPlacement& placement) {
    // A template that isn't found counts as closed, as does one with neither door nor container.
    const ObjectTemplate* object = db.findObject(placement.template_);
    if (!object) return false;
    if (object->door) return object->door->startsOpen;
    if (object->container) return object->container->startsOpen;
    return false;
}

}  // namespace

const ObjectState* findObjectState(const GameState& state, std::string_view mapId, std::string_view instance) {
    const ObjectKey key{mapId, instance};
    const auto it = lowerBound(state.objects, key);
    return it != state.objects.end() && keyOf(*it) == key ? &*it : nullptr;
}

// The reference goes into `state.objects`, and making another record may move its elements, so
// finish with it before the next call that could insert.
ObjectState& objectStateFor(GameState& state, const ContentDB* db, std::string_view mapId,
                            std::string_view instance) {
    const ObjectKey key{mapId, instance};
    const auto at = lowerBound(state.objects, key);
    // The search gives a const iterator; its index leads back to a record that can be changed, and
    // to the place for a new one.
    const auto index = static_cast<std::size_t>(at - state.objects.begin());
    if (at != state.objects.end() && keyOf(*at) == key) return state.objects[index];

    ObjectState made;
    made.map = std::string(mapId);
    made.instance = std::string(instance);
    // Without a database the new record stays closed, which is enough for `setObjectOpen`, as it
    // overwrites the flag at once.
    if (db) {
        if (const MapDoc* content = db->findMap(mapId)) {
            for (const ObjectPlacement& placement : content->objects)
                if (placement.id == instance) made.open = startsOpen(*db, placement);
        }
    }
    return *state.objects.insert(state.objects.begin() + static_cast<std::ptrdiff_t>(index), std::move(made));
}

bool GameState::isObjectOpen(const ContentDB& db, std::string_view mapId, const ObjectPlacement& placement) const {
    // Once a record exists, its flag wins over the template, even if the record was made just to
    // hold contents.
    if (const ObjectState* object = findObjectState(*this, mapId, placement.id)) return object->open;
    return startsOpen(db, placement);
}

void GameState::setObjectOpen(std::string_view mapId, std::string_view instance, bool open) {
    objectStateFor(*this, nullptr, mapId, instance).open = open;
}

bool GameState::isObjectUnlocked(std::string_view mapId, std::string_view instance) const {
    const ObjectState* object = findObjectState(*this, mapId, instance);
    return object && object->unlocked;
}

void GameState::unlockObject(std::string_view mapId, std::string_view instance) {
    objectStateFor(*this, nullptr, mapId, instance).unlocked = true;
}

std::vector<KitItem> baseContainerContents(const GameState& state, const ContentDB& db, std::string_view mapId,
                                           const ObjectPlacement& placement) {
    const ObjectState* object = findObjectState(state, mapId, placement.id);
    // Tests whether contents were stored, not whether they hold anything: an emptied container
    // returns its empty list here instead of being refilled from the placement or template.
    if (object && object->contents) return *object->contents;
    if (placement.contents) return *placement.contents;
    const ObjectTemplate* made = db.findObject(placement.template_);
    if (made && made->container) return made->container->items;
    return {};
}

std::vector<KitItem> containerContents(const GameState& state, const ContentDB& db, std::string_view mapId,
                                       const ObjectPlacement& placement, std::optional<std::uint8_t> player) {
    std::vector<KitItem> base = baseContainerContents(state, db, mapId, placement);
    if (!player || !state.isCoop()) return base;
    const ObjectState* object = findObjectState(state, mapId, placement.id);
    if (!object) return base;
    for (const PersonalContents& own : object->personal) {
        if (own.player != *player) continue;
        std::vector<KitItem> seen = own.items;
        // Quest items come from the common contents, so one that another player took is gone here
        // too. With own copy {rope} and common {rope, key}, the key being a quest item, the player
        // sees {rope, key}: the common rope is skipped.
        for (const KitItem& stack : base)
            if (isQuestItem(db, stack.item)) seen.push_back(stack);
        return seen;
    }
    return base;
}

// `items` is what remains in the container, not what was taken. Say a co-op player finds {rope,
// coin, key}, the key being a quest item, and leaves {rope}: common becomes {rope, coin}, their
// own copy {rope}. The others still find the coin, but nobody finds the key.
void GameState::setContainerContents(const ContentDB& db, std::string_view mapId, const ObjectPlacement& placement,
                                     std::optional<std::uint8_t> player, const std::vector<KitItem>& items) {
    if (!player || !isCoop()) {
        objectStateFor(*this, &db, mapId, placement.id).contents = items;
        return;
    }
    // The ordinary items the others have not touched stay in common; the quest items are the ones
    // this player left; the player's own copy holds the rest of what they left.
    const std::vector<KitItem> old = baseContainerContents(*this, db, mapId, placement);
    std::vector<KitItem> common;
    std::vector<KitItem> own;
    for (const KitItem& stack : old)
        if (!isQuestItem(db, stack.item)) common.push_back(stack);
    for (const KitItem& stack : items)
        (isQuestItem(db, stack.item) ? common : own).push_back(stack);

    // The database is passed so that a record first made by looting keeps the object's starting
    // open state.
    ObjectState& object = objectStateFor(*this, &db, mapId, placement.id);
    object.contents = std::move(common);
    // Each player has one entry: an existing copy is replaced, and a new one is added at a first
    // looting.
    for (PersonalContents& entry : object.personal) {
        if (entry.player == *player) {
            entry.items = std::move(own);
            return;
        }
    }
    object.personal.push_back(PersonalContents{*player, std::move(own)});
}

}  // namespace bw

// Finding a sprite by id in an atlas's sorted list.
#include <algorithm>

#include "render/sprite_atlas.hpp"

namespace bw {

const Sprite* findSprite(const SpriteAtlas& atlas, std::string_view id) {
    // std::string_view compares bytes as unsigned, the order the loader sorts by.
    auto it = std::lower_bound(atlas.sprites.begin(), atlas.sprites.end(), id,
                               [](const Sprite& s, std::string_view key) { return std::string_view(s.id) < key; });
    return it != atlas.sprites.end() && it->id == id ? &*it : nullptr;
}

}  // namespace bw

// Drawing reaching up into the scene.
#include "engine/scene/map_scene.hpp"

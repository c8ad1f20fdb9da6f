// A path that climbs out of its folder.
#include "../sim/event.hpp"

// Reaches up into the simulation.
#include "engine/sim/event.hpp"
#include "engine/content/db/content_db.hpp"

// The shared command folder reaching into a family; its own folder and the simulation's shared
// headers are fine.
#include "engine/sim/command/command.hpp"
#include "engine/sim/event.hpp"
#include "engine/sim/combat/attack_command.hpp"

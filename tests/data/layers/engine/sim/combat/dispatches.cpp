// A family reaching the table that dispatches to it.
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/dispatch/command_table.hpp"

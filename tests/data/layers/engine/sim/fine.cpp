// Only what lies below: no finding.
#include "engine/rules/map_view.hpp"
#include "schema/schema.hpp"
#include <vector>

// The engine from the reading core.
#include "engine/content/db/content_db.hpp"

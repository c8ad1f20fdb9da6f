// Asks for SDL below the drawing layers.
#include <SDL.h>
#include "schema/schema.hpp"

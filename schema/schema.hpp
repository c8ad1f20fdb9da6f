// Everything a record type needs to declare its field list, be read and be written: include this one header.
#pragma once

#include "render/schema/diagnostics.hpp"
#include "render/schema/field.hpp"
#include "render/schema/field_writer.hpp"
#include "render/schema/field_info.hpp"
#include "render/schema/json_text.hpp"
#include "render/schema/key_path.hpp"
#include "render/schema/read_context.hpp"
#include "render/schema/record_reader.hpp"
#include "render/schema/tile_pos.hpp"
#include "render/schema/value_readers.hpp"

// Everything a record type needs to declare its field list, be read and be written: include this one header.
#pragma once

#include "schema/diagnostics.hpp"
#include "schema/field.hpp"
#include "schema/field_text_writer.hpp"
#include "schema/field_writer.hpp"
#include "schema/field_info.hpp"
#include "schema/json_text.hpp"
#include "schema/json_text_out.hpp"
#include "schema/key_path.hpp"
#include "schema/read_context.hpp"
#include "schema/record_reader.hpp"
#include "schema/tile_pos.hpp"
#include "schema/value_readers.hpp"

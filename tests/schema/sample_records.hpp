// Small records that use every field kind, shared by the schema tests and the schema fuzzer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "schema/schema.hpp"

namespace bw::sample {

// Three records and an enum that together cover the field kinds a schema test needs. Each record
// has a static reflect that hands a visitor one field description per member, in declaration
// order, and Everything nests the others as plain, listed and optional members. The defaulted
// comparisons cover whole records, so a test can compare a record after a read with an expected
// one. A new member needs its own visit line, since nothing here ties the two lists together.
enum class Weather : std::uint8_t { Clear, Dust, Storm };

}  // namespace bw::sample

template <>
struct bw::EnumNames<bw::sample::Weather> {
    // The names stand in enumerator order: Dust has the value 1 and names[1] is "dust".
    static constexpr std::string_view names[] = {"clear", "dust", "storm"};
};

namespace bw::sample {

// An element with a default that is not zero, so "fresh element" is visible.
struct Stack {
    std::string item;
    std::int32_t count = 1;

    bool operator==(const Stack&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&Stack::item, "item", "Item").required().ref(RefKind::Item));
        // The default count of 1 is also the lowest value allowed here, so a fresh Stack meets its
        // own bound.
        visit(field(&Stack::count, "count", "Count").atLeast(1));
    }
};

// A recursive record, as conditions are: a node holds lists of nodes.
struct Check {
    // A vector may be declared on a type that is still incomplete, which lets a Check hold lists
    // of itself; a plain Check member could not compile.
    std::vector<Check> all;
    std::vector<Check> any;
    std::string var;
    std::optional<std::int32_t> gte;

    bool operator==(const Check&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&Check::all, "all", "All of").omitIfDefault());
        visit(field(&Check::any, "any", "Any of").omitIfDefault());
        visit(idField(&Check::var, "var", "Variable").ref(RefKind::WorldVariable).omitIfDefault());
        visit(field(&Check::gte, "gte", "At least").omitIfDefault());
    }
};

// One member of every kind. `home` is read by a named reader, as a custom field.
struct Everything {
    std::string id;
    std::string name = "unnamed";
    std::int32_t level = 3;
    std::uint32_t colour = 0xFF00FF00u;
    bool hidden = false;
    // Dust is not the zero enumerator, so a default that was kept differs from a Weather reset to
    // Clear.
    Weather weather = Weather::Dust;
    std::vector<std::string> tags;
    std::vector<std::string> lines;
    std::vector<std::int32_t> steps;
    TilePos at;
    std::vector<Stack> stacks;
    std::optional<Stack> spare;
    std::optional<std::int32_t> limit;
    std::optional<Weather> forecast;
    // Optional around a list keeps "no list" apart from "an empty list", which a bare vector can't
    // do.
    std::optional<std::vector<Stack>> contents;
    std::optional<std::string> note;
    Check when;
    // A default-constructed JSON value is null, so the empty object has to be asked for.
    ordered_json extra = ordered_json::object();
    TilePos home{7, 8};

    bool operator==(const Everything&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&Everything::id, "id", "ID").required().notOverridable());
        visit(textField(&Everything::name, "name", "Name").help("Shown in the editor"));
        visit(field(&Everything::level, {.key = "level", .label = "Level", .min = 1, .max = 10}));
        visit(field(&Everything::colour, "colour", "Colour"));
        visit(field(&Everything::hidden, "hidden", "Hidden").omitIfDefault());
        visit(field(&Everything::weather, "weather", "Weather"));
        // tags and lines have the same C++ type; the helper chosen here is what makes one a list
        // of ids and the other a list of texts.
        visit(idListField(&Everything::tags, "tags", "Tags"));
        visit(textListField(&Everything::lines, "lines", "Lines"));
        visit(field(&Everything::steps, "steps", "Steps"));
        visit(field(&Everything::at, "at", "At"));
        visit(field(&Everything::stacks, "stacks", "Stacks"));
        visit(field(&Everything::spare, "spare", "Spare"));
        visit(field(&Everything::limit, "limit", "Limit"));
        visit(field(&Everything::forecast, "forecast", "Forecast"));
        visit(field(&Everything::contents, "contents", "Contents"));
        visit(optionalTextField(&Everything::note, "note", "Note"));
        visit(field(&Everything::when, "when", "When"));
        visit(field(&Everything::extra, "extra", "Extra"));
        visit(customField(&Everything::home, "home", "Home", readTilePos).ref(RefKind::Map));
    }
};

}  // namespace bw::sample

// Writing and re-reading a full 512x512 map (three filled layers and a few thousand placed things):
// MB/s of mapToJsonText and of parse + readMapDoc, beside nlohmann's own dump and parse of the same
// document, which set the floor each direction can reach. The re-read map is checked equal.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/map/map_doc.hpp"
#include "engine/content/map/map_writer.hpp"

namespace {

// Generates a map, then times four jobs: writing it as text, reading that text back, and the JSON
// library's dump and parse of the same document. The text from the first job feeds the other
// three, so the write has to come first. The results of the timed work are kept and compared at
// the end, and the process exits with 1 if they disagree.
constexpr int kSide = 512;
constexpr int kRuns = 5;

bw::MapDoc fullMap() {
    bw::MapDoc map("bench_city", "Bench City", kSide, kSide, "dusk");
    const std::string keys = "abcdefghijklmnop";
    for (std::size_t k = 0; k < keys.size(); ++k) {
        map.tileKeys.push_back({std::string(1, keys[k]), "tile_" + std::to_string(k)});
    }
    // The ground is full; floors and walls cover a fifth of the cells.
    std::vector<std::string>* layers[] = {&map.layers.ground, &map.layers.floor, &map.layers.walls};
    for (int layer = 0; layer < 3; ++layer) {
        for (int y = 0; y < kSide; ++y) {
            std::string row(kSide, '.');
            for (int x = 0; x < kSide; ++x) {
                // 7 shares no factor with 16 or 5, so neighbours in a full row differ in key, and
                // in the upper layers every fifth cell along a row is filled. Layer 1 at x = 2, y
                // = 0 gives 15: divisible by 5, so key 'p'.
                const auto mix = static_cast<std::size_t>(x * 7 + y * 13 + layer);
                if (layer == 0 || mix % 5 == 0) row[static_cast<std::size_t>(x)] = keys[mix % keys.size()];
            }
            layers[layer]->push_back(std::move(row));
        }
    }
    for (int i = 0; i < 2000; ++i) {
        bw::ObjectPlacement object;
        object.id = "object_" + std::to_string(i);
        object.template_ = "crate";
        // No two objects share a cell: 88 and 600 both stand in column 88, but in rows 22 and 150.
        object.pos = {i % kSide, i / 4 % kSide};
        if (i % 3 == 0) object.contents = std::vector<bw::KitItem>{{"rope", 2}, {"coin", 5}};
        map.objects.push_back(std::move(object));
        bw::NpcPlacement npc;
        npc.id = "npc_" + std::to_string(i);
        npc.template_ = "townsfolk";
        npc.pos = {i / 4 % kSide, i % kSide};
        npc.overrides = {{"level", i % 10}};
        map.npcs.push_back(std::move(npc));
    }
    for (int i = 0; i < 200; ++i) {
        bw::MapZone zone;
        zone.id = "zone_" + std::to_string(i);
        zone.from = {i, i};
        zone.to = {i + 10, i + 10};
        zone.caughtEffects.xp = i;
        map.zones.push_back(std::move(zone));
    }
    return map;
}

// The fastest of kRuns, in seconds.
double best(const std::function<void()>& work) {
    // Starts above any real time, so the first run replaces it. The minimum is kept because other
    // work on the machine can only add time.
    double fastest = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (s < fastest) fastest = s;
    }
    return fastest;
}

}  // namespace

int main() {
    const bw::MapDoc map = fullMap();
    std::string text;
    const double write = best([&] { text = bw::mapToJsonText(map); });
    const double mb = static_cast<double>(text.size()) / 1e6;

    bw::MapDoc reread;
    bool clean = true;
    const double read = best([&] {
        bw::Diagnostics diagnostics;
        const auto value = bw::parseJsonText(text, diagnostics, "bench.json");
        // Emptied so the final comparison sees just what the last run read. If the parse gives no
        // value, it stays empty and clean turns false.
        reread = bw::MapDoc{};
        if (value) bw::readMapDoc(*value, reread, bw::ReadContext{diagnostics, "bench.json"}, "");
        clean = value.has_value() && diagnostics.entries().empty();
    });

    // Parsed outside the timing, so the next figure is of the dump alone.
    const bw::ordered_json document = bw::ordered_json::parse(text);
    std::string dumped;
    const double dump = best([&] { dumped = document.dump(2); });
    std::size_t members = 0;
    // The member count gives the parse a result that is used, and it is checked below.
    const double parse = best([&] { members = bw::ordered_json::parse(text).size(); });

    std::printf("map 512x512, 3 layers, %zu objects, %zu NPCs, %zu zones: %.1f MB of JSON text\n", map.objects.size(),
                map.npcs.size(), map.zones.size(), mb);
    std::printf("write  mapToJsonText         %8.1f MB/s  (%.3f s)\n", mb / write, write);
    std::printf("       nlohmann dump         %8.1f MB/s  (%.3f s)\n", mb / dump, dump);
    std::printf("read   parse + readMapDoc    %8.1f MB/s  (%.3f s)\n", mb / read, read);
    std::printf("       nlohmann parse        %8.1f MB/s  (%.3f s)\n", mb / parse, parse);
    // The writer's text must match a two-space dump byte for byte, plus one closing newline, which
    // dump doesn't write.
    const bool same = clean && reread == map && dumped + "\n" == text && members == document.size();
    std::printf("re-read map equal, no diagnostics, same text as nlohmann: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}

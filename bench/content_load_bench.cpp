// Loading a generated game of 2,000 content files into the content database, from memory and from
// a folder, beside nlohmann::ordered_json::parse alone on the same files: files per second (of
// processor time), peak heap memory, the time of building the database (loading and the
// validate-all pass, target: under 0.5 s on one thread), the pass alone on the loaded database, and
// the ratio of loading without the pass to the parse (target: at most 1.5x). Then one dialogue of
// 20,000 nodes, each leading to the next: its checks (node ids, targets, what the start reaches)
// beside the parse of its file (target: at most 2x), so following the choices can't turn quadratic.
#include <malloc.h>
#include <unistd.h>
#include <sys/resource.h>

#include <algorithm>
#include <time.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "bench/generated_game.hpp"
#include "engine/content/db/content_db.hpp"
#include "engine/content/db/folder_source.hpp"
#include "engine/content/checks/dialogue_checks.hpp"
#include "engine/content/checks/validate_content.hpp"

// ---- Heap accounting: every allocation of the program goes through these ------------------------

namespace {
// Counting costs a call per allocation, which would tax the allocation-heavy loading more than the
// parse: timed runs don't count, and the peaks come from runs of their own.
bool gCounting = false;
std::size_t gLiveBytes = 0;
std::size_t gPeakBytes = 0;

void* counted(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    if (gCounting) {
        gLiveBytes += malloc_usable_size(p);
        gPeakBytes = std::max(gPeakBytes, gLiveBytes);
    }
    return p;
}
void uncounted(void* p) noexcept {
    if (p == nullptr) return;
    if (gCounting) gLiveBytes -= std::min(gLiveBytes, malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }

namespace {

constexpr std::size_t kFiles = 2000;
constexpr int kRounds = 25;

// Processor time of this thread: other programs sharing the machine stretch wall time, not this.
double threadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Measure {
    std::function<void()> work;
    std::function<void()> prepare;  // before each timed run, outside the timing
    double seconds = 1e300;         // the best run
    std::size_t peakBytes = 0;      // heap in use at the worst moment, above what was in use before

    void time() {
        prepare();
        const double start = threadSeconds();
        work();
        seconds = std::min(seconds, threadSeconds() - start);
    }

    // Only what is allocated during the run counts, so what was there before can't mislead.
    void weigh() {
        prepare();
        gLiveBytes = gPeakBytes = 0;
        gCounting = true;
        work();
        gCounting = false;
        peakBytes = gPeakBytes;
    }
};

double mib(std::size_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

constexpr int kDialogueNodes = 20000;

// One long conversation: every node's one choice leads to the next, so each is reached only
// through all the ones before it.
std::string longDialogueText() {
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
    for (int i = 0; i < kDialogueNodes; ++i) {
        const std::string next = "n" + std::to_string(i + 1 < kDialogueNodes ? i + 1 : 0);
        nodes.push_back({{"id", "n" + std::to_string(i)}, {"text", "On."}, {"choices", {{{"text", "Go"}, {"next", next}}}}});
    }
    return nlohmann::ordered_json{{"schemaVersion", 1}, {"id", "long"}, {"start", "n0"}, {"nodes", nodes}}.dump();
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    const bw::MemorySource game = bw::bench::generateGame(kFiles);
    std::size_t totalBytes = 0;
    for (const auto& [path, text] : game.files()) totalBytes += text.size();

    // The same files in a folder, for loading through the file system (from the page cache).
    const fs::path folder = fs::temp_directory_path() / ("bw-content-load-bench-" + std::to_string(::getpid()));
    for (const auto& [path, text] : game.files()) {
        fs::create_directories((folder / path).parent_path());
        std::ofstream(folder / path, std::ios::binary) << text;
    }

    // Loading is timed without dropping the database it built; a parsed value, though, is dropped
    // as part of its parse, as loading drops each file's value once its record is read. The three
    // take turns, round after round, so a busy machine slows them alike; each keeps its best run.
    std::optional<bw::ContentDB> db;
    const bw::FolderSource source(folder.string());
    Measure parse{[&] {
                      for (const auto& [path, text] : game.files()) {
                          const auto value = nlohmann::ordered_json::parse(text, nullptr, false);
                          if (value.is_discarded()) std::abort();
                      }
                  },
                  [] {}};
    Measure fromMemory{[&] { db.emplace(game); }, [&] { db.reset(); }};
    Measure fromFolder{[&] { db.emplace(source); }, [&] { db.reset(); }};
    // The pass again on the database the memory run built, into a list of its own.
    bw::Diagnostics passFindings;
    Measure validation{[&] { bw::validateContent(*db, passFindings); }, [&] { passFindings = {}; }};
    std::size_t diagnostics = 0, records = 0;
    for (int round = 0; round < kRounds; ++round) {
        parse.time();
        fromMemory.time();
        validation.time();
        diagnostics = db->diagnostics.size();
        records = db->tiles.size() + db->objects.size() + db->npcTemplates.size() + db->items.size() +
                  db->dialogues.size() + db->quests.size() + db->perks.size() + db->factions.size() +
                  db->achievements.size() + db->deathStyles.size() + db->maps.size() + db->prefabs.size();
        fromFolder.time();
    }
    parse.weigh();
    fromMemory.weigh();
    validation.weigh();
    fromFolder.weigh();
    db.reset();
    fs::remove_all(folder);

    std::printf("generated game: %zu files, %.2f MiB of JSON, %zu records filed, %zu diagnostics\n", game.files().size(),
                mib(totalBytes), records, diagnostics);
    std::printf("ordered_json::parse alone  %8.1f ms  %9.0f files/s  peak heap %7.2f MiB\n", parse.seconds * 1e3,
                kFiles / parse.seconds, mib(parse.peakBytes));
    std::printf("ContentDB from memory      %8.1f ms  %9.0f files/s  peak heap %7.2f MiB\n", fromMemory.seconds * 1e3,
                kFiles / fromMemory.seconds, mib(fromMemory.peakBytes));
    std::printf("ContentDB from a folder    %8.1f ms  %9.0f files/s  peak heap %7.2f MiB\n", fromFolder.seconds * 1e3,
                kFiles / fromFolder.seconds, mib(fromFolder.peakBytes));
    std::printf("validateContent alone      %8.1f ms  %9.0f files/s  peak heap %7.2f MiB\n", validation.seconds * 1e3,
                kFiles / validation.seconds, mib(validation.peakBytes));
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("process peak resident: %.1f MiB\n", usage.ru_maxrss / 1024.0);
    std::printf("load + validate, one thread: %.1f ms from memory, %.1f ms from a folder (target < 500 ms)\n",
                fromMemory.seconds * 1e3, fromFolder.seconds * 1e3);
    // Building the database runs the pass, so loading alone is what is left once the pass is taken off.
    std::printf("loading without the pass / parse alone: %.2fx from memory, %.2fx from a folder (target <= 1.5x)\n",
                (fromMemory.seconds - validation.seconds) / parse.seconds,
                (fromFolder.seconds - validation.seconds) / parse.seconds);
    const bool fast = fromMemory.seconds < 0.5 && fromFolder.seconds < 0.5;

    const std::string dialogueText = longDialogueText();
    bw::Diagnostics dialogueFindings;
    bw::Dialogue dialogue;
    bw::readDialogue(nlohmann::ordered_json::parse(dialogueText), dialogue,
                     bw::ReadContext{dialogueFindings, "dialogue/long.json"}, "");
    Measure dialogueParse{[&] {
                              if (nlohmann::ordered_json::parse(dialogueText, nullptr, false).is_discarded())
                                  std::abort();
                          },
                          [] {}};
    Measure dialogueChecks{[&] { bw::validateDialogue(dialogue, dialogueFindings, "dialogue/long.json"); },
                           [&] { dialogueFindings = {}; }};
    for (int round = 0; round < kRounds; ++round) {
        dialogueParse.time();
        dialogueChecks.time();
    }
    const double dialogueRatio = dialogueChecks.seconds / dialogueParse.seconds;
    std::printf("dialogue of %d nodes: checks %.1f ms, parse alone %.1f ms, %.2fx (target <= 2x), %zu findings\n",
                kDialogueNodes, dialogueChecks.seconds * 1e3, dialogueParse.seconds * 1e3, dialogueRatio,
                dialogueFindings.size());
    const bool dialogueFast = dialogueRatio <= 2.0 && dialogueFindings.empty();
    return diagnostics == 0 && passFindings.empty() && fast && dialogueFast ? 0 : 1;
}

// A sample of rows of the shared records' field lists, compared whole with their tables: labels,
// help texts and the flags only writers and editors use, which no reading or validation test sees.
#include <gtest/gtest.h>

#include "engine/content/shared/attack_profile.hpp"
#include "engine/content/shared/condition.hpp"
#include "engine/content/shared/effects.hpp"
#include "engine/content/shared/id_value.hpp"
#include "engine/content/shared/job_text.hpp"
#include "engine/content/shared/kit.hpp"

namespace bw {
namespace {

// Scans R's field table for the row whose key matches and returns a copy of it. A key with no row
// is recorded as a non-fatal failure and yields a default FieldInfo, so the caller still builds
// its case list; that case then fails the comparison as well, because the expected row has a key.
template <class R>
FieldInfo row(std::string_view key) {
    for (const auto& info : fieldInfosOf<R>()) {
        if (info.key == key) return info;
    }
    ADD_FAILURE() << "no field " << key;
    return {};
}

// Sets the key and label and leaves the other members at their defaults, so an expected row states
// just what differs from a plain field.
FieldInfo info(std::string_view key, std::string_view label) { return FieldInfo{.key = key, .label = label}; }

TEST(SharedFieldLists, SampleRowsHoldTheirLabelsLimitsAndReferences) {
    // These helpers take the row by value and return the changed copy, so they nest:
    // omit(ref(info("armor", ...), RefKind::Item)) sets the kind first and the flag second. Each
    // one writes members of its own, so the order of nesting does not affect the result.
    const auto omit = [](FieldInfo i) {
        i.omitIfDefault = true;
        return i;
    };
    const auto ref = [](FieldInfo i, RefKind k) {
        i.refKind = k;
        return i;
    };
    const auto help = [](FieldInfo i, const char* h) {
        i.help = h;
        return i;
    };
    const auto required = [](FieldInfo i) {
        i.required = true;
        return i;
    };
    // Either bound may be left open by passing {}: the kit's water has 0 and {}, a lower limit and
    // no upper one, while the attack cost has 1 and 10.
    const auto range = [](FieldInfo i, std::optional<std::int64_t> lo, std::optional<std::int64_t> hi) {
        i.min = lo;
        i.max = hi;
        return i;
    };
    struct Case {
        const char* name;
        FieldInfo got, expected;
    };
    // The got column is looked up while this list is built, so a missing key is reported before
    // the loop below starts. Expected rows are complete: a flag, limit or help text that the table
    // has and the case does not name is a mismatch too, as is the reverse.
    const std::vector<Case> cases = {
        {"condition list", row<Condition>("none"), omit(info("none", "None of"))},
        {"condition subject with help", row<Condition>("placed"),
         omit(help(ref(info("placed", "Set down (item)"), RefKind::Item),
                   "How many of this item are set down; 'is': facing that way"))},
        {"condition text", row<Condition>("is"), omit(info("is", "Is (enum value / tier)"))},
        {"condition flag", row<Condition>("since"),
         omit(help(info("since", "Days since"), "With a variable holding a day: compare the days since then"))},
        {"kit stack item", row<KitItem>("item"), required(ref(info("item", "Item"), RefKind::Item))},
        {"kit items are written even when empty", row<Kit>("items"), info("items", "Items")},
        {"kit water", row<Kit>("water"), range(info("water", "Water (litres)"), 0, {})},
        {"kit slot", row<Kit>("armor"), omit(ref(info("armor", "Equipped armour"), RefKind::Item))},
        {"id value", row<IdValue>("id"), info("id", "ID")},
        {"job text list", row<JobText>("shouts"), omit(info("shouts", "Shouts from inside"))},
        {"attack skill is written even when empty", row<AttackProfile>("skill"),
         help(ref(info("skill", "Skill"), RefKind::Skill), "Empty: the attacker's skill counts as 0")},
        {"attack ap cost", row<AttackProfile>("apCost"), range(info("apCost", "AP per attack"), 1, 10)},
        {"attack crit", row<AttackProfile>("crit"), omit(range(info("crit", "Crit chance bonus"), -20, 40))},
        {"effects flash", row<Effects>("flash"),
         omit(help(ref(info("flash", "Flash the screen"), RefKind::PaletteColour),
                   "The screen washes this colour, then fades"))},
        {"effects flashMs", row<Effects>("flashMs"), omit(range(info("flashMs", "Flash fade (ms)"), 50, 10000))},
        {"effects hurt", row<Effects>("hurt"),
         omit(help(range(info("hurt", "Hurt (HP)"), 0, 1000), "An accident: never takes the actor below 1 HP"))},
        {"var change percent", row<VarChange>("percent"), omit(info("percent", "Percent of it"))},
        {"var change var is written always", row<VarChange>("var"),
         required(ref(info("var", "Variable"), RefKind::WorldVariable))},
        {"item change count", row<ItemChange>("count"), info("count", "Count (+give / -take)")},
        {"timer label", row<TimerStart>("label"), required(info("label", "Label"))},
        {"timer days", row<TimerStart>("days"), range(info("days", "Days"), 0, 1000)},
        {"kill style", row<KillOrder>("style"), omit(info("style", "Death style"))},
        {"capture deliver", row<CaptureAction>("deliver"),
         omit(ref(info("deliver", "Hand over prisoner"), RefKind::NpcTemplate))},
        {"ship yield", row<ShipAction>("yield"), omit(info("yield", "They strike their colours"))},
    };
    for (const auto& c : cases) {
        // EXPECT_TRUE sees a bool, so a failure prints the case name and not the member that
        // differs.
        EXPECT_TRUE(c.got == c.expected) << c.name;
    }
}

}  // namespace
}  // namespace bw

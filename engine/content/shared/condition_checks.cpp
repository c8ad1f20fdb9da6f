// The rules of which keys of a condition make sense together, one subject at a time.
#include "engine/content/shared/condition_checks.hpp"

#include <cstdint>
#include <string>

#include "schema/key_path.hpp"
#include "schema/read_context.hpp"

namespace bw {

namespace {

// Any comparison at all: one of gte/lte/eq, or an `is` value.
bool numbersGiven(const Condition& c) { return c.gte || c.lte || c.eq || !c.is.empty(); }

struct Checker {
    Diagnostics& diagnostics;
    std::string_view file;

    void error(std::string_view path, std::string_view message) const {
        diagnostics.error(std::string(file), std::string(path), std::string(message));
    }

    // `depth` counts enclosing conditions. Reading never builds a tree past kMaxReadDepth and the
    // field walk reports one built in code that is deeper, so nothing below it is looked at here:
    // the recursion stays as shallow as reading.
    void check(const Condition& c, std::string_view path, std::uint32_t depth) const {
        const std::int32_t subjects = c.subjectCount();
        const int parts = int(!c.all.empty()) + int(!c.any.empty()) + int(!c.none.empty()) + int(subjects > 0);
        if (parts > 1 || subjects > 1) {
            error(path, kConditionShapeMessage);
            return;
        }
        if (checkSubject(c, path)) checkNumbersWithoutSubject(c, path, subjects);
        checkThanAndSince(c, path);
        if (depth + 1 >= kMaxReadDepth) return;
        checkList(c.all, path, "all", depth + 1);
        checkList(c.any, path, "any", depth + 1);
        checkList(c.none, path, "none", depth + 1);
    }

    // The rules of the condition's one subject (or of none). Answers whether the check for
    // comparisons without a subject still applies; a subject that needs a comparison and has one
    // settles that question.
    bool checkSubject(const Condition& c, std::string_view path) const {
        const bool numbers = numbersGiven(c);
        if (!c.quest.empty()) {
            if (c.stage.empty()) error(path, "a quest condition needs a stage");
            if (numbers) error(path, "quest conditions compare the stage, not numbers");
        } else if (!c.stage.empty()) {
            error(path, "stage without a quest");
        } else if (!c.background.empty()) {
            if (numbers) error(path, "a background condition takes no gte/lte/eq");
        } else if (!c.equipped.empty()) {
            if (numbers) error(path, "an equipped condition takes no gte/lte/eq");
        } else if (!c.placed.empty() && !c.placedTag.empty()) {
            error(path, "a set-down condition counts an item or a kind, not both");
        } else if (!c.met.empty() || !c.visited.empty() || !c.dead.empty()) {
            if (numbers) error(path, "met, visited and dead take no gte/lte/eq (it happened or it didn't)");
        } else if (c.isPlayerZoneCondition()) {
            if (numbers) error(path, "a player-zone condition takes no gte/lte/eq (a player is in it or isn't)");
        } else if (!c.is.empty() && c.var.empty() && c.faction.empty() && c.placed.empty() && c.placedTag.empty()) {
            error(path, "'is' only works with an enum var, a faction tier, or a facing with placed/placedTag");
        } else if (c.subjectCount() == 1) {
            if (!c.gte && !c.lte && !c.eq && c.is.empty()) error(path, "condition has a subject but no gte/lte/eq");
            return false;
        }
        return true;
    }

    void checkNumbersWithoutSubject(const Condition& c, std::string_view path, std::int32_t subjects) const {
        if (subjects == 0 && numbersGiven(c)) error(path, "gte/lte/eq without a subject");
    }

    void checkThanAndSince(const Condition& c, std::string_view path) const {
        if (c.than.empty() && !c.since) return;
        if (c.var.empty()) error(path, "than and since only work with a var");
        if (!c.is.empty()) error(path, "than and since compare numbers, not 'is'");
    }

    void checkList(const std::vector<Condition>& list, std::string_view parent, std::string_view name,
                   std::uint32_t depth) const {
        if (list.empty()) return;
        const std::string listPath = joinKeyPath(parent, name);
        for (std::size_t i = 0; i < list.size(); ++i) check(list[i], indexKeyPath(listPath, i), depth);
    }
};

}  // namespace

void validateCondition(const Condition& condition, Diagnostics& diagnostics, std::string_view file,
                       std::string_view path) {
    Checker{diagnostics, file}.check(condition, path, 0);
}

void validateConditionList(Diagnostics& diagnostics, std::string_view file, std::string_view parentPath,
                           const std::vector<Condition>& list, std::string_view listName) {
    Checker{diagnostics, file}.checkList(list, parentPath, listName, 0);
}

}  // namespace bw

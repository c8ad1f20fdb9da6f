// The checks of a dialogue's nodes, choices and reachability.
#include "engine/content/checks/dialogue_checks.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/shared/condition_checks.hpp"

namespace bw {

namespace {

using IdSet = std::set<std::string, std::less<>>;

class DialogueChecker {
public:
    DialogueChecker(const Dialogue& dialogue, Diagnostics& diagnostics, std::string_view file)
        : dialogue_(dialogue), diagnostics_(diagnostics), file_(file) {}

    void run() {
        for (std::size_t i = 0; i < dialogue_.nodes.size(); ++i) {
            const std::string& id = dialogue_.nodes[i].id;
            if (!firstNodes_.emplace(id, &dialogue_.nodes[i]).second)
                error(joinKeyPath(indexKeyPath("nodes", i), "id"), "duplicate node id '" + id + "'");
        }
        if (!dialogue_.start.empty() && !firstNodes_.contains(dialogue_.start))
            error("start", "no node '" + dialogue_.start + "'");
        for (std::size_t i = 0; i < dialogue_.nodes.size(); ++i) checkNode(dialogue_.nodes[i], indexKeyPath("nodes", i));
        warnUnreachable();
    }

private:
    void error(std::string path, std::string message) {
        diagnostics_.error(std::string(file_), std::move(path), std::move(message));
    }
    void warning(std::string path, std::string message) {
        diagnostics_.warning(std::string(file_), std::move(path), std::move(message));
    }

    void checkNode(const DialogueNode& node, const std::string& at) {
        const std::string variants = joinKeyPath(at, "variants");
        for (std::size_t j = 0; j < node.variants.size(); ++j)
            validateCondition(node.variants[j].when, diagnostics_, file_,
                              joinKeyPath(indexKeyPath(variants, j), "when"));
        const std::string choices = joinKeyPath(at, "choices");
        for (std::size_t j = 0; j < node.choices.size(); ++j) checkChoice(node.choices[j], indexKeyPath(choices, j));
    }

    // Which targets count follows from the choice: a check or a chance roll goes to success or
    // failure, a plain choice to next. A choice with both a check and a chance is a checked one.
    void checkChoice(const DialogueChoice& choice, const std::string& at) {
        if (choice.showWhen) validateCondition(*choice.showWhen, diagnostics_, file_, joinKeyPath(at, "showWhen"));
        if (choice.check) {
            if (choice.check->skill.empty() == choice.check->attribute.empty())
                error(joinKeyPath(at, "check"), "set exactly one of skill or attribute");
            if (!choice.next.empty())
                warning(joinKeyPath(at, "next"), "ignored: a choice with a check uses success/failure");
            checkOutcomeTargets(choice, at);
        } else if (choice.chance <= 0) {
            if (!choice.success.empty() || !choice.failure.empty())
                warning(at, "success/failure without a check or a chance are ignored");
            checkTarget(choice.next, joinKeyPath(at, "next"));
        } else {
            if (!choice.next.empty())
                warning(joinKeyPath(at, "next"), "ignored: a choice with a chance uses success/failure");
            checkOutcomeTargets(choice, at);
        }
    }

    void checkOutcomeTargets(const DialogueChoice& choice, const std::string& at) {
        checkTarget(choice.success, joinKeyPath(at, "success"));
        checkTarget(choice.failure, joinKeyPath(at, "failure"));
    }

    // No target is fine (the conversation ends there); a named one must be a node.
    void checkTarget(const std::string& target, std::string path) {
        if (!target.empty() && !firstNodes_.contains(target)) error(std::move(path), "no node '" + target + "'");
    }

    void warnUnreachable() {
        IdSet visited;
        std::vector<std::string_view> toVisit{dialogue_.start};
        while (!toVisit.empty()) {
            const std::string_view id = toVisit.back();
            toVisit.pop_back();
            if (id.empty() || !visited.emplace(id).second) continue;
            const auto node = firstNodes_.find(id);
            if (node == firstNodes_.end()) continue;
            for (const DialogueChoice& choice : node->second->choices)
                for (const std::string* target : {&choice.next, &choice.success, &choice.failure})
                    if (!target->empty() && firstNodes_.contains(*target)) toVisit.push_back(*target);
        }
        for (std::size_t i = 0; i < dialogue_.nodes.size(); ++i) {
            const std::string& id = dialogue_.nodes[i].id;
            if (!visited.contains(id))
                warning(indexKeyPath("nodes", i), "node '" + id + "' can't be reached from the start");
        }
    }

    const Dialogue& dialogue_;
    Diagnostics& diagnostics_;
    std::string_view file_;
    // Each node id with the first node that has it, the one a conversation goes to: looked up by
    // id, so following every choice of a long dialogue stays far from quadratic.
    std::map<std::string, const DialogueNode*, std::less<>> firstNodes_;
};

}  // namespace

void validateDialogue(const Dialogue& dialogue, Diagnostics& diagnostics, std::string_view file) {
    DialogueChecker(dialogue, diagnostics, file).run();
}

}  // namespace bw

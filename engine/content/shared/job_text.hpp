// The words of a minigame job (`JobText`): the line when it's done, the plate, the shouts from
// inside; the configuration keeps them by minigame kind and a task may carry its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

struct JobText {
    std::string kind;  // the minigame kind these words belong to
    std::string done;
    std::string plate;
    std::vector<std::string> shouts;
    bool quiet = false;  // nobody inside

    bool operator==(const JobText&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&JobText::kind, "kind", "Minigame").omitIfDefault());
        visit(textField(&JobText::done, "done", "When it's done").omitIfDefault());
        visit(textField(&JobText::plate, "plate", "Plate / heading / mark").omitIfDefault());
        visit(textListField(&JobText::shouts, "shouts", "Shouts from inside").omitIfDefault());
        visit(field(&JobText::quiet, "quiet", "Nobody inside").omitIfDefault());
    }
};

void readJobText(const ordered_json& value, JobText& target, const ReadContext& context, std::string_view path);
void readJobTextList(const ordered_json& value, std::vector<JobText>& target, const ReadContext& context,
                     std::string_view path);
// A task's own words, which it may lack.
void readOptionalJobText(const ordered_json& value, std::optional<JobText>& target, const ReadContext& context,
                         std::string_view path);

}  // namespace bw

// Readers of minigame job texts.
#include "engine/content/shared/job_text.hpp"

namespace bw {

// Hands job texts to the schema's readers, one function per JSON shape: a single object, an array
// of them, or a value that may be absent; the keys come from the field list of `JobText`.
void readJobText(const ordered_json& value, JobText& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readJobTextList(const ordered_json& value, std::vector<JobText>& target, const ReadContext& context,
                     std::string_view path) {
    readArray(value, target, context, path);
}

void readOptionalJobText(const ordered_json& value, std::optional<JobText>& target, const ReadContext& context,
                         std::string_view path) {
    readOptional(value, target, context, path);
}

}  // namespace bw

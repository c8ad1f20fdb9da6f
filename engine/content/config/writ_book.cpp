// Readers of the `writBook` section: the generic list and record readers over the field lists in
// writ_book.hpp.
#include "engine/content/config/writ_book.hpp"

namespace bw {

// Fills the writ book and its parts from JSON. Single records go through readObject and lists
// through readArray, both guided by the field lists, so a field added to a record's `reflect`
// needs no change here. A reader writes into the caller's target and reports through `context`.
void readWritBook(const ordered_json& value, WritBook& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readWritList(const ordered_json& value, std::vector<Writ>& target, const ReadContext& context,
                  std::string_view path) {
    readArray(value, target, context, path);
}

void readWrit(const ordered_json& value, Writ& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readCaseFactList(const ordered_json& value, std::vector<CaseFact>& target, const ReadContext& context,
                      std::string_view path) {
    readArray(value, target, context, path);
}

void readCaseFact(const ordered_json& value, CaseFact& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

// Each check is tied to one record type, as the three have different fields: "facts" belongs to a
// writ, "title" to the book.
bool isKnownWritBookKey(std::string_view key) { return isKnownKey<WritBook>(key); }
bool isKnownWritKey(std::string_view key) { return isKnownKey<Writ>(key); }
bool isKnownCaseFactKey(std::string_view key) { return isKnownKey<CaseFact>(key); }

}  // namespace bw

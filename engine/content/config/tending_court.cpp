// Readers of the `tending` and `court` sections: the generic list and record readers over the field
// lists in tending_court.hpp.
#include "engine/content/config/tending_court.hpp"

namespace bw {

// Lists go to readArray and records to readObject, with context and path passed on unchanged.
// Which keys exist, which are required and what ranges hold is settled by the reflect functions in
// the header.
void readTendingRuleList(const ordered_json& value, std::vector<TendingRule>& target, const ReadContext& context,
                         std::string_view path) {
    readArray(value, target, context, path);
}

void readTendingRule(const ordered_json& value, TendingRule& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

// The day's papers are a row of CourtConfig, so this one call covers the report list too, with no
// separate call to readReportSectionList.
void readCourtConfig(const ordered_json& value, CourtConfig& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readReportSectionList(const ordered_json& value, std::vector<ReportSection>& target, const ReadContext& context,
                           std::string_view path) {
    readArray(value, target, context, path);
}

void readReportSection(const ordered_json& value, ReportSection& target, const ReadContext& context,
                       std::string_view path) {
    readObject(value, target, context, path);
}

// Each check knows one record only: "text" is a key of ReportSection, but not of CourtConfig,
// which holds those records under "report".
bool isKnownTendingRuleKey(std::string_view key) { return isKnownKey<TendingRule>(key); }
bool isKnownCourtConfigKey(std::string_view key) { return isKnownKey<CourtConfig>(key); }
bool isKnownReportSectionKey(std::string_view key) { return isKnownKey<ReportSection>(key); }

}  // namespace bw

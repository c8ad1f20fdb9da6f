// Values of world variables as text, and the unknown tokens of a text template.
#include "engine/content/checks/variable_texts.hpp"

namespace bw {

// Turns a variable's value into words and finds the names in a template that the world state
// doesn't declare. Both functions only read their arguments and return new strings.
std::string varValueText(const WorldVariable& variable, std::int32_t value) {
    // An enum with three values names 0 to 2; a 3 or a -1 comes out as digits.
    if (variable.type == VarType::Enum && value >= 0 && static_cast<std::size_t>(value) < variable.values.size())
        return variable.values[static_cast<std::size_t>(value)];
    return std::to_string(value);
}

std::vector<std::string> templateTokens(std::string_view text, const WorldState& worldState) {
    std::vector<std::string> unknown;
    // The search resumes just after this '{', not after its '}', which is how nested braces are
    // found.
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        // With no '}' after this brace there is none after a later one either, so stopping loses
        // no token.
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(open + 1, close - open - 1);
        if (worldState.findVariable(name) == nullptr) unknown.emplace_back(name);
    }
    return unknown;
}

}  // namespace bw

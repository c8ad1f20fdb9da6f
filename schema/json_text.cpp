// Parsing JSON text without exceptions and writing the pretty and compact forms.
#include "schema/json_text.hpp"

#include <utility>
#include <vector>

namespace bw {

namespace {

// Whether arrays and objects nest deeper than `limit` anywhere in the text. Brackets inside strings
// don't count; a text that isn't JSON may be miscounted, which is harmless as the parser refuses it.
bool nestsDeeperThan(std::string_view text, std::size_t limit) {
    // Nearly every document opens fewer brackets in all than the limit, which a plain count (that
    // the compiler can vectorise) settles without following strings and escapes.
    std::size_t opened = 0;
    for (const char c : text) opened += static_cast<std::size_t>(c == '[') + static_cast<std::size_t>(c == '{');
    if (opened <= limit) return false;
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

// Builds the value from the parser's events as the library's own builder does, with one difference
// in cost only: an object's members are gathered in a list of their own and moved into the object
// once it is complete. The object type keeps its keys const, so an object grown member by member
// copies every member so far, nested values included, each time it grows.
class OrderedValueBuilder {
public:
    bool null() { return add(ordered_json(nullptr)); }
    bool boolean(bool value) { return add(ordered_json(value)); }
    bool number_integer(ordered_json::number_integer_t value) { return add(ordered_json(value)); }
    bool number_unsigned(ordered_json::number_unsigned_t value) { return add(ordered_json(value)); }
    bool number_float(ordered_json::number_float_t value, const std::string&) { return add(ordered_json(value)); }
    bool string(std::string& value) { return add(ordered_json(std::move(value))); }
    bool binary(ordered_json::binary_t& value) { return add(ordered_json(std::move(value))); }

    bool start_object(std::size_t) {
        open(true);
        return true;
    }
    bool key(std::string& key) {
        open_[depth_ - 1].key = std::move(key);
        return true;
    }
    bool end_object() {
        Open& done = open_[--depth_];
        ordered_json object(ordered_json::value_t::object);
        auto& members = object.get_ref<ordered_json::object_t&>();
        members.reserve(done.members.size());
        for (auto& [key, value] : done.members) members.emplace_back(std::move(key), std::move(value));
        done.members.clear();  // keeps its room for the next object this deep
        return add(std::move(object));
    }
    bool start_array(std::size_t) {
        open(false);
        return true;
    }
    bool end_array() {
        Open& done = open_[--depth_];
        ordered_json array(ordered_json::value_t::array);
        auto& elements = array.get_ref<ordered_json::array_t&>();
        elements.reserve(done.elements.size());
        for (auto& element : done.elements) elements.push_back(std::move(element));
        done.elements.clear();
        return add(std::move(array));
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    ordered_json take() { return std::move(root_); }

private:
    struct Open {
        bool isObject = false;
        std::string key;  // of the member whose value comes next
        std::vector<std::pair<std::string, ordered_json>> members;
        std::vector<ordered_json> elements;
    };

    // The lists of each depth are kept and reused, so a document costs a few lists, not one per value.
    void open(bool isObject) {
        if (depth_ == open_.size()) open_.emplace_back();
        open_[depth_++].isObject = isObject;
    }

    bool add(ordered_json&& value) {
        if (depth_ == 0) {
            root_ = std::move(value);
            return true;
        }
        Open& into = open_[depth_ - 1];
        if (!into.isObject) {
            into.elements.push_back(std::move(value));
            return true;
        }
        // A repeated key keeps its first place and takes the last value, as with the library's builder.
        for (auto& [key, existing] : into.members) {
            if (key == into.key) {
                existing = std::move(value);
                return true;
            }
        }
        into.members.emplace_back(std::move(into.key), std::move(value));
        return true;
    }

    std::vector<Open> open_;  // the first depth_ are open, innermost last
    std::size_t depth_ = 0;
    ordered_json root_;
};

}  // namespace

std::optional<ordered_json> parseJsonText(std::string_view text, Diagnostics& diagnostics, std::string_view file) {
    // The library parses any depth, but copying a value recurses over it, and an order-keeping
    // object copies its members whenever it grows: a few thousand levels overflow the stack.
    if (nestsDeeperThan(text, kMaxJsonDepth)) {
        diagnostics.error(std::string(file), "", std::string(kJsonTooDeepMessage));
        return std::nullopt;
    }
    OrderedValueBuilder builder;
    if (!ordered_json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                 /*strict=*/true, /*ignore_comments=*/false)) {
        diagnostics.error(std::string(file), "", "invalid JSON (syntax error)");
        return std::nullopt;
    }
    return builder.take();
}

std::string dumpJsonPretty(const ordered_json& value) {
    return value.dump(2, ' ', /*ensure_ascii=*/false, ordered_json::error_handler_t::replace) + "\n";
}

std::string dumpJsonCompact(const ordered_json& value) {
    return value.dump(-1, ' ', /*ensure_ascii=*/false, ordered_json::error_handler_t::replace);
}

}  // namespace bw

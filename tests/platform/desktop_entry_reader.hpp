// A reader of desktop entries written from the desktop-entry rules alone, independent of the
// launcher's writer: groups of key=value lines, string unescaping, and Exec split into words.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bw::test {

using DesktopGroups = std::map<std::string, std::map<std::string, std::string>>;

// A string value with \s \n \t \r \\ replaced.
inline std::string unescapeEntryString(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        switch (next) {
            case 's': out += ' '; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            default: out += next;
        }
    }
    return out;
}

// Every group with its keys and unescaped values.
inline DesktopGroups readDesktopEntry(std::string_view text) {
    DesktopGroups groups;
    std::string group;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            group = std::string(line.substr(1, line.size() - 2));
            groups[group];
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        groups[group][std::string(line.substr(0, eq))] = unescapeEntryString(line.substr(eq + 1));
    }
    return groups;
}

// The words of an (already unescaped) Exec value: blanks separate words outside double quotes;
// inside them a backslash keeps one of " ` $ \; "%%" is a literal '%'.
inline std::vector<std::string> execWords(std::string_view exec) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
            word += '%';
            inWord = true;
            ++i;
        } else if (quoted) {
            if (c == '"') quoted = false;
            else if (c == '\\' && i + 1 < exec.size() && std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos)
                word += exec[++i];
            else word += c;
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == ' ') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

}  // namespace bw::test

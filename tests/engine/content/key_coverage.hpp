// Which keys of which record types a read document set: walk a read record against a default-made
// one and, for every record type met on the way, note each key whose member differed from the
// default somewhere (a list element counts against a fresh element). A fixture meant to set every
// key of every record then proves it does, and a key added to a field list without a value in the
// fixture fails its test.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "schema/schema.hpp"

namespace bw::test {

namespace coverage_detail {
template <class T>
inline constexpr bool kIsVector = false;
template <class E>
inline constexpr bool kIsVector<std::vector<E>> = true;
template <class T>
inline constexpr bool kIsOptional = false;
template <class E>
inline constexpr bool kIsOptional<std::optional<E>> = true;
}  // namespace coverage_detail

class KeyCoverage {
public:
    template <class T>
    void walk(const T& value, const T& fresh, const std::string& path) {
        if constexpr (Reflected<T>) {
            auto& type = types_[typeid(T).name()];
            if (type.path.empty()) type.path = path.empty() ? "(root)" : path;
            T::reflect([&](const auto& row) {
                const auto& member = row.of(value);
                const auto& freshMember = row.of(fresh);
                bool& set = type.keys[std::string(row.info.key)];
                set = set || !(member == freshMember);
                walk(member, freshMember, joinKeyPath(path, row.info.key));
            });
        } else if constexpr (coverage_detail::kIsVector<T>) {
            for (std::size_t i = 0; i < value.size(); ++i)
                walk(value[i], typename T::value_type{}, indexKeyPath(path, i));
        } else if constexpr (coverage_detail::kIsOptional<T>) {
            if (value) walk(*value, typename T::value_type{}, path);
        }
    }

    // "<first path of the type>.<key>" for every key never set, except those skipped.
    std::vector<std::string> unset(const std::set<std::string>& skipped = {}) const {
        std::vector<std::string> out;
        for (const auto& [name, type] : types_) {
            for (const auto& [key, set] : type.keys) {
                const std::string at = type.path == "(root)" ? key : type.path + "." + key;
                if (!set && !skipped.contains(at)) out.push_back(at);
            }
        }
        return out;
    }

private:
    struct Type {
        std::string path;
        std::map<std::string, bool> keys;
    };
    std::map<std::string, Type> types_;
};

}  // namespace bw::test

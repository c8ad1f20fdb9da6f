// The launcher's "value or message" result: operations that can fail return their value or a
// plain, lower-case, user-facing message; callers add context and pass it on. Nothing throws.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace bw {

// The failing side of a Result; `fail("the manifest isn't JSON")` converts to any Result<T>.
struct Failure {
    std::string message;
};

inline Failure fail(std::string message) { return Failure{std::move(message)}; }

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { assert(ok()); return std::get<0>(state_); }
    const T& value() const& { assert(ok()); return std::get<0>(state_); }
    T&& value() && { assert(ok()); return std::get<0>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    // The message of a failed result; empty for a value.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_).message;
    }

    // Passes the failure on to a caller whose result holds another type.
    Failure failure() const { return Failure{error()}; }

private:
    std::variant<T, Failure> state_;
};

// Success with no value, or a message.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : message_(std::move(failure.message)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return message_; }
    Failure failure() const { return Failure{message_}; }

private:
    std::string message_;
    bool failed_ = false;
};

using Status = Result<void>;

}  // namespace bw

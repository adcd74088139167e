#pragma once

#include <type_traits>
#include <utility>
#include <variant>

#include "engine/Failure.h"

namespace mervaro {

// What a call into the engine gives back when it can fail: its value, or the Failure that
// stopped it. The engine may throw a Failure inside its rooms; at the edge it is a value, so
// a front-end reads one and never catches.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : content_(std::move(value)) {}
    Result(Failure failure) : content_(std::move(failure)) {}

    explicit operator bool() const { return std::holds_alternative<T>(content_); }
    const T& operator*() const& { return std::get<T>(content_); }
    T&& operator*() && { return std::get<T>(std::move(content_)); }
    const T* operator->() const { return &std::get<T>(content_); }
    T* operator->() { return &std::get<T>(content_); }
    const Failure& failure() const { return std::get<Failure>(content_); }
    // Inside the engine, where a thrown Failure ends the command: the value, or its failure
    // thrown.
    const T& value() const& {
        if (!*this) throw failure();
        return **this;
    }
    T&& value() && {
        if (!*this) throw failure();
        return *std::move(*this);
    }

private:
    std::variant<T, Failure> content_;
};

// A call that gives nothing back but may fail.
using Checked = Result<std::monostate>;

// The result of call, with a Failure it throws as the failure.
template <typename Call>
auto caught(Call&& call) -> Result<std::conditional_t<std::is_void_v<decltype(call())>,
                                                      std::monostate, decltype(call())>> {
    try {
        if constexpr (std::is_void_v<decltype(call())>) {
            call();
            return std::monostate{};
        } else {
            return call();
        }
    } catch (const Failure& failure) {
        return failure;
    }
}

}  // namespace mervaro

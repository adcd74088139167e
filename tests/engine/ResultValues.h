#pragma once

#include <gtest/gtest.h>

#include "engine/Result.h"

namespace mervaro::test {

// The value of a result that should hold one; a test failure, naming the failure's path, where
// it holds a failure instead.
template <class T>
T valueOf(Result<T> result) {
    if (!result) ADD_FAILURE() << "failed at '" << result.failure().path << "'";
    return std::move(result).value();
}

// The failure of a result that should hold one; a test failure, and an empty Failure, where
// it holds a value.
template <class T>
Failure failureOf(const Result<T>& result) {
    if (result) {
        ADD_FAILURE() << "no failure";
        return {};
    }
    return result.failure();
}

}  // namespace mervaro::test

#pragma once

#include <gtest/gtest.h>

#include "engine/Failure.h"

namespace mervaro::test {

// The Failure that calling f throws; a test failure, and an empty Failure, where it throws none.
template <class F>
Failure failureThrownBy(F&& f) {
    try {
        f();
    } catch (const Failure& failure) {
        return failure;
    }
    ADD_FAILURE() << "no failure was thrown";
    return {};
}

}  // namespace mervaro::test

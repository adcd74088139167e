# The warnings the project's own code is held to with GCC and Clang (./test makes them errors):
# besides the usual sets, a name that hides another, a conversion that may change a value or
# its sign (with 32-bit size_t and long on i686 too), a C cast, and a switch over an enum that
# does not name every value, so that a new failure reason is worded wherever reasons are.
set(MERVARO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wold-style-cast -Wswitch-enum)

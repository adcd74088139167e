# Writes OUTPUT, a C++ source that holds the bytes of INPUT as the array NAME and their
# count as NAME + "Size", in namespace mervaro. Run with cmake -P.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}"
    "#include <cstddef>\n"
    "namespace mervaro {\n"
    "extern const unsigned char ${NAME}[] = {${bytes}};\n"
    "extern const std::size_t ${NAME}Size = sizeof ${NAME};\n"
    "}  // namespace mervaro\n")

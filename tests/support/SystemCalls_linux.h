#pragma once

#include <fstream>
#include <string>

namespace mervaro::test {

// What Linux tells of a thread or process, given its folder in /proc.

// The system call it sleeps or is stopped in, by its number in <sys/syscall.h>; -1 while it
// runs, or is stopped outside of one.
inline long systemCallOf(const std::string& task) {
    std::ifstream file(task + "/syscall");
    long number = -1;
    return file >> number ? number : -1;
}

// Its state: 'S' for a sleep a signal ends, 'D' for one it does not, 't' when stopped by a
// tracer, …
inline char stateOf(const std::string& task) {
    std::ifstream file(task + "/stat");
    std::string line;
    std::getline(file, line);
    // The state follows the program's name, in brackets that the name may hold too.
    const std::string::size_type nameEnd = line.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < line.size() ? line[nameEnd + 2] : '?';
}

}  // namespace mervaro::test

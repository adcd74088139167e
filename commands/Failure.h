#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace mervaro {

// The one failure a command can meet once it has started touching files: it ends the
// command through its failure path. Carries what was being done, to which path, and why.
class Failure : public std::runtime_error {
public:
    Failure(std::string operation, std::string path, std::string reason);

    const std::string& operation() const { return operation_; }
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

    // The system's own words for an errno value.
    static Failure fromErrno(std::string operation, std::string path, int error);

private:
    std::string operation_;
    std::string path_;
    std::string reason_;
};

// A name or a typed text in single quotes, with control characters written as C escapes,
// so that a description holding it stays on one line whatever the name contains.
std::string quoted(std::string_view text);

}  // namespace mervaro

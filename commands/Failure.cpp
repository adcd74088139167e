#include "commands/Failure.h"

#include <cstring>

namespace mervaro {

namespace {

std::string describe(const std::string& operation, const std::string& path,
                     const std::string& reason) {
    return path.empty() ? operation + ": " + reason : operation + " '" + path + "': " + reason;
}

}  // namespace

Failure::Failure(std::string operation, std::string path, std::string reason)
    : std::runtime_error(describe(operation, path, reason)),
      operation_(std::move(operation)),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

Failure Failure::fromErrno(std::string operation, std::string path, int error) {
    return Failure(std::move(operation), std::move(path), std::strerror(error));
}

}  // namespace mervaro

#include "tests/support/TestFiles.h"

#include <random>
#include <stdexcept>

#include <windows.h>

#include "commands/SystemFailure_win.h"

namespace mervaro::test {

namespace {

std::wstring wide(const std::string& path) { return fsPath(path).wstring(); }

}  // namespace

TempDir::TempDir() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto candidate =
            std::filesystem::temp_directory_path() / ("mervaro-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("no temporary folder could be made");
}

// The read-only attribute alone does not stop an administrator (nor root under Wine), so
// a handle that lets others read but not write is held as well.
UnwritableFile::UnwritableFile(std::string path) : path_(std::move(path)) {
    ::SetFileAttributesW(wide(path_).c_str(), FILE_ATTRIBUTE_READONLY);
    const HANDLE holder = ::CreateFileW(wide(path_).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (holder != INVALID_HANDLE_VALUE) holder_ = holder;
}

UnwritableFile::~UnwritableFile() {
    if (holder_ != nullptr) ::CloseHandle(holder_);
    ::SetFileAttributesW(wide(path_).c_str(), FILE_ATTRIBUTE_NORMAL);
}

bool UnwritableFile::unwritable() const {
    const HANDLE file =
        ::CreateFileW(wide(path_).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
    return file == INVALID_HANDLE_VALUE;
}

bool symlinksAvailable() { return false; }

std::string missingFileReason() { return systemMessage(ERROR_FILE_NOT_FOUND); }

bool FileSizeLimit::supported() { return false; }

FileSizeLimit::FileSizeLimit(std::uint64_t) {}

FileSizeLimit::~FileSizeLimit() = default;

}  // namespace mervaro::test

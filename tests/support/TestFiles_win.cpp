#include "tests/support/TestFiles.h"

#include <random>
#include <stdexcept>

#include <windows.h>

namespace mervaro::test {

namespace {

std::wstring wide(const std::string& path) { return std::filesystem::path(path).wstring(); }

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

UnwritableFile::UnwritableFile(std::string path) : path_(std::move(path)) {
    ::SetFileAttributesW(wide(path_).c_str(), FILE_ATTRIBUTE_READONLY);
}

UnwritableFile::~UnwritableFile() {
    ::SetFileAttributesW(wide(path_).c_str(), FILE_ATTRIBUTE_NORMAL);
}

bool UnwritableFile::unwritable() const {
    const HANDLE file = ::CreateFileW(wide(path_).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
    return file == INVALID_HANDLE_VALUE;
}

bool FileSizeLimit::supported() { return false; }

FileSizeLimit::FileSizeLimit(std::uint64_t) {}

FileSizeLimit::~FileSizeLimit() = default;

}  // namespace mervaro::test

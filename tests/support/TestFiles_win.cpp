#include "tests/support/TestFiles.h"

#include <algorithm>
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

// Windows has no loop devices: tests that need a block device skip.
LoopDevice::LoopDevice(const std::string&) {}

LoopDevice::~LoopDevice() = default;

bool symlinksAvailable() { return false; }

bool makeFifo(const std::string&) { return false; }

std::string missingFileReason(const std::string& name) {
    const bool control =
        std::any_of(name.begin(), name.end(), [](char c) { return c >= 0 && c < 0x20; });
    return systemMessage(control ? ERROR_INVALID_NAME : ERROR_FILE_NOT_FOUND);
}

// Windows opens no folder as a file and gives no more particular reason.
std::string folderReason() { return systemMessage(ERROR_ACCESS_DENIED); }

std::string diskFullReason() { return systemMessage(ERROR_DISK_FULL); }

std::string fullDevice() {
    const std::string path = "Z:\\dev\\full";
    const HANDLE device = ::CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (device == INVALID_HANDLE_VALUE) return "";
    ::CloseHandle(device);
    return path;
}

// Windows allows no control characters in names.
std::string oddFileName() { return "Часть 1.bin"; }

bool FileSizeLimit::supported() { return false; }

FileSizeLimit::FileSizeLimit(std::uint64_t) {}

FileSizeLimit::~FileSizeLimit() = default;

}  // namespace mervaro::test

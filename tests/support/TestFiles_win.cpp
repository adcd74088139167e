#include "tests/support/TestFiles.h"

#include <algorithm>
#include <atomic>
#include <random>
#include <stdexcept>
#include <thread>

#include <windows.h>

#include "engine/system/SystemFailure_win.h"

namespace mervaro::test {

namespace {

std::wstring wide(const std::string& path) { return fsPath(path).wstring(); }

}  // namespace

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path()) {}

TempDir::TempDir(const std::filesystem::path& base) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto candidate = base / ("mervaro-" + std::to_string(random()));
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

// A handle that lets no one else read holds the file, as another program may.
UnreadableFile::UnreadableFile(std::string path) : path_(std::move(path)) {
    const HANDLE holder = ::CreateFileW(wide(path_).c_str(), GENERIC_READ, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (holder != INVALID_HANDLE_VALUE) holder_ = holder;
}

UnreadableFile::~UnreadableFile() {
    if (holder_ != nullptr) ::CloseHandle(holder_);
}

bool UnreadableFile::unreadable() const {
    const HANDLE file =
        ::CreateFileW(wide(path_).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
    return file == INVALID_HANDLE_VALUE;
}

bool symlinksAvailable() { return false; }

// Wine's CreateSymbolicLinkW reports success and makes nothing: the link is looked for.
bool makeLink(const std::string& target, const std::string& link) {
    // A relative target is resolved with Windows' own separators only.
    const std::wstring leadsTo = fsPath(target).make_preferred().wstring();
    if (!::CreateSymbolicLinkW(wide(link).c_str(), leadsTo.c_str(),
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        return false;
    const DWORD attributes = ::GetFileAttributesW(wide(link).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool makeFifo(const std::string&) { return false; }

bool waitsInOpen(int) { return false; }

struct PipeDrain::Reading {
    HANDLE pipe = INVALID_HANDLE_VALUE;
    std::thread thread;
    std::string bytes;
    std::atomic<bool> finished = false;
};

PipeDrain::PipeDrain(const TempDir&) {
    static std::atomic<int> made = 0;
    name_ = "\\\\.\\pipe\\mervaro-drain-" + std::to_string(::GetCurrentProcessId()) + "-" +
            std::to_string(++made);
    reading_ = std::make_unique<Reading>();
    // Both ways, as the program opens every file it writes for reading too.
    reading_->pipe = ::CreateNamedPipeW(wide(name_).c_str(), PIPE_ACCESS_DUPLEX,
                                        PIPE_TYPE_BYTE | PIPE_WAIT, 1, 65536, 65536, 0, nullptr);
    made_ = reading_->pipe != INVALID_HANDLE_VALUE;
    if (!made_) return;
    reading_->thread = std::thread([this] {
        // Waits for a writer, then reads until it closes the pipe.
        if (::ConnectNamedPipe(reading_->pipe, nullptr) ||
            ::GetLastError() == ERROR_PIPE_CONNECTED) {
            char block[65536];
            DWORD count = 0;
            while (::ReadFile(reading_->pipe, block, sizeof block, &count, nullptr) && count > 0)
                reading_->bytes.append(block, count);
        }
        reading_->finished = true;
    });
}

PipeDrain::~PipeDrain() {
    received();
    if (reading_->pipe != INVALID_HANDLE_VALUE) ::CloseHandle(reading_->pipe);
}

std::string PipeDrain::received() {
    if (!reading_->thread.joinable()) return reading_->bytes;
    // Where no writer came, one comes and goes, which ends the reading; after one that came,
    // the pipe takes no other.
    while (!reading_->finished) {
        const HANDLE writer = ::CreateFileW(wide(name_).c_str(), GENERIC_WRITE, 0, nullptr,
                                            OPEN_EXISTING, 0, nullptr);
        if (writer != INVALID_HANDLE_VALUE) {
            ::CloseHandle(writer);
            break;
        }
        std::this_thread::yield();
    }
    reading_->thread.join();
    return reading_->bytes;
}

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

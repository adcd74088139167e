#include "engine/system/BinaryFile.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <windows.h>

#include "engine/Failure.h"
#include "engine/StopRequest.h"
#include "engine/system/ApiPath_win.h"
#include "engine/system/DeviceName_win.h"
#include "engine/system/SystemFailure_win.h"
#include "engine/system/WideText_win.h"

namespace mervaro {

namespace {

// Other programs may go on reading and writing the file: a log still being written can be
// split, and a part looked at while the next is made.
constexpr DWORD kSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;

// The handle, or INVALID_HANDLE_VALUE with the last error telling why.
HANDLE openHandle(const std::string& path, DWORD access, DWORD disposition, Operation operation,
                  DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    const std::wstring name = apiPath(path, operation);
    return ::CreateFileW(name.c_str(), access, kSharing, nullptr, disposition, flags, nullptr);
}

// The failure of the calling thread's last call, or the end of the command when that call
// was cut short because the command was asked to stop.
Failure failureOfLastCall(Operation operation, const std::string& path) {
    if (::GetLastError() == ERROR_OPERATION_ABORTED && stopRequested()) return interrupted();
    return lastErrorFailure(operation, path);
}

HANDLE openChecked(const std::string& path, DWORD access, DWORD disposition, Operation operation) {
    const HANDLE file = openHandle(path, access, disposition, operation);
    if (file == INVALID_HANDLE_VALUE) throw failureOfLastCall(operation, path);
    return file;
}

// A copy of one of the process's standard handles, so that closing the file leaves the
// process's own alone.
HANDLE copyOfStandardHandle(DWORD which, Operation operation) {
    const HANDLE process = ::GetCurrentProcess();
    HANDLE copy = nullptr;
    if (!::DuplicateHandle(process, ::GetStdHandle(which), process, &copy, 0, FALSE,
                           DUPLICATE_SAME_ACCESS))
        throw lastErrorFailure(operation, "-");
    return copy;
}

// Every file the program makes is checked here, before anything is written.
void refuseDeviceName(const std::string& path) {
    if (namesWindowsDevice(path)) throw Failure::rule(Operation::create, path, Reason::deviceName);
}

// One call moves at most what a DWORD counts.
DWORD callSize(std::size_t size) {
    return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
}

}  // namespace

BinaryFile BinaryFile::openExisting(const std::string& path) {
    return BinaryFile(openChecked(path, GENERIC_READ, OPEN_EXISTING, Operation::open), path);
}

BinaryFile BinaryFile::openExisting(const std::string& path, FileStatus& status) {
    BinaryFile file = openExisting(path);
    status = file.status();
    return file;
}

BinaryFile BinaryFile::openMeasurable(const std::string& path) {
    const bool standard = namesStandardStream(path);
    BinaryFile file = standard ? standardInput() : openExisting(path);
    // Only a file on a disk knows its size; a pipe, the console or a device such as NUL
    // does not. Opening a pipe that has no server fails at once rather than waiting.
    if (::GetFileType(file.fd_) != FILE_TYPE_DISK)
        throw Failure::rule(Operation::open, path, Reason::sizeUnknown);
    // Some files report no size and have content all the same (those of /proc under Wine).
    if (file.size() == 0) {
        std::byte probe{};
        if (file.readBlock(std::span(&probe, 1)) > 0)
            throw Failure::rule(Operation::open, path, Reason::sizeUnknown);
    }
    // Its size is the whole file's, wherever the caller left the file.
    if (standard) file.setPosition(0);
    return file;
}

BinaryFile BinaryFile::standardInput() {
    return BinaryFile(copyOfStandardHandle(STD_INPUT_HANDLE, Operation::open), "-");
}

BinaryFile BinaryFile::standardOutput() {
    return BinaryFile(copyOfStandardHandle(STD_OUTPUT_HANDLE, Operation::create), "-");
}

BinaryFile BinaryFile::create(const std::string& path) {
    if (namesStandardStream(path)) return standardOutput();
    refuseDeviceName(path);
    return BinaryFile(
        openChecked(path, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS, Operation::create), path);
}

std::optional<BinaryFile> BinaryFile::createNew(const std::string& path) {
    refuseDeviceName(path);
    // A reparse point under the name is the name's own, not followed to where it leads: one
    // that leads nowhere would have the file made there.
    const HANDLE file =
        openHandle(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, Operation::create,
                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
    if (file != INVALID_HANDLE_VALUE) return BinaryFile(file, path);
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return std::nullopt;
    throw failureOfLastCall(Operation::create, path);
}

BinaryFile BinaryFile::openForOverwrite(const std::string& path) {
    if (std::optional<BinaryFile> made = createNew(path)) return std::move(*made);
    return openForWriting(path);
}

BinaryFile BinaryFile::openForWriting(const std::string& path) {
    refuseDeviceName(path);
    const HANDLE file =
        openHandle(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, Operation::create);
    if (file != INVALID_HANDLE_VALUE) return BinaryFile(file, path);
    const DWORD error = ::GetLastError();
    if ((error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) && isLink(path))
        throw Failure::rule(Operation::create, path, Reason::danglingLink);
    ::SetLastError(error);
    throw failureOfLastCall(Operation::create, path);
}

std::string BinaryFile::finalPath() const {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(fd_, name.data(),
                                                        static_cast<DWORD>(name.size()),
                                                        FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) throw lastErrorFailure(Operation::identify, path_);
        // Too small a buffer is answered with the length it needs, its closing NUL included.
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(length);
    }
    const std::optional<std::string> text = toUtf8(name);
    if (!text) throw Failure::rule(Operation::identify, path_, Reason::notUnicode);
    return *text;
}

BinaryFile::BinaryFile(FileHandle fd, std::string path) : fd_(fd), path_(std::move(path)) {}

BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, kNoFile)), path_(std::move(other.path_)) {}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
    if (this != &other) {
        if (fd_ != kNoFile) ::CloseHandle(fd_);
        fd_ = std::exchange(other.fd_, kNoFile);
        path_ = std::move(other.path_);
    }
    return *this;
}

BinaryFile::~BinaryFile() {
    if (fd_ != kNoFile) ::CloseHandle(fd_);
}

std::size_t BinaryFile::readBlock(std::span<std::byte> buffer) {
    DWORD count = 0;
    if (!::ReadFile(fd_, buffer.data(), callSize(buffer.size()), &count, nullptr)) {
        // A pipe whose writer has closed or disconnected it has simply ended.
        const DWORD error = ::GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED) return 0;
        throw failureOfLastCall(Operation::read, path_);
    }
    return count;
}

std::size_t BinaryFile::writeBlockReporting(std::span<const std::byte> data) {
    DWORD count = 0;
    if (!::WriteFile(fd_, data.data(), callSize(data.size()), &count, nullptr))
        throw failureOfLastCall(Operation::write, path_);
    return count;
}

std::int64_t BinaryFile::size() const {
    if (::GetFileType(fd_) != FILE_TYPE_DISK)
        throw Failure::rule(Operation::size, path_, Reason::sizeUnknown);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(fd_, &size)) throw lastErrorFailure(Operation::size, path_);
    return size.QuadPart;
}

FileStatus BinaryFile::status() const {
    // A pipe or a device has no file index. Volume serial numbers have 32 bits, so this
    // identity, unique while the handle is open, is no file's on a disk.
    if (::GetFileType(fd_) != FILE_TYPE_DISK)
        return {{~std::uint64_t{0}, reinterpret_cast<std::uintptr_t>(fd_)}};
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(fd_, &information))
        throw lastErrorFailure(Operation::identify, path_);
    // Holes are not looked for here: every byte of a source is copied.
    return {{information.dwVolumeSerialNumber,
             (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow},
            true,
            true,
            static_cast<std::int64_t>((std::uint64_t{information.nFileSizeHigh} << 32) |
                                      information.nFileSizeLow),
            false};
}

void BinaryFile::setPosition(std::int64_t offset) {
    LARGE_INTEGER distance{};
    distance.QuadPart = offset;
    if (!::SetFilePointerEx(fd_, distance, nullptr, FILE_BEGIN))
        throw lastErrorFailure(Operation::setPosition, path_);
}

void BinaryFile::setSize(std::int64_t size) {
    setPosition(size);
    if (!::SetEndOfFile(fd_)) throw lastErrorFailure(Operation::setSize, path_);
}

void BinaryFile::close() {
    const HANDLE file = std::exchange(fd_, kNoFile);
    if (!::CloseHandle(file)) throw lastErrorFailure(Operation::close, path_);
}

}  // namespace mervaro

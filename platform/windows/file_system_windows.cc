#include <windows.h>

#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_error.h"

namespace korvanex {
namespace {

// Owns an open handle and closes it, unchecked, when the file is left through
// an error: the checked close is the one on the normal path.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }

  HANDLE get() const { return handle_; }

  // Closes the handle and returns the Win32 error, or 0.
  DWORD Close() {
    const BOOL closed = ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed ? 0 : ::GetLastError();
  }

 private:
  HANDLE handle_;
};

// A file as the system knows it, whatever name it is reached by: its
// volume and its index there.
struct FileIdentity {
  DWORD volume;
  DWORD index_high;
  DWORD index_low;
  bool operator==(const FileIdentity&) const = default;
};

// A file exactly as a write left it.
struct FileStamp {
  FileIdentity identity;
  DWORD size_high;
  DWORD size_low;
  FILETIME written;
};

std::optional<FileStamp> StampOf(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle, &info)) return std::nullopt;
  return FileStamp{
      {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow},
      info.nFileSizeHigh,
      info.nFileSizeLow,
      info.ftLastWriteTime};
}

bool SameStamp(const FileStamp& a, const FileStamp& b) {
  return a.identity == b.identity && a.size_high == b.size_high &&
         a.size_low == b.size_low &&
         a.written.dwLowDateTime == b.written.dwLowDateTime &&
         a.written.dwHighDateTime == b.written.dwHighDateTime;
}

// Opens what a name leads to itself, a link or junction included, only to
// look at it.
HANDLE OpenToLookAt(const wchar_t* path) {
  return ::CreateFileW(
      path, FILE_READ_ATTRIBUTES,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
      nullptr);
}

std::optional<FileIdentity> IdentityOf(HANDLE handle) {
  const std::optional<FileStamp> stamp = StampOf(handle);
  if (!stamp) return std::nullopt;
  return stamp->identity;
}

class WindowsInputFile final : public InputFile {
 public:
  explicit WindowsInputFile(HANDLE handle) : handle_(handle) {}

  std::optional<RunError> Read(std::span<char> buffer,
                               std::size_t& count) override {
    DWORD got = 0;
    const DWORD wanted =
        buffer.size() > MAXDWORD ? MAXDWORD : static_cast<DWORD>(buffer.size());
    if (!::ReadFile(handle_.get(), buffer.data(), wanted, &got, nullptr)) {
      return WindowsError(FileOperation::kRead, ::GetLastError());
    }
    count = got;
    return std::nullopt;
  }

 private:
  Handle handle_;
};

class WindowsFileSystem final : public FileSystem {
 public:
  // The file is opened without sharing, so a file that another program holds
  // open is refused untouched, and no other program opens it while this run
  // writes it. A file that was there is emptied only once it is known not
  // to be the file the board names were read from, under another name.
  std::optional<RunError> WriteFile(std::string_view name,
                                    std::string_view bytes) override {
    const std::wstring path = WideText(name);
    Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
      return WindowsError(FileOperation::kCreate, ::GetLastError());
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
      if (read_ && read_ == IdentityOf(file.get())) {
        return RunError(ErrorNumber::kPathFileAccessError);
      }
      if (!::SetEndOfFile(file.get())) {
        return WindowsError(FileOperation::kCreate, ::GetLastError());
      }
    }
    if (!bytes.empty()) {
      DWORD written = 0;
      if (!::WriteFile(file.get(), bytes.data(),
                       static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        return WindowsError(FileOperation::kWrite, ::GetLastError());
      }
      // The system takes less than asked only when the medium is full.
      if (written != bytes.size()) return RunError(ErrorNumber::kDiskFull);
    }
    if (remember_) Remember(file.get(), path);
    if (const DWORD error = file.Close(); error != 0) {
      return WindowsError(FileOperation::kClose, error);
    }
    return std::nullopt;
  }

  void RememberWrittenFile() override { remember_ = true; }

  std::variant<WrittenFileEnd, RunError> RemoveWrittenFile() override {
    if (!written_) return WrittenFileEnd::kKept;
    Handle named(OpenToLookAt(written_path_));
    if (named.get() == INVALID_HANDLE_VALUE) return WrittenFileEnd::kKept;
    const std::optional<FileStamp> now = StampOf(named.get());
    named.Close();
    if (!now || !SameStamp(*now, *written_)) return WrittenFileEnd::kReplaced;
    if (board_file_ && *board_file_ == written_->identity) {
      return WrittenFileEnd::kKept;
    }
    if (!::DeleteFileW(written_path_)) {
      return WindowsError(FileOperation::kCreate, ::GetLastError());
    }
    return WrittenFileEnd::kRemoved;
  }

  std::optional<RunError> WalkToDirectory(std::string_view) override {
    return std::nullopt;
  }

  std::string FullPath(std::string_view name) override {
    const std::wstring wide = WideText(name);
    wchar_t full[kMostPath];
    const DWORD length =
        ::GetFullPathNameW(wide.c_str(), kMostPath, full, nullptr);
    if (length == 0 || length >= kMostPath) return std::string(name);
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, full, static_cast<int>(length),
                              nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, full, static_cast<int>(length),
                          text.data(), size, nullptr, nullptr);
    return text;
  }

  std::optional<RunError> ReadFile(std::string_view name,
                                   const FileReader& read,
                                   LaterWrites later) override {
    const std::wstring path = WideText(name);
    const HANDLE handle = ::CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const ErrorNumber number =
          WindowsErrorNumber(FileOperation::kOpenToRead, ::GetLastError());
      if (number == ErrorNumber::kFileNotFound) return read(nullptr);
      return RunError(number);
    }
    if (later == LaterWrites::kRefused) read_ = IdentityOf(handle);
    if (later == LaterWrites::kAllowed && remember_) {
      board_file_ = IdentityOf(handle);
    }
    WindowsInputFile file(handle);
    return read(&file);
  }

 private:
  static constexpr DWORD kMostPath = 4096;

  // Keeps the full path of the file written on handle and the file as it
  // is now, when the name leads to that same file itself: a file reached
  // through a link is never removed.
  void Remember(HANDLE handle, const std::wstring& path) {
    written_.reset();
    const DWORD length =
        ::GetFullPathNameW(path.c_str(), kMostPath, written_path_, nullptr);
    if (length == 0 || length >= kMostPath) return;
    const std::optional<FileStamp> stamp = StampOf(handle);
    Handle named(OpenToLookAt(written_path_));
    if (!stamp || named.get() == INVALID_HANDLE_VALUE) return;
    const std::optional<FileIdentity> identity = IdentityOf(named.get());
    if (identity && *identity == stamp->identity) written_ = stamp;
  }

  // The file ReadFile read last, which WriteFile must not empty.
  std::optional<FileIdentity> read_;
  bool remember_ = false;
  // The file written last, when remembered, by its full path (kept off the
  // heap, so the file system has nothing to run at exit).
  std::optional<FileStamp> written_;
  wchar_t written_path_[kMostPath] = {};
  // The board's own file, which is never removed.
  std::optional<FileIdentity> board_file_;
};

}  // namespace

FileSystem& SystemFileSystem() {
  static WindowsFileSystem files;
  return files;
}

}  // namespace korvanex

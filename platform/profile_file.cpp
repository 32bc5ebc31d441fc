#include "platform/profile_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) {
  return std::generic_category().message(error);
}

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Reads the whole file. Returns 0, or the errno of the failure (ENOENT when
// the file is missing).
int ReadWholeFile(const fs::path& file, std::string* text) {
  text->clear();
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return errno;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text->append(buffer, static_cast<size_t>(n));
  }
}

int WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

// A symbolic link is followed, so that the rename replaces the file it names
// and not the link itself. That holds for a link whose file does not exist
// yet too: an installation may keep its settings in another folder, reached
// through links beside the programs, and the first write creates them there.
fs::path WriteTarget(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(file, ec))) return file;
  fs::path target = fs::canonical(file, ec);
  if (!ec) return target;
  // Dangling: follow the chain by hand (a bounded number of links, so a
  // loop ends), then write where the last link points.
  target = file;
  for (int links = 0; links < 40; ++links) {
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return target.lexically_normal();
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) return file;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return file;
}

fs::path FolderOf(const fs::path& file) {
  fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// Exclusive lock on the folder for the time of one read-modify-write. Taken
// on the folder rather than on the file because the rename replaces the
// file's inode. Best effort: without the lock the write still happens.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_.get() < 0) return;
    while (::flock(fd_.get(), LOCK_EX) != 0 && errno == EINTR) {
    }
  }

 private:
  FileDescriptor fd_;  // closing it releases the lock
};

std::atomic<unsigned> tempCounter{0};

// Writes `text` to a new temporary file beside `target` and renames it over
// `target`. `mode` is the permission of the file replaced, or -1 for a new
// file (which then gets 0666 less the umask, as any new file).
void ReplaceFile(const fs::path& shownName, const fs::path& target,
                 const std::string& text, int mode) {
  const fs::path folder = FolderOf(target);
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = folder / ("." + target.filename().string() + "." +
                     std::to_string(::getpid()) + "." +
                     std::to_string(tempCounter.fetch_add(1)) + ".tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt > 100)) {
      throw ProfileWriteError(shownName, ErrnoText(errno));
    }
  }
  FileDescriptor guard(fd);
  auto fail = [&](int error) {
    ::unlink(temp.c_str());
    throw ProfileWriteError(shownName, ErrnoText(error));
  };
  if (const int error = WriteAll(fd, text)) fail(error);
  if (mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) fail(errno);
  if (::fsync(fd) != 0) fail(errno);
  if (::close(guard.release()) != 0) fail(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) fail(errno);
}

}  // namespace

ProfileWriteError::ProfileWriteError(fs::path file, const std::string& reason)
    : std::runtime_error("Cannot write settings file \"" + file.string() +
                         "\": " + reason),
      file_(std::move(file)) {}

ProfileDocument ReadProfile(const fs::path& file) {
  std::string text;
  if (ReadWholeFile(file, &text) != 0) return {};
  return ProfileDocument::Parse(text);
}

std::string ReadString(const fs::path& file, std::string_view section,
                       std::string_view key, std::string_view defaultValue) {
  return ReadProfile(file).Value(section, key).value_or(std::string(defaultValue));
}

int ReadInteger(const fs::path& file, std::string_view section,
                std::string_view key, int defaultValue) {
  const auto value = ReadProfile(file).Value(section, key);
  if (!value) return defaultValue;
  return ParseProfileInteger(*value).value_or(defaultValue);
}

bool KeyExists(const fs::path& file, std::string_view section,
               std::string_view key) {
  return ReadProfile(file).HasKey(section, key);
}

bool SectionExists(const fs::path& file, std::string_view section) {
  return ReadProfile(file).HasSection(section);
}

std::vector<std::string> ReadSectionNames(const fs::path& file) {
  return ReadProfile(file).SectionNames();
}

std::vector<std::string> ReadSectionKeys(const fs::path& file,
                                         std::string_view section) {
  return ReadProfile(file).SectionKeys(section);
}

bool UpdateProfile(
    const fs::path& file,
    const std::function<bool(ProfileDocument& doc, bool existed)>& edit) {
  const fs::path target = WriteTarget(file);
  FolderLock lock(FolderOf(target));

  std::string text;
  const int readError = ReadWholeFile(target, &text);
  if (readError != 0 && readError != ENOENT) {
    // Never replace a file whose content could not be read: it would be lost.
    throw ProfileWriteError(file, ErrnoText(readError));
  }
  const bool existed = readError == 0;
  int mode = -1;
  if (existed) {
    struct stat st;
    if (::stat(target.c_str(), &st) == 0) mode = static_cast<int>(st.st_mode & 07777);
  }

  ProfileDocument doc = ProfileDocument::Parse(text);
  try {
    if (!edit(doc, existed)) return false;
  } catch (const std::invalid_argument& e) {
    throw ProfileWriteError(file, e.what());
  }
  if (existed && ::access(target.c_str(), W_OK) != 0) {
    // A read-only file stays read-only, although the folder would allow the
    // rename.
    throw ProfileWriteError(file, ErrnoText(errno));
  }
  ReplaceFile(file, target, doc.Text(), mode);
  return true;
}

void WriteString(const fs::path& file, std::string_view section,
                 std::string_view key, std::string_view value) {
  UpdateProfile(file, [&](ProfileDocument& doc, bool) {
    doc.Set(section, key, value);
    return true;
  });
}

void WriteInteger(const fs::path& file, std::string_view section,
                  std::string_view key, int value) {
  WriteString(file, section, key, std::to_string(value));
}

void WriteStrings(const fs::path& file, const std::vector<ProfileEntry>& entries) {
  UpdateProfile(file, [&](ProfileDocument& doc, bool) {
    for (const ProfileEntry& e : entries) doc.Set(e.section, e.key, e.value);
    return true;
  });
}

void DeleteKey(const fs::path& file, std::string_view section,
               std::string_view key) {
  UpdateProfile(file, [&](ProfileDocument& doc, bool) {
    return doc.DeleteKey(section, key);
  });
}

void DeleteSection(const fs::path& file, std::string_view section) {
  UpdateProfile(file, [&](ProfileDocument& doc, bool) {
    return doc.DeleteSection(section);
  });
}

}  // namespace platform

#include "platform/player/output_file.h"

#include "platform/player/ending_signals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr int kLinksFollowed = 40;  // as many as the kernel follows before ELOOP

std::vector<std::pair<dev_t, ino_t>>& ProtectedFiles() {
    static std::vector<std::pair<dev_t, ino_t>> files;
    return files;
}

bool IsProtected(const struct stat& st) {
    for (const auto& [dev, ino] : ProtectedFiles())
        if (st.st_dev == dev && st.st_ino == ino) return true;
    return false;
}

// The file a chain of symbolic links ends at, so that the link itself is kept; nothing when
// the chain is longer than the system follows (a loop), which open() would refuse.
std::optional<std::string> FollowLinks(std::string path) {
    std::error_code ec;
    for (int depth = 0; fs::is_symlink(path, ec); ++depth) {
        if (depth == kLinksFollowed) return std::nullopt;
        fs::path link = fs::read_symlink(path, ec);
        if (ec) break;
        path = link.is_absolute() ? link.string() : (fs::path(path).parent_path() / link).string();
    }
    return path;
}

// Whether the path leads to the file stat() found (a link of /proc/self/fd to a deleted
// file or a pipe reads as a name that is not there).
bool SameFile(const std::string& path, const struct stat& found) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && st.st_dev == found.st_dev && st.st_ino == found.st_ino;
}

// Whether the file may be opened for writing, as > would open it; errno says why not.
bool MayWrite(const std::string& path) {
    int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

// ".NAME.XXXXXX" beside the target. From 16 characters on, NAME is cut so that the
// temporary name is exactly as long as the target's, so that any name that fits the file
// system leaves room for its temporary file; a shorter name is kept whole (23 characters
// at most, far below any limit), so that a file left behind says whose it was.
std::string TemporaryName(const std::string& target) {
    fs::path path(target);
    std::string name = path.filename().string();
    constexpr size_t kAdded = 8;      // the leading dot, the dot before the random part and its six letters
    constexpr size_t kCutFrom = 16;
    if (name.size() >= kCutFrom) name.resize(name.size() - kAdded);
    return (path.parent_path() / ("." + name + ".XXXXXX")).string();
}

// The replacement has the owner, group and mode of the file it replaces, where the system
// lets the user give them (the owner only as root); the mode after the owner, which would
// clear its set-user and set-group bits.
void KeepOwnerAndMode(int fd, const struct stat& old) {
    if (fchown(fd, old.st_uid, old.st_gid) != 0) (void)!fchown(fd, uid_t(-1), old.st_gid);
    fchmod(fd, old.st_mode & 07777);
}

mode_t CreationMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string WriteFailureReason(int error) {
    switch (error) {
    case ENOSPC: return "no space left on the device";
    case EDQUOT: return "the disk quota is used up";
    case EFBIG: return "the file would be larger than the system allows";
    case ENOMEM: return "not enough memory is left";
    case EPIPE: return "the program reading the pipe has ended";
    case ELOOP: return "its symbolic links lead round in a loop (or more than 40 deep); name the file itself";
    default: return std::strerror(error);
    }
}

void ProtectInputFile(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) ProtectedFiles().emplace_back(st.st_dev, st.st_ino);
}

OutputFile::OutputFile(const std::string& path, const std::string& what) : path_(path), what_(what) {
    // stat() follows every link, also those of /proc/self/fd that name no path (a pipe).
    struct stat st {};
    bool exists = stat(path.c_str(), &st) == 0;
    if (exists && IsProtected(st)) {
        error_ = what_ + ": it is the script being run; choose another file name";
        return;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        error_ = what_ + ": it is a directory";
        return;
    }
    std::optional<std::string> target = FollowLinks(path);
    if (!target) {
        failed(ELOOP);
        return;
    }
    target_ = *target;
    if (exists && (!S_ISREG(st.st_mode) || !SameFile(target_, st))) {
        openDirect();
        return;
    }
    // A file the user may not write is refused, as the shell's > refuses it: the rename
    // below would replace it all the same.
    if (exists && !MayWrite(target_)) {
        failed(errno);
        return;
    }
    temporary_ = TemporaryName(target_);
    int fd = mkstemp(temporary_.data());
    if (fd < 0) {
        temporary_.clear();
        failed(errno);
        return;
    }
    RememberUnfinishedFile(temporary_.c_str());
    if (exists) {
        KeepOwnerAndMode(fd, st);
    } else {
        fchmod(fd, CreationMode());
    }
    file_ = fdopen(fd, "wb");
    if (!file_) {
        failed(errno);
        close(fd);
        abandon();
    }
}

// A device, a pipe, or a file a /proc link leads to without a name: written in place.
void OutputFile::openDirect() {
    direct_ = true;
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) failed(errno);
}

OutputFile::~OutputFile() { abandon(); }

int OutputFile::descriptor() const { return file_ ? fileno(file_) : -1; }

void OutputFile::failed(int error) {
    if (error_.empty()) error_ = what_ + ": " + WriteFailureReason(error);
}

bool OutputFile::commit() {
    if (!file_) return false;
    bool written = std::fflush(file_) == 0;
    if (!written) failed(errno);
    bool closed = std::fclose(std::exchange(file_, nullptr)) == 0;
    if (!closed) failed(errno);
    if (!error_.empty()) {
        abandon();
        return false;
    }
    if (!direct_ && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        failed(errno);
        abandon();
        return false;
    }
    ForgetUnfinishedFile(temporary_.c_str());
    temporary_.clear();
    return true;
}

void OutputFile::abandon() {
    if (file_) std::fclose(std::exchange(file_, nullptr));
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        ForgetUnfinishedFile(temporary_.c_str());
    }
    temporary_.clear();
}

}  // namespace host

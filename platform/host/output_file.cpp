/*
 * Writes an output so that a regular file already at the target keeps its old content until the
 * new content is complete. The constructor follows symbolic links, refuses protected inputs and
 * directories, and opens a temporary file beside the target; commit() renames it into place. An
 * existing target of another kind, such as a device, is written directly. The first failure is
 * kept in error_ and makes commit() fail, and the destructor removes a temporary file that was not
 * committed. ProtectInputFile has to run before the constructor to have an effect on it.
 */
#include "platform/host/output_file.h"

#include "platform/host/ending_signals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace host {
namespace {

namespace fs = std::filesystem;

// Device and inode identify the file itself, so another path or a hard link to it is recognised
// too.
std::vector<std::pair<dev_t, ino_t>>& ProtectedFiles() {
    static std::vector<std::pair<dev_t, ino_t>> files;
    return files;
}

bool IsProtected(const struct stat& st) {
    for (const auto& [dev, ino] : ProtectedFiles())
        if (st.st_dev == dev && st.st_ino == ino) return true;
    return false;
}

// The file a chain of symbolic links ends at, so that the link itself is kept.
std::string FollowLinks(std::string path) {
    std::error_code ec;
    // The limit of 40 ends a loop of links. A relative link counts from the folder that holds it:
    // /a/b pointing to c gives /a/c.
    for (int depth = 0; depth < 40 && fs::is_symlink(path, ec); ++depth) {
        fs::path link = fs::read_symlink(path, ec);
        if (ec) break;
        path = link.is_absolute() ? link.string() : (fs::path(path).parent_path() / link).string();
    }
    return path;
}

mode_t CreationMode() {
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0666
    // & ~022 = 0644.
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
    default: return std::strerror(error);
    }
}

void ProtectInputFile(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) ProtectedFiles().emplace_back(st.st_dev, st.st_ino);
}

OutputFile::OutputFile(const std::string& path, const std::string& what)
    : path_(path), what_(what), target_(FollowLinks(path)) {
    struct stat st {};
    bool exists = stat(target_.c_str(), &st) == 0;
    if (exists && IsProtected(st)) {
        error_ = what_ + ": it is the script being run; choose another file name";
        return;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        error_ = what_ + ": it is a directory";
        return;
    }
    // A rename would replace a device or pipe with a regular file, so it is opened itself.
    if (exists && !S_ISREG(st.st_mode)) {
        direct_ = true;
        file_ = std::fopen(target_.c_str(), "wb");
        if (!file_) failed(errno);
        return;
    }
    // Being in the target's folder keeps the later rename within one directory. For /tmp/a.png the
    // template is /tmp/.a.png.XXXXXX, whose last six characters mkstemp fills in.
    fs::path target(target_);
    std::string name = ".";
    name += target.filename().string();
    name += ".XXXXXX";
    temporary_ = (target.parent_path() / name).string();
    int fd = mkstemp(temporary_.data());
    if (fd < 0) {
        // No file was made, so abandon() must find no name to unlink.
        temporary_.clear();
        failed(errno);
        return;
    }
    RememberUnfinishedFile(temporary_.c_str());
    // mkstemp creates the file readable by its owner only; a replaced file keeps its permissions,
    // a new one gets the usual ones.
    fchmod(fd, exists ? (st.st_mode & 07777) : CreationMode());
    file_ = fdopen(fd, "wb");
    if (!file_) {
        // The reason is taken before close() can change errno.
        failed(errno);
        close(fd);
        abandon();
    }
}

OutputFile::~OutputFile() { abandon(); }

int OutputFile::descriptor() const { return file_ ? fileno(file_) : -1; }

void OutputFile::failed(int error) {
    // Later failures are mostly consequences, so the first reason stays.
    if (error_.empty()) error_ = what_ + ": " + WriteFailureReason(error);
}

bool OutputFile::commit() {
    if (!file_) return false;
    bool written = std::fflush(file_) == 0;
    if (!written) failed(errno);
    bool closed = std::fclose(std::exchange(file_, nullptr)) == 0;
    if (!closed) failed(errno);
    // This also catches a failure reported through failed() before commit() was called.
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

// Safe to repeat: the handle and the name are both emptied, so the destructor finds nothing to do
// after a commit.
void OutputFile::abandon() {
    if (file_) std::fclose(std::exchange(file_, nullptr));
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        ForgetUnfinishedFile(temporary_.c_str());
    }
    temporary_.clear();
}

}  // namespace host

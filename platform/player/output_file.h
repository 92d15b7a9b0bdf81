// Files the player writes (recordings, screenshots) without harming what is there: the
// data goes to a temporary file beside the target, renamed into place only once it is
// complete, and a failed or abandoned write removes only that temporary file. The
// replacement keeps the mode of the file it replaces (and its owner and group where the
// system allows). A device or a pipe named as the target, /dev/stdout among them, is
// written straight through; a symbolic link is followed, so the link stays and the file
// it names is replaced; a file the user may not write is refused, as the shell's > does.
// The temporary file's name is never longer than a long target's (see TemporaryName).
#pragma once

#include <cstdio>
#include <string>

namespace host {

// The reason for a failed write, in the user's words: ENOSPC is "no space left on the device".
std::string WriteFailureReason(int error);

// Files the run reads (the script) are never an output: a write naming one is refused.
void ProtectInputFile(const std::string& path);

class OutputFile {
public:
    // Opens the temporary file for `path`; on failure file() is null and error() says why,
    // naming `what` ("cannot record to PATH: ...").
    OutputFile(const std::string& path, const std::string& what);
    ~OutputFile();  // an uncommitted file is removed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* file() const { return file_; }
    int descriptor() const;
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

    // Closes the file and puts it in place; false with error() set when it could not be
    // written whole. After a failure nothing of it is left.
    bool commit();
    // Forgets the data: the temporary file is removed, the target stays as it was.
    void abandon();
    // Sets the error from errno of a failed write (the first failure is kept).
    void failed(int error);

private:
    void openDirect();

    std::string path_, what_, target_, temporary_;
    std::FILE* file_ = nullptr;
    bool direct_ = false;  // a device or pipe: written in place
    std::string error_;
};

}  // namespace host

#pragma once

#include <sys/types.h>

#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zv::host {

// A program we feed through its standard input, started from an argument vector (never
// through a shell, so no user text is ever interpreted) and found on PATH. What it says on
// standard error is kept for the message when it fails; its standard output is discarded.
class ChildProcess {
  public:
    // Throws ProgramMissing when `words[0]` is not on PATH, RuntimeFailure when it cannot be
    // started for another reason.
    explicit ChildProcess(const std::vector<std::string>& words);
    // Waits for the program when finish() was not called.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False once the program has stopped reading (it exited or closed its input).
    bool write(const void* data, size_t size);
    // Closes its input and waits; the exit status, or 128 + the signal that ended it.
    int finish();
    // The last lines it wrote on standard error, without the final line end.
    std::string errorText() const;

  private:
    void collectErrors(int fd);

    pid_t pid_ = -1;
    int input_ = -1;
    int status_ = -1;
    mutable std::mutex errorsLock_;
    std::string errors_;
    std::thread errorReader_;
};

// The program of a ChildProcess is not installed.
class ProgramMissing : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace zv::host

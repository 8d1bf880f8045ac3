/*
 * Starts a program with pipes on its standard input and standard error, and drains the error pipe
 * on a thread while the caller writes. Without that thread, a program with much to say would fill
 * the pipe and stall, and the caller's write with it. The thread and errorText() share the kept
 * text under one lock. finish() closes the input before it waits, since a program that reads to
 * the end of its input would otherwise not exit, and joins the thread last, so errorText() then
 * has the final text.
 */
#include "host/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "hosting/host_errors.h"

extern char** environ;

namespace zv::host {
namespace {

// Enough for the lines that explain a failure; a chatty program cannot make it grow.
constexpr size_t keptErrorText = 8192;

std::string spawnError(const std::string& program, int error) {
    return "cannot run " + program + ": " + std::strerror(error);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& words) {
    // A program that exits early must show as a failed write, not kill us.
    signal(SIGPIPE, SIG_IGN);
    int in[2];
    int err[2];
    // Close-on-exec keeps these descriptors out of the child, apart from the copies dup2 makes; a
    // child holding the write end of its own input would never see it end.
    if (pipe2(in, O_CLOEXEC) != 0) {
        throw RuntimeFailure(spawnError(words.front(), errno));
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        const int error = errno;
        close(in[0]);
        close(in[1]);
        throw RuntimeFailure(spawnError(words.front(), error));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<char*> argv;
    std::vector<std::string> copies = words;
    for (std::string& word : copies) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With our copies of the child's ends closed, its exit shows as a failed write on one pipe and
    // as end of file on the other.
    close(in[0]);
    close(err[1]);
    if (spawned != 0) {
        close(in[1]);
        close(err[0]);
        pid_ = -1;
        if (spawned == ENOENT) {
            throw ProgramMissing(words.front() + " is not installed or not on PATH");
        }
        throw RuntimeFailure(spawnError(words.front(), spawned));
    }
    input_ = in[1];
    errorReader_ = std::thread([this, fd = err[0]] { collectErrors(fd); });
}

ChildProcess::~ChildProcess() {
    finish();
}

bool ChildProcess::write(const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0 && input_ >= 0) {
        const ssize_t wrote = ::write(input_, bytes, size);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += wrote;
        size -= static_cast<size_t>(wrote);
    }
    return input_ >= 0;
}

int ChildProcess::finish() {
    // A repeated call, such as the destructor's, returns the stored status.
    if (pid_ < 0) {
        return status_;
    }
    if (input_ >= 0) {
        close(input_);
        input_ = -1;
    }
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    errorReader_.join();
    // A program killed by signal 9 gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
}

std::string ChildProcess::errorText() const {
    const std::lock_guard<std::mutex> lock(errorsLock_);
    std::string text = errors_;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

void ChildProcess::collectErrors(int fd) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        const std::lock_guard<std::mutex> lock(errorsLock_);
        errors_.append(buffer, static_cast<size_t>(got));
        // Drops the oldest bytes: 8000 kept plus 4096 new makes 12096, so the first 3904 go.
        if (errors_.size() > keptErrorText) {
            errors_.erase(0, errors_.size() - keptErrorText);
        }
    }
    close(fd);
}

}  // namespace zv::host

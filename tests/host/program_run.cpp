/*
 * Runs a child process with its output captured, and writes or reads the sound and picture files
 * that tests exchange with it. The run functions all end in the one that takes a word list, which
 * merges the environment, spawns, waits and only then reads the output back. Trouble is recorded
 * as a test failure instead of thrown, so a caller carries on with a default result.
 */
#include "program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "scratch_folder.h"

extern char** environ;

namespace zv::host {
namespace {

// A file that cannot be opened gives an empty string.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ProgramRun runZymvis(const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& environment) {
    return runProgram(ZYMVIS_PROGRAM, args, environment);
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& environment) {
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    return runProgram(words, environment);
}

// Needs at least one word, since argv[0] names the program. The words are taken by value because
// argv wants writable characters, and they must stay unchanged until the spawn.
ProgramRun runProgram(std::vector<std::string> words,
                      const std::map<std::string, std::string>& environment) {
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    std::map<std::string, std::string> variables;
    for (char** v = environ; *v != nullptr; ++v) {
        const std::string entry = *v;
        // Splits at the first equals sign, so A=b=c gives the value b=c.
        const size_t equals = entry.find('=');
        variables[entry.substr(0, equals)] =
            equals == std::string::npos ? "" : entry.substr(equals + 1);
    }
    for (const auto& [name, value] : environment) {
        variables[name] = value;
    }
    std::vector<std::string> entries;
    for (const auto& [name, value] : variables) {
        entries.push_back(name + "=" + value);
    }
    // Pointers are taken only once entries is complete: growing the vector could move the strings
    // and leave earlier pointers dangling.
    std::vector<char*> envp;
    for (std::string& entry : entries) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    // Output goes to files, so a child that prints a lot cannot stall on a full pipe while we wait
    // for it. The folder goes away on return, after both files have been read.
    const ScratchFolder capture;
    const std::filesystem::path out = capture / "stdout";
    const std::filesystem::path err = capture / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    // The error number is the return value, not errno. On failure there is no child to wait for,
    // and exitCode keeps its -1.
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ProgramRun run;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot run " << argv[0] << ": " << strerror(spawned);
        return run;
    }
    // Holds either an exit code or a signal; death by signal 11 is reported as 139.
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.maxResidentKb = usage.ru_maxrss;
    // A crash shows as an exit code no program chooses.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = contents(out);
    run.err = contents(err);
    return run;
}

std::string frame(int k) {
    // The longest int gives 21 characters with the terminator, so the name always fits.
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", k);
    return name;
}

int countFrames(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        count += entry.path().extension() == ".png";
    }
    return count;
}

void writeMonoWav(const std::filesystem::path& file, int rate,
                  const std::vector<int16_t>& samples) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
    // On failure this returns from the helper only; the calling test goes on.
    ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
    sf_write_short(sound, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(sound);
}

Picture readPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
        ADD_FAILURE() << file << ": " << image.message;
        return picture;
    }
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << file << ": " << image.message;
        png_image_free(&image);
        return picture;
    }
    picture.width = static_cast<int32_t>(image.width);
    picture.height = static_cast<int32_t>(image.height);
    // Rows are packed without padding, so three bytes make each pixel: 12, 34, 56 in hex become
    // 0x123456.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        picture.pixels.push_back(uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
    }
    return picture;
}

}  // namespace zv::host

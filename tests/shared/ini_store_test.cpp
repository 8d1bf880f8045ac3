#include "shared/ini_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ini_cases.h"
#include "scratch_folder.h"
#include "shared/library_folder.h"

#if !defined(_WIN32)
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zv::test {
namespace {

TEST(IniStore, ReadsHandEditedFilesAsThePlatformDoes) {
    expectIniReadCases(
        [](const std::string& section, const std::string& key, const std::string& file) {
            return ReadIniValue(section, key, file, "fallback");
        });
}

TEST(IniStore, WritesHandEditedFilesAsThePlatformDoes) {
    expectIniWriteCases([](const std::string& section, const std::string& key,
                           const std::string& value,
                           const std::string& file) { WriteIniValue(section, key, value, file); });
}

TEST(IniStore, ValuesReadBackAsWritten) {
    const ScratchFolder folder;
    const std::string file = folder / "Zym_vis.ini";
    for (const char* value : {"True", "-1", "16777215", "2.75", ""}) {
        WriteIniValue("visSpectrum", "Zoom", value, file);
        EXPECT_EQ(ReadIniValue("visSpectrum", "Zoom", file, "3"), value);
    }
}

TEST(IniStore, SettingsFileLiesInTheLibraryFolder) {
#if defined(_WIN32)
    const std::string expected = "C:\\plugins\\Zym_vis.ini";
    setLibraryFolder("C:\\plugins");
#else
    const std::string expected = "/opt/plugins/Zym_vis.ini";
    setLibraryFolder("/opt/plugins");
#endif
    EXPECT_EQ(settingsFile(), expected);
    setLibraryFolder("");
}

// Both plug-in libraries keep their sections in one file, and their objects may live on
// different threads: every key of every section must survive.
TEST(IniStore, ThreadsWritingDifferentSectionsLoseNothing) {
    const ScratchFolder folder;
    const std::string file = folder / "Zym_vis.ini";
    constexpr int threadCount = 4;
    constexpr int keyCount = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&file, t] {
            for (int k = 0; k < keyCount; ++k) {
                WriteIniValue("section" + std::to_string(t), "key" + std::to_string(k),
                              std::to_string(t * 100 + k), file);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < threadCount; ++t) {
        for (int k = 0; k < keyCount; ++k) {
            EXPECT_EQ(ReadIniValue("section" + std::to_string(t), "key" + std::to_string(k), file,
                                   "lost"),
                      std::to_string(t * 100 + k));
        }
    }
}

TEST(IniStore, AFolderInPlaceOfTheFileReadsAsNoFileAndTakesNoWrite) {
    const ScratchFolder folder;
    const std::string file = folder / "Zym_vis.ini";
    std::filesystem::create_directory(file);
    WriteIniValue("s", "k", "v", file);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(ReadIniValue("s", "k", file, "fallback"), "1");
}

TEST(IniStore, AWriteIntoAMissingFolderCreatesNothing) {
    const ScratchFolder folder;
    WriteIniValue("s", "k", "v", folder / "missing/Zym_vis.ini");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

#if !defined(_WIN32)

// The platform itself fails on values from 32767 characters on; the store writes them whole.
TEST(IniStore, AValueLongerThanThePlatformTakesIsWrittenWhole) {
    const ScratchFolder folder;
    const std::string file = folder / "Zym_vis.ini";
    const std::string value(40000, 'x');
    WriteIniValue("s", "k", value, file);
    EXPECT_EQ(readBytes(file), "[s]\r\nk=" + value + "\r\n");
    EXPECT_EQ(ReadIniValue("s", "k", file, "fallback"), std::string(254, 'x'));
}

// Runs the call as a user other than root on a thread of its own: root may write into any
// folder, and the file system user is the one thing about a thread that can change alone.
template <class F>
void asOrdinaryUser(F call) {
    std::thread([&] {
        if (geteuid() == 0) {
            setfsuid(65534);
        }
        call();
    }).join();
}

struct ForbiddenWrite {
    const char* what;
    mode_t folderMode;
    mode_t fileMode;
};

TEST(IniStore, AForbiddenWriteChangesNothing) {
    const ForbiddenWrite cases[] = {
        {"read-only folder", 0555, 0644},
        {"read-only file", 0777, 0444},
    };
    for (const ForbiddenWrite& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchFolder folder;
        const std::string file = folder / "Zym_vis.ini";
        const std::string before = "[s]\nk = v\n";
        writeBytes(file, before);
        chmod(file.c_str(), c.fileMode);
        chmod(folder.path().c_str(), c.folderMode);
        asOrdinaryUser([&] {
            WriteIniValue("s", "k", "w", file);
            WriteIniValue("t", "k", "w", file);
        });
        chmod(folder.path().c_str(), 0755);
        EXPECT_EQ(readBytes(file), before);
        EXPECT_EQ(ReadIniValue("s", "k", file, "fallback"), "v");
    }
}

TEST(IniStore, AnUnreadableFileReadsAsNoFile) {
    const ScratchFolder folder;
    const std::string file = folder / "Zym_vis.ini";
    writeBytes(file, "[s]\r\nk=5\r\n");
    chmod(file.c_str(), 0);
    std::string value;
    asOrdinaryUser([&] { value = ReadIniValue("s", "k", file, "fallback"); });
    EXPECT_EQ(value, "1");
}

// A settings file kept elsewhere and linked into the library's folder stays a link, and its
// target takes the save; the target of a dangling link comes into being.
TEST(IniStore, ALinkIsSavedThrough) {
    const ScratchFolder folder;
    std::filesystem::create_directory(folder.path() / "elsewhere");
    const std::string target = folder / "elsewhere/settings.ini";
    const std::string link = folder / "Zym_vis.ini";
    writeBytes(target, "[t]\r\nj=1\r\n");
    std::filesystem::create_symlink("elsewhere/settings.ini", link);
    WriteIniValue("s", "k", "v", link);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(target), "[t]\r\nj=1\r\n[s]\r\nk=v\r\n");
    EXPECT_EQ(ReadIniValue("s", "k", link, "fallback"), "v");

    const std::string dangling = folder / "dangling.ini";
    std::filesystem::create_symlink(folder / "elsewhere/new.ini", dangling);
    WriteIniValue("s", "k", "v", dangling);
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(readBytes(folder / "elsewhere/new.ini"), "[s]\r\nk=v\r\n");
}

// Opening a FIFO waits for a writer: the store never opens one.
TEST(IniStore, AFifoReadsAsNoFileAndTakesNoWrite) {
    const ScratchFolder folder;
    const std::string file = folder / "Zym_vis.ini";
    ASSERT_EQ(mkfifo(file.c_str(), 0666), 0);
    EXPECT_EQ(ReadIniValue("s", "k", file, "fallback"), "1");
    WriteIniValue("s", "k", "v", file);
    EXPECT_TRUE(std::filesystem::is_fifo(file));
}

// The lock and the new file cannot be made in a read-only folder; a file we may write is
// then rewritten in place.
TEST(IniStore, AWritableFileInAReadOnlyFolderIsSaved) {
    const ScratchFolder folder;
    const std::string file = folder / "Zym_vis.ini";
    writeBytes(file, "[t]\nj = 1\n");
    chmod(file.c_str(), 0666);
    chmod(folder.path().c_str(), 0555);
    asOrdinaryUser([&] {
        WriteIniValue("s", "k", "v", file);
        WriteIniValue("t", "j", "22", file);
    });
    chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(readBytes(file), "[t]\r\nj=22\r\n[s]\r\nk=v\r\n");
}

// A file parsed once stands for its bytes only: another process's change shows at the next
// read, even one that keeps the size and the modification time.
TEST(IniStore, AChangedFileIsReadAfresh) {
    const ScratchFolder folder;
    const std::string file = folder / "Zym_vis.ini";
    const std::string filler = "[filler]\r\n" + std::string(1 << 20, 'x') + "\r\n";
    writeBytes(file, filler + "[s]\r\nk=1\r\n");
    const auto written = std::filesystem::last_write_time(file);
    EXPECT_EQ(ReadIniValue("s", "k", file, "fallback"), "1");
    writeBytes(file, filler + "[s]\r\nk=2\r\n");
    std::filesystem::last_write_time(file, written);
    EXPECT_EQ(ReadIniValue("s", "k", file, "fallback"), "2");
    WriteIniValue("s", "j", "3", file);
    writeBytes(file, filler + "[s]\r\nk=4\r\nj=3\r\n");
    EXPECT_EQ(ReadIniValue("s", "k", file, "fallback"), "4");
    WriteIniValue("s", "j", "5", file);
    EXPECT_EQ(readBytes(file), filler + "[s]\r\nk=4\r\nj=5\r\n");
}

// Each plug-in library carries its own copy of the store, which shares no lock in memory
// with the other; two processes writing at once stand for them.
TEST(IniStore, ProcessesWritingDifferentSectionsLoseNothing) {
    const ScratchFolder folder;
    const std::string file = folder / "Zym_vis.ini";
    constexpr int keyCount = 40;
    const auto writeSection = [&](const std::string& section) {
        for (int k = 0; k < keyCount; ++k) {
            WriteIniValue(section, "key" + std::to_string(k), std::to_string(k), file);
        }
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        writeSection("visSpectrum");
        _exit(0);
    }
    writeSection("visOscillscope");
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    for (const char* section : {"visSpectrum", "visOscillscope"}) {
        for (int k = 0; k < keyCount; ++k) {
            EXPECT_EQ(ReadIniValue(section, "key" + std::to_string(k), file, "lost"),
                      std::to_string(k))
                << section;
        }
    }
}

#endif

}  // namespace
}  // namespace zv::test

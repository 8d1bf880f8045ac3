#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "ini_cases.h"
#include "scratch_folder.h"

// The tables of hand-edited files through the platform's own private-profile functions:
// what they answer here is what the portable store must answer everywhere.

namespace zv::test {
namespace {

std::string platformRead(const std::string& section, const std::string& key,
                         const std::string& file) {
    char buffer[255] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "1", buffer, sizeof buffer,
                             file.c_str());
    return buffer;
}

TEST(PrivateProfile, ReadsHandEditedFiles) {
    expectIniReadCases(platformRead);
}

TEST(PrivateProfile, WritesHandEditedFiles) {
    expectIniWriteCases([](const std::string& section, const std::string& key,
                           const std::string& value, const std::string& file) {
        WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str());
    });
}

// A file another program holds open without sharing reads as absent and takes no write.
TEST(PrivateProfile, ALockedFileReadsAsNoFileAndTakesNoWrite) {
    const ScratchFolder folder;
    const std::string file = folder / "Zym_vis.ini";
    writeBytes(file, "[s]\r\nk=5\r\n");
    const HANDLE lock = CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_EQ(platformRead("s", "k", file), "1");
    EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "6", file.c_str()));
    CloseHandle(lock);
    EXPECT_EQ(readBytes(file), "[s]\r\nk=5\r\n");
}

}  // namespace
}  // namespace zv::test

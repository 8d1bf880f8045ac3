/*
 * Checks through a table of cases how two environment values lead to the settings folder: an
 * absolute first value wins, then a non-empty home, and otherwise there is no folder.
 */
#include "hosting/host_folders.h"

#include <gtest/gtest.h>

namespace zv::host {
namespace {

TEST(DefaultSettingsFolder, FollowsTheXdgRules) {
    // A null pointer stands for an unset variable; an empty string must count the same.
    const struct {
        const char* xdgConfigHome;
        const char* home;
        std::optional<std::filesystem::path> folder;
    } cases[] = {
        {"/x/conf", "/home/u", "/x/conf/zymvis"},
        {"/x/conf", nullptr, "/x/conf/zymvis"},
        {nullptr, "/home/u", "/home/u/.config/zymvis"},
        {"", "/home/u", "/home/u/.config/zymvis"},
        {"relative/conf", "/home/u", "/home/u/.config/zymvis"},
        {nullptr, "", std::nullopt},
        {nullptr, nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(defaultSettingsFolder(c.xdgConfigHome, c.home), c.folder)
            << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)") << ", "
            << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace zv::host

/*
 * Tests chooseSettingsLocation, which picks the folder for settings from the current folder, the
 * home folder and an XDG config value. Each test gets a fresh temporary root holding a home folder
 * with a work subfolder, and checks the returned directory, the perUser flag and the problem text.
 */
#include "shell/settings_location.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class SettingsLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/kasmon-location-XXXXXX";
        root = mkdtemp(pattern);
        home = root + "/home";
        fs::create_directories(home + "/work");
    }
    void TearDown() override {
        // Undoes the 0500 mode that one test puts on .config; where .config does not exist, chmod
        // just fails and nothing changes.
        chmod((home + "/.config").c_str(), 0700);
        fs::remove_all(root);
    }
    std::string root, home;
};

TEST_F(SettingsLocationTest, AWritableFolderOtherThanHomeKeepsTheSettingsThere) {
    const auto l = kasmon::chooseSettingsLocation(home + "/work", home, "");
    EXPECT_EQ(l.directory, home + "/work");
    EXPECT_FALSE(l.perUser);
    EXPECT_TRUE(l.problem.empty());
}

TEST_F(SettingsLocationTest, TheHomeFolderItselfGoesToThePerUserFolder) {
    // The three spellings are plain, with a trailing slash, and through "work/..", and the test
    // expects each of them to be taken as home.
    for (const std::string& cwd : {home, home + "/", home + "/work/.."}) {
        const auto l = kasmon::chooseSettingsLocation(cwd, home, "");
        EXPECT_EQ(l.directory, home + "/.config/kasmon") << cwd;
        EXPECT_TRUE(l.perUser);
        // The per-user folder is created as well as named.
        EXPECT_TRUE(fs::is_directory(l.directory));
        EXPECT_TRUE(l.problem.empty());
    }
}

TEST_F(SettingsLocationTest, XdgConfigHomeIsUsedWhenAbsoluteAndIgnoredWhenRelative) {
    // The trailing slash on the XDG value does not double up: root + "/xdg/" yields
    // root/xdg/kasmon.
    const auto absolute = kasmon::chooseSettingsLocation(home, home, root + "/xdg/");
    EXPECT_EQ(absolute.directory, root + "/xdg/kasmon");
    EXPECT_TRUE(fs::is_directory(absolute.directory));
    const auto relative = kasmon::chooseSettingsLocation(home, home, "xdg");
    EXPECT_EQ(relative.directory, home + "/.config/kasmon");
}

TEST_F(SettingsLocationTest, AFolderThatCannotBeWrittenIsNamedNotSilentlyUsed) {
    // Root ignores permission bits, so an unwritable folder cannot be set up.
    if (geteuid() == 0) GTEST_SKIP() << "root writes every folder";
    fs::create_directories(home + "/.config");
    chmod((home + "/.config").c_str(), 0500);
    // "/" is not home and an ordinary user cannot write it, so the per-user folder is tried; with
    // .config at 0500 it cannot be made, and the problem names that path.
    const auto l = kasmon::chooseSettingsLocation("/", home, "");
    EXPECT_TRUE(l.perUser);
    EXPECT_NE(l.problem.find(home + "/.config/kasmon"), std::string::npos) << l.problem;
}

TEST_F(SettingsLocationTest, AMissingFolderAsTheCurrentOneGoesToThePerUserFolder) {
    const auto l = kasmon::chooseSettingsLocation(root + "/gone", home, "");
    EXPECT_EQ(l.directory, home + "/.config/kasmon");
}

TEST_F(SettingsLocationTest, WithoutHomeTheUnwritableCurrentFolderIsReportedAsAProblem) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes every folder";
    // With an empty home there is no per-user fallback, so the current folder is kept and the
    // problem is reported.
    const auto l = kasmon::chooseSettingsLocation("/", "", "");
    EXPECT_EQ(l.directory, "/");
    EXPECT_FALSE(l.problem.empty());
}

}  // namespace

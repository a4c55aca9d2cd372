// The fetch areas of the updater and the update command: a run's area is
// private and goes with it; one a killed run left behind is removed by the
// next run, one another run still holds is not.
#include "platform/net/fetch_area.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/net/testing/scoped_tmpdir.h"

namespace platform {
namespace {

class FetchAreas : public ::testing::Test {
protected:
    void SetUp() override
    {
        base_ = std::filesystem::temp_directory_path().string() + "/qv-fetch-area-XXXXXX";
        ASSERT_NE(mkdtemp(base_.data()), nullptr);
        tmpdir_.set(base_);
    }
    void TearDown() override
    {
        tmpdir_.restore();
        std::error_code ec;
        std::filesystem::remove_all(base_, ec);
    }
    size_t areas() const
    {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(base_)) ++n;
        return n;
    }
    std::string base_;
    http_test::ScopedTmpdir tmpdir_;
};

TEST_F(FetchAreas, AnAreaIsPrivateAndGoesWithItsRun)
{
    std::string folder;
    {
        FetchArea area;
        ASSERT_TRUE(area.make("Quorvel-UP-"));
        folder = area.folder();
        EXPECT_EQ(folder.rfind(base_ + "/Quorvel-UP-", 0), 0u) << folder;
        EXPECT_EQ(folder.back(), '/');
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        std::ofstream(folder + "scratch") << "fetched";
        // Held by this run: another run's sweep leaves it.
        EXPECT_EQ(FetchArea::sweep("Quorvel-UP-"), 0);
        EXPECT_TRUE(std::filesystem::exists(folder + "scratch"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_FALSE(FetchArea().make("a/b"));
}

TEST_F(FetchAreas, TheNextRunRemovesWhatAKilledRunLeft)
{
    // A run that is killed while it fetches: its area stays behind.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* area = new FetchArea;
        if (!area->make("Quorvel-UP-")) _exit(1);
        std::ofstream(area->folder() + "FTPUP_TEMPORALLY") << std::string(4096, 'x');
        _exit(0);  // no destructor runs, as for a killed process
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(areas(), 1u);
    // Other names, and an area of another prefix, are not touched.
    std::filesystem::create_directories(base_ + "/quorvel-update-abcdef");
    std::filesystem::create_directories(base_ + "/Quorvel-UP-short");
    FetchArea next;
    ASSERT_TRUE(next.make("Quorvel-UP-"));
    EXPECT_EQ(areas(), 3u);  // the new area and the two others
    EXPECT_TRUE(std::filesystem::exists(base_ + "/quorvel-update-abcdef"));
    EXPECT_TRUE(std::filesystem::exists(base_ + "/Quorvel-UP-short"));
}

}  // namespace
}  // namespace platform

// From a build to an installation, as a user does it: scripts/make-medium
// lays the build's program folder out as the release folder, and the real
// setup_Quorvel --target installs it into a fresh home (the programs of the
// folder stand in for the real ones; the wizard is the one built).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string medium_test_read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(MediumInstall, MakeMediumThenSetupWithTarget)
{
    const std::string wizard = std::string(QV_BINARY_DIR) + "/bin/setup_Quorvel";
    if (::access(wizard.c_str(), X_OK) != 0) GTEST_SKIP() << "setup_Quorvel is not built";
    std::string top = std::filesystem::temp_directory_path().string() + "/qv-medium-XXXXXX";
    ASSERT_NE(mkdtemp(top.data()), nullptr);
    // A build folder whose program folder holds stand-ins and the wizard.
    const std::string bin = top + "/build/bin/";
    std::filesystem::create_directories(bin + "STD_SYS");
    std::ofstream(bin + "quorvel") << "#!/bin/sh\nexit 0\n";
    std::ofstream(bin + "Quorvel-UP") << "#!/bin/sh\nexit 0\n";
    ::chmod((bin + "quorvel").c_str(), 0755);
    ::chmod((bin + "Quorvel-UP").c_str(), 0755);
    std::ofstream(bin + "VERSION") << "0.1.0.2348\n";
    std::ofstream(bin + "STD_SYS/TOV.INI") << "[x]\r\n";
    // The developers' programs of a build with tests and benchmarks.
    for (const char* developers : {"qv_main_test_pch", "qv_bench", "qv_gyzcad_client"})
        std::ofstream(bin + developers) << "developers only";
    std::filesystem::copy_file(wizard, bin + "setup_Quorvel");

    const std::string script = std::string(QV_SOURCE_DIR) + "/scripts/make-medium";
    // Without the manual the release folder is not made.
    EXPECT_NE(std::system(("'" + script + "' '" + top + "/medium' '" + top + "/build' > /dev/null 2>&1").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(top + "/medium"));
    std::ofstream(bin + "QuorvelManual.pdf") << "%PDF-1.4\n";
    ASSERT_EQ(std::system(("'" + script + "' '" + top + "/medium' '" + top + "/build' > /dev/null").c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(top + "/medium.tar.gz"));
    EXPECT_TRUE(std::filesystem::exists(top + "/medium/setup_Quorvel"));
    EXPECT_TRUE(std::filesystem::exists(top + "/medium/Quorvel-CAD/STD_SYS/TOV.INI"));
    EXPECT_TRUE(std::filesystem::exists(top + "/medium/Quorvel-CAD/QuorvelManual.pdf"));
    EXPECT_FALSE(std::filesystem::exists(top + "/medium/Quorvel-CAD/setup_Quorvel"));
    for (const char* developers : {"qv_main_test_pch", "qv_bench", "qv_gyzcad_client"})
        EXPECT_FALSE(std::filesystem::exists(top + "/medium/Quorvel-CAD/" + std::string(developers))) << developers;

    const std::string home = top + "/home";
    std::filesystem::create_directories(home);
    const std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME='" + home +
                            "' XDG_CONFIG_HOME='" + home + "/.config' XDG_DATA_HOME='" + home + "/.local/share' ";
    ASSERT_EQ(std::system((env + "'" + top + "/medium/setup_Quorvel' --target '~/apps/Quorvel-CAD' > /dev/null 2>&1").c_str()), 0);
    const std::string target = home + "/apps/Quorvel-CAD/";
    EXPECT_EQ(medium_test_read(target + "STD_SYS/TOV.INI"), "[x]\r\n");
    EXPECT_EQ(medium_test_read(target + "QuorvelManual.pdf"), "%PDF-1.4\n");
    struct stat st {};
    ASSERT_EQ(::stat((target + "quorvel").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_NE(medium_test_read(home + "/.local/share/applications/quorvel.desktop").find(target + "quorvel"),
              std::string::npos);
    // The icon the wizard drew is a PNG.
    EXPECT_EQ(medium_test_read(home + "/.local/share/icons/hicolor/48x48/apps/quorvel.png").substr(1, 3), "PNG");
    EXPECT_NE(medium_test_read(home + "/.config/quorvel/setup/TOV_V3.INI").find("SETUP_PATH=" + target),
              std::string::npos);
    // A target that cannot be made: the message, and a failure status.
    EXPECT_NE(std::system((env + "'" + top + "/medium/setup_Quorvel' --target /proc/none/x > /dev/null 2>&1").c_str()), 0);
    std::error_code ec;
    std::filesystem::remove_all(top, ec);
}

}  // namespace

/*
 * Checks how the settings services choose between the running command's file, a named file and the
 * open cache, and how they behave without a host state. The fixture sets up a host state whose
 * command and settings file are known, so calls with null arguments have a predictable target.
 * Tests then compare results with the bytes on disk. Two date tests at the end use the host state
 * functions but not the fixture.
 */
#include "main/host/settings/settings_services.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "main/host/state/host_date.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"
#include "main/host/settings/settings_cache.h"
#include "main/host/table/xval_fields.h"
#include "platform/system/test_support.h"
#include "platform/files/win_paths.h"

namespace {

// A host state with a running command "CMD" whose settings file is given.
class Services : public ::testing::Test {
protected:
    platform::test::ScratchFolder folder;
    std::string own = folder / "PLUG.INI";
    std::string other = folder / "OTHER.INI";

    // The state is allocated first because the later lines write into the structure host_xval
    // returns.
    void SetUp() override
    {
        host_allocate_state();
        host_xval()->alloc_tracking_on = 1;
        use_settings_file(own);
        xval_set_text(host_xval()->command_name, "CMD");
    }
    void TearDown() override
    {
        // The cache can be open without a host state, so it is closed on its own. Left open, it
        // would answer the next test's calls without a file.
        if (host_ini_cache_is_open()) host_ini_cache_close("");
        host_release_state();
    }
    void use_settings_file(const std::string& posix)
    {
        // ini_path holds a stored path, which the services resolve before they touch the disk.
        xval_set_text(host_xval()->ini_path, platform::to_stored_path(posix));
    }
    static std::string stored(const std::string& posix) { return platform::to_stored_path(posix); }
    // Leaving out file and section passes null for both and so tests the implied file and section.
    std::string read(const char* key, const char* file = nullptr, const char* section = nullptr)
    {
        char buffer[256];
        return host_ini_read_string(key, buffer, sizeof buffer, file, section, "dflt");
    }
};

TEST_F(Services, DefaultsAreTheCommandsFileAndSection)
{
    EXPECT_EQ(host_ini_write_string("k", "v", nullptr, nullptr), 1);
    // The profile functions write no empty line before the first header, unlike a rewrite by the
    // cache.
    EXPECT_EQ(platform::test::read_text(own), "[CMD]\r\nk=v\r\n");
    EXPECT_EQ(read("k"), "v");
    EXPECT_EQ(read("missing"), "dflt");
}

TEST_F(Services, NumbersGetABlankInTheSignPlace)
{
    EXPECT_EQ(host_ini_write_double("n", 0.1, nullptr, "N"), 1);
    EXPECT_EQ(host_ini_write_double("m", -2.5, nullptr, "N"), 1);
    std::string text = platform::test::read_text(own);
    // The blank stands where -2.5 has its minus sign. Reading skips it, so 0.1 comes back
    // unchanged.
    EXPECT_NE(text.find("n= 0.1\r\n"), std::string::npos);
    EXPECT_NE(text.find("m=-2.5\r\n"), std::string::npos);
    EXPECT_DOUBLE_EQ(host_ini_read_double("n", nullptr, "N", 9), 0.1);
    EXPECT_DOUBLE_EQ(host_ini_read_double("x", nullptr, "N", 9), 9.0);
}

TEST_F(Services, ASettingsFileThatIsNoIniFileIsNeverWritten)
{
    std::string program = folder / "PLUG.so";
    platform::test::write_text(program, "binary");
    use_settings_file(program);
    // The last four bytes of the path are "G.so", not ".INI", so the service returns 0 before it
    // opens anything.
    EXPECT_EQ(host_ini_write_string("k", "v", nullptr, nullptr), 0);
    EXPECT_EQ(host_ini_write_double("k", 1, nullptr, nullptr), 0);
    EXPECT_EQ(platform::test::read_text(program), "binary");
    // With the file named, the service writes it.
    EXPECT_EQ(host_ini_write_string("k", "v", stored(other).c_str(), "S"), 1);
}

TEST_F(Services, TheOpenCacheServesCallsWithoutAFileOrWithItsFile)
{
    // Both files have the same section and key, so the value alone shows which one answered.
    platform::test::write_text(other, "[S]\r\nk=cached\r\n");
    platform::test::write_text(own, "[S]\r\nk=own\r\n");
    ASSERT_EQ(host_ini_cache_open(stored(other).c_str()), 1);
    EXPECT_EQ(read("k", nullptr, "S"), "cached");  // the command's own file is not read
    std::string upper = stored(other);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(read("k", upper.c_str(), "S"), "cached");  // names compare ignoring case
    // Naming another file goes past the cache even while it is open.
    EXPECT_EQ(read("k", stored(own).c_str(), "S"), "own");
    EXPECT_EQ(host_ini_write_double("n", 0.1, nullptr, "S"), 1);  // into the cache
    // The write changed only the memory; the file follows when the cache is closed. The blank in
    // "n= 0.1" shows that the service made the text, not the cache's own number writer.
    EXPECT_EQ(platform::test::read_text(other), "[S]\r\nk=cached\r\n");
    EXPECT_EQ(host_ini_cache_close(nullptr), 1);
    EXPECT_NE(platform::test::read_text(other).find("n= 0.1\r\n"), std::string::npos);
}

TEST_F(Services, AllocatingReadReplacesTheOldString)
{
    platform::test::write_text(own, "[CMD]\r\nname=abc\r\n");
    char* s = host_ini_read_string_alloc(nullptr, "name", nullptr, nullptr, "");
    EXPECT_STREQ(s, "abc");
    // Passing s as the old string hands it over to be replaced, so only the last pointer is freed
    // below. The key is missing, so the default is what gets stored.
    s = host_ini_read_string_alloc(s, "none", nullptr, nullptr, "xyz");
    EXPECT_STREQ(s, "xyz");
    host_string_free(s);
}

TEST_F(Services, EmptySectionListsTheSections)
{
    platform::test::write_text(own, "[A]\r\na=1\r\n[B]\r\nb=2\r\n");
    char buffer[64];
    // The filler makes sure that the zero bytes checked below were written by the call.
    std::memset(buffer, 'x', sizeof buffer);
    host_ini_read_string("ignored", buffer, sizeof buffer, nullptr, "", nullptr);
    // The lengths are given because a comparison as C strings would stop at the first zero and
    // miss the end of the list.
    EXPECT_EQ(std::string(buffer, 5), std::string("A\0B\0\0", 5));
    int n = host_get_profile_string("A", nullptr, "", buffer, sizeof buffer, stored(own).c_str());
    // The count covers "a" and its own zero, but not the zero that ends the list.
    EXPECT_EQ(n, 2);
    EXPECT_EQ(std::string(buffer, 3), std::string("a\0\0", 3));
    // A list that does not fit ends with two zero bytes.
    EXPECT_EQ(host_get_profile_string(nullptr, nullptr, "", buffer, 3, stored(own).c_str()), 1);
    EXPECT_EQ(std::string(buffer, 3), std::string("A\0\0", 3));
}

TEST(ServicesWithoutHostState, ReadGivesTheDefault)
{
    // With no state there is neither an ini_path nor a command name to fall back on. The cache has
    // to be closed as well, or it would serve these calls.
    host_release_state();
    char buffer[16];
    EXPECT_STREQ(host_ini_read_string("k", buffer, sizeof buffer, nullptr, "S", "d"), "d");
    EXPECT_EQ(host_ini_write_string("k", "v", nullptr, "S"), 0);
}

TEST(HostDate, MonthsCarryAndTheDayStays)
{
    // The day is carried over without fitting it to the month, so the result can be a date no
    // calendar has, such as 31 February.
    EXPECT_EQ(host_date_plus_months(2013, 1, 31, 1), 20130231);
    EXPECT_EQ(host_date_plus_months(2013, 1, 15, -1), 20121215);
    EXPECT_EQ(host_date_plus_months(2013, 12, 1, 13), 20150101);
    // March less 14 months is month -11 of 2013, which counts back over two year ends to January
    // 2012.
    EXPECT_EQ(host_date_plus_months(2013, 3, 1, -14), 20120101);
}

TEST(HostDate, TodayIsStoredInTheHostState)
{
    host_allocate_state();
    int today = host_today_yyyymmdd(0);
    const Xval* x = host_xval();
    EXPECT_EQ(x->today[3], today);
    // The first three entries are year, month and day: for 5 March 2013 the sum is 20130000 + 300
    // + 5 = 20130305, the form kept in the fourth.
    EXPECT_EQ(x->today[0] * 10000 + x->today[1] * 100 + x->today[2], today);
    EXPECT_GE(x->today[1], 1);
    EXPECT_LE(x->today[1], 12);
    host_release_state();
}

}  // namespace

// The user information and the school mode: the roster chain and its
// lookups, attendance logs written byte for byte and never outside their
// folder, the login panel with its roster, the normal panel and its file,
// the link line, J199 and the exit command's logout.
#include "main/classroom/users/user_session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "main/commands/commands_test_support.h"
#include "main/host/runner/command_runner.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_paths.h"
#include "main/classroom/link/block_fetch.h"
#include "main/classroom/users/attendance_log.h"
#include "main/classroom/users/classroom_files.h"
#include "main/classroom/users/user_info_file.h"
#include "main/shell/panels/panel_controls.h"
#include "platform/files/ini_file.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"

namespace {

std::string users_cp(const char* utf8) { return platform::utf8_to_cp932(utf8); }

// A folder's entries with their contents (links as "-> target").
std::set<std::string> users_listing(const std::string& folder)
{
    std::set<std::string> out;
    DIR* d = opendir(folder.c_str());
    if (d == nullptr) return out;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        char target[512];
        const ssize_t n = readlink((folder + name).c_str(), target, sizeof target - 1);
        out.insert(name + (n >= 0 ? " -> " + std::string(target, static_cast<size_t>(n))
                                  : " = " + platform::test::read_text(folder + name)));
    }
    closedir(d);
    return out;
}

TEST(ClassroomFiles, RosterLines)
{
    const std::string roster = "1001,Heading,x,y,z\r\n1002 two three four five\r\n"
                               "1001, " + users_cp("山田 太郎") + " ,School,Course,\"A\tB\"\r\n"
                               "1002,\"Sato, Jiro\",S2,C2,K2\r\n";
    RosterEntry e;
    EXPECT_EQ(roster_find(roster, 1002, e), 1);
    EXPECT_EQ(e.name, "Sato, Jiro");
    EXPECT_EQ(e.school, "S2");
    EXPECT_EQ(e.klass, "K2");
    EXPECT_EQ(roster_find(roster, 1001, e), 1);  // the line after the headings
    EXPECT_EQ(e.name, users_cp("山田"));           // a blank splits fields
    EXPECT_EQ(roster_find(roster, 7, e), 0);
    // Only the headings hold these students: never found.
    EXPECT_EQ(roster_find("1005,a,b,c,d\n1006,a,b,c,d\n", 1005, e), 0);
    EXPECT_EQ(roster_find(std::string("\0\xff\x01,\n\n\0\0", 8), 0, e), 0);
}

TEST(ClassroomFiles, NamesBecomeOneFileNamePart)
{
    const std::pair<const char*, const char*> cases[] = {
        {"../x", "___x"}, {"a/b", "a_b"}, {"a\\b", "a_b"}, {".", "_"}, {"..", "__"},
        {"a\tb", "a_b"},  {".hidden", "_hidden"}, {"", "_"}, {"山田", "山田"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(classroom_file_name_part(in), out) << in;
    EXPECT_EQ(classroom_log_field("1-A\r\n\tX"), "1-AX");
    // "ソ" ends in the byte of "\": the name is cleaned as text, not bytes.
    EXPECT_EQ(attendance_log_name(5, users_cp("ソ")), "5_ソ.txt");
}

class AttendanceLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        p2 = folder.path() + "logs/";
        platform::test::make_dir(p2);
        outside = folder.path();
    }
    AttendanceClock at(const char* time, long seconds)
    {
        return AttendanceClock{"2026/12/20", time, seconds};
    }
    platform::test::ScratchFolder folder;
    std::string p2, outside;
    long login = 0;
};

TEST_F(AttendanceLog, NewestLineFirstBytesExact)
{
    AttendanceEntry who{1001, users_cp("山田"), users_cp("1年A組")};
    ASSERT_EQ(attendance_log_write_in(p2, who, 0, at("09:00:00", 9 * 3600), 0, login), 1);
    EXPECT_EQ(login, 9 * 3600);
    ASSERT_EQ(attendance_log_write_in(p2, who, 1, at("10:00:05", 10 * 3600 + 5), 17, login), 1);
    ASSERT_EQ(attendance_log_write_in(p2, who, 0, at("23:59:00", 23 * 3600 + 59 * 60), 0, login), 1);
    // Across midnight: 120 seconds, not a negative number.
    ASSERT_EQ(attendance_log_write_in(p2, who, 1, at("00:01:00", 60), 3, login), 1);
    const std::string k = users_cp("1年A組");
    EXPECT_EQ(platform::test::read_text(p2 + "1001_山田.txt"),
              "out\t2026/12/20\t00:01:00\t" + k + "\t3\t120\r\n" + "in\t2026/12/20\t23:59:00\t" + k + "\r\n" +
                  "out\t2026/12/20\t10:00:05\t" + k + "\t17\t3605\r\n" + "in\t2026/12/20\t09:00:00\t" + k + "\r\n");
    EXPECT_EQ(users_listing(p2).size(), 1u);  // no ".2" or ".3" left
}

TEST_F(AttendanceLog, NamesAndClassesStayInsideTheFolder)
{
    platform::test::write_text(outside + "x.txt", "keep");
    const auto before = users_listing(outside);
    for (const char* name : {"../x", "a/b", "a\\b", ".", "t\tab", "../../etc/passwd"}) {
        AttendanceEntry who{7, name, "1-A\r\nout\tforged"};
        EXPECT_EQ(attendance_log_write_in(p2, who, 0, at("08:00:00", 8 * 3600), 0, login), 1) << name;
    }
    EXPECT_EQ(users_listing(outside), before);
    const auto logs = users_listing(p2);
    EXPECT_EQ(logs.size(), 5u);  // "../x" and "../../etc/passwd" differ; "a/b" and "a\b" share a name
    for (const std::string& entry : logs) {
        EXPECT_EQ(entry.rfind("7_", 0), 0u) << entry;
        // Whole lines only (the class's line end is gone): "in", date, time, class.
        const size_t eq = entry.find(" = ");
        ASSERT_NE(eq, std::string::npos) << entry;
        const std::string content = entry.substr(eq + 3);
        for (size_t at = 0; at < content.size();) {
            const size_t end = content.find("\r\n", at);
            ASSERT_NE(end, std::string::npos) << entry;
            const std::string line = content.substr(at, end - at);
            EXPECT_EQ(line, "in\t2026/12/20\t08:00:00\t1-Aoutforged") << entry;
            at = end + 2;
        }
    }
}

TEST_F(AttendanceLog, LinksAreNeverFollowed)
{
    const std::string target = outside + "target.txt";
    platform::test::write_text(target, "precious");
    AttendanceEntry who{9, "bob", "K"};
    for (const char* planted : {"9_bob.txt.2", "9_bob.txt.3"}) {
        ASSERT_EQ(symlink(target.c_str(), (p2 + planted).c_str()), 0);
        EXPECT_EQ(attendance_log_write_in(p2, who, 0, at("08:00:00", 1), 0, login), 1) << planted;
        EXPECT_EQ(platform::test::read_text(target), "precious") << planted;
        struct stat st;
        EXPECT_NE(lstat((p2 + planted).c_str(), &st), 0) << planted;  // the link is gone, not its target
    }
    // The log itself a link: nothing is written, the target untouched.
    ::unlink((p2 + "9_bob.txt").c_str());
    ASSERT_EQ(symlink(target.c_str(), (p2 + "9_bob.txt").c_str()), 0);
    EXPECT_EQ(attendance_log_write_in(p2, who, 0, at("08:00:00", 1), 0, login), 0);
    EXPECT_EQ(platform::test::read_text(target), "precious");
    // A folder that is not there: nothing.
    EXPECT_EQ(attendance_log_write_in(outside + "none/", who, 0, at("08:00:00", 1), 0, login), 0);
}

// A classroom installation: the marker, the prefix chain and the roster
// in the session's temporary install.
class SchoolMode : public commands_test::CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        users_install();
        program = host_program_folder();
        p1 = folder.path() + "entrance/";
        p2 = folder.path() + "logs/";
        platform::test::make_dir(p1);
        platform::test::make_dir(p2);
        platform::test::write_text(program + "STD_SYS/V3_MEIBO_ENTRANCE.TXT",
                                   " " + platform::to_stored_path(p1) + " \r\nignored\r\n");
        platform::test::write_text(p1 + "V3_MEIBO_PATH.TXT", platform::to_stored_path(p2) + "\r\n");
        platform::test::write_text(p2 + "V3_MEIBO.TXT", "number,name,school,course,class\r\n-\r\n"
                                                        "1001," + users_cp("山田") + ",North,Design,1-A\r\n");
        x->student_number = 0;
        host_command_run_count() = 0;
    }
    void TearDown() override
    {
        ::unlink((program + "STD_SYS/" + marker).c_str());
        CommandTest::TearDown();
    }
    void classroom() { platform::test::write_text(program + "STD_SYS/" + marker, ""); }
    // A cell of the login panel (7 rows of 24 columns).
    void click(double column, int row)
    {
        const auto p = commands_test::panel_cell(7, column, row, 0, 0, 24);
        s.click(p.x, p.y);
    }
    void click_outside() { s.click(s.view().width() - 3, s.view().height() - 3); }
    // The start-up panel, opened at the origin as the clicks expect.
    void fresh_panel()
    {
        s.input().settle();
        x->cursor_x = x->cursor_y = 0;
        user_info_fresh_panel();
    }
    std::string log(const char* name) { return platform::test::read_text(p2 + name); }
    platform::test::ScratchFolder folder;
    std::string program, p1, p2;
    std::string marker = "教室.TXT";
};

TEST_F(SchoolMode, TheMarkerAndTheRosterChain)
{
    EXPECT_EQ(is_classroom_mode(), 0);
    classroom();
    EXPECT_EQ(is_classroom_mode(), 1);
    std::string found;
    ASSERT_TRUE(classroom_log_folder(program, found));
    EXPECT_EQ(found, p2);
    RosterEntry e;
    EXPECT_EQ(roster_lookup(1001, e), 1);
    EXPECT_EQ(e.school, "North");
    EXPECT_EQ(e.klass, "1-A");
    // A P2 that names a file, not a folder: no roster.
    platform::test::write_text(p1 + "V3_MEIBO_PATH.TXT", platform::to_stored_path(p2 + "V3_MEIBO.TXT") + "\r\n");
    EXPECT_FALSE(classroom_log_folder(program, found));
    EXPECT_EQ(roster_lookup(1001, e), 0);
    // An endless prefix file (a device) and a missing one: no roster.
    ::unlink((p1 + "V3_MEIBO_PATH.TXT").c_str());
    ASSERT_EQ(symlink("/dev/zero", (p1 + "V3_MEIBO_PATH.TXT").c_str()), 0);
    EXPECT_FALSE(classroom_log_folder(program, found));
    ::unlink((p1 + "V3_MEIBO_PATH.TXT").c_str());
    EXPECT_FALSE(classroom_log_folder(program, found));
    // Without a log folder the login still goes on; the log says it failed.
    x->student_number = 5;
    EXPECT_EQ(attendance_log_write(0), 0);
}

TEST_F(SchoolMode, LoginFromTheRosterAndLogoutByJ199AndExit)
{
    classroom();
    // The number typed: the roster fills the four fields, which keep the
    // roster's values (an edit is put back); OK logs in.
    boxes.queue("1001");
    click(10, 1);
    boxes.queue("Mallory");
    click(10, 2);
    click(20, 0);
    fresh_panel();
    EXPECT_EQ(x->panel_active, 0);
    EXPECT_STREQ(x->user_info[0], users_cp("山田").c_str());
    EXPECT_STREQ(x->user_info[2], "North");
    EXPECT_STREQ(x->user_info[1], "Design");
    EXPECT_STREQ(x->user_info2[1], "1-A");
    EXPECT_EQ(x->student_number, 1001);
    const std::string first = log("1001_山田.txt");
    EXPECT_EQ(first.rfind("in\t", 0), 0u) << first;
    EXPECT_NE(first.find("\t1-A\r\n"), std::string::npos) << first;
    platform::IniFile ini;
    ASSERT_TRUE(ini.load(user_info_file_path()));
    ASSERT_NE(ini.find("PROTECT", "TOV_USER_NUMBER"), nullptr);
    EXPECT_EQ(*ini.find("PROTECT", "TOV_USER_NUMBER"), "1001");
    // J199: the logout line, then the panel again (left by OK, the fields
    // from the roster as the number stayed).
    host_command_run_count() = 4;
    click(20, 0);
    run(199);
    const std::string second = log("1001_山田.txt");
    ASSERT_GT(second.size(), first.size());
    EXPECT_EQ(second.rfind("in\t", 0), 0u) << second;
    EXPECT_NE(second.find("out\t"), std::string::npos) << second;
    EXPECT_NE(second.find("\t1-A\t4\t"), std::string::npos) << second;
    // The exit command writes the logout line.
    host_command_run_count() = 2;
    run(40);
    EXPECT_TRUE(host_exit_requested());
    const std::string third = log("1001_山田.txt");
    EXPECT_EQ(third.rfind("out\t", 0), 0u) << third;
    EXPECT_NE(third.find("\t1-A\t2\t"), std::string::npos) << third;
}

TEST_F(SchoolMode, UnknownNumbersAndCancel)
{
    classroom();
    // A number missing from the readable roster: OK refused with the
    // warning sound, whatever name is typed; then "ｷｬﾝｾﾙ" ends the program.
    boxes.queue("4242");
    click(10, 1);
    boxes.queue("Mallory");
    click(10, 2);
    click(20, 0);
    click_outside();
    click(20, 1);
    fresh_panel();
    EXPECT_GE(commands_test::sounds().warnings, 2);
    EXPECT_TRUE(host_exit_requested());
    EXPECT_EQ(users_listing(p2).size(), 1u);  // only the roster
    // Without a roster file the typed name of two bytes logs in.
    ::unlink((p2 + "V3_MEIBO.TXT").c_str());
    host_clear_exit_request();
    boxes.queue("4242");
    click(10, 1);
    boxes.queue("ab");
    click(10, 2);
    click(20, 0);
    fresh_panel();
    EXPECT_FALSE(host_exit_requested());
    EXPECT_EQ(log("4242_ab.txt").rfind("in\t", 0), 0u);
}

TEST_F(SchoolMode, NormalPanelKeepsTheDetailsForTheOwner)
{
    EXPECT_EQ(user_info_link_line(), users_cp("通信機能 ＯＦＦ"));
    for (int d = 0; d < USER_DETAIL_COUNT; ++d) *user_detail_field(x, d) = nullptr;
    // 14 rows of 40 columns; the name field is row 3.
    auto cell = [&](double column, int row) {
        const auto p = commands_test::panel_cell(14, column, row, 0, 0, 40);
        s.click(p.x, p.y);
    };
    click_outside();  // no name: the warning sound, the panel stays
    boxes.queue("a");
    cell(20, 3);
    click_outside();  // one byte: the same
    boxes.queue("Hanako");
    cell(20, 3);
    boxes.queue("03-1234");
    cell(20, 9);      // telephone
    click_outside();
    run(199);
    EXPECT_EQ(commands_test::sounds().warnings, 2);
    EXPECT_EQ(x->panel_active, 0);
    const std::string path = user_info_file_path();
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    *user_detail_field(x, USER_NAME) = nullptr;
    user_info_read(x, path);
    EXPECT_STREQ(x->user_info[0], "Hanako");
    EXPECT_STREQ(x->user_info[4], "03-1234");
    // Values of any length are kept to 255 bytes.
    platform::ini_write_string(path, "PROTECT", "TOV_USER_NAME", std::string(5000, 'n').c_str());
    user_info_read(x, path);
    EXPECT_EQ(std::strlen(x->user_info[0]), 255u);
    // The link line while the link runs.
    x->winsock_use = 1;
    LanSettings settings;
    settings.own_address = settings.bind_address = "127.0.0.2";
    settings.port_first = 20000;
    settings.port_last = 60000;
    LanLinkHooks hooks;
    ASSERT_EQ(lan_program_start_with(settings, &hooks), 0);
    for (int i = 0; i < 200 && lan_program_link()->status() != LanLinkStatus::kRunning; ++i) usleep(10000);
    EXPECT_EQ(platform::cp932_to_utf8(user_info_link_line()),
              "IP:127.0.0.2 Port:" + std::to_string(lan_program_link()->own_port()) + " 使用中");
    lan_program_stop();
    EXPECT_EQ(platform::cp932_to_utf8(user_info_link_line()), "IP: Port:0 エラー");
    x->winsock_use = 0;
}

}  // namespace

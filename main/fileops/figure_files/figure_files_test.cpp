// J119 in scripted sessions: figures copied to files by number and pasted
// back with scale adjustment, new groups and the refusals, compared by
// drawing dumps and by what the files hold.
#include "main/fileops/figure_files/figure_files.h"

#include <algorithm>
#include <array>

#include "main/drawlib/primitives/primitive_words.h"
#include "main/fileops/open_save/open_save_test_support.h"
#include "main/host/settings/settings_services.h"
#include "main/host/table/xval_fields.h"

namespace files_test {
namespace {

// Sets up a drawing of unit 0.01 with clicks taken as they are and selection by area, so that
// scripted coordinates appear unchanged in the expected lines.
class FigureFiles : public FilesSession {
protected:
    void SetUp() override
    {
        FilesSession::SetUp();
        x->snap_mode = 3;  // points as clicked
        x->TAGMD = 1;      // selection by area
        x->TAGCH = 0;
        x->TAG_L = x->TAG_C = x->TAG_S = x->TAG_O = 0;
        z->plot_scale = 0.01;
        // Dropping the last letter of the stored path of "x" leaves the folder with its closing
        // separator, which the file names are joined to directly.
        folder = stored("x");
        folder.pop_back();
    }
    void settings_for(FigureFileSettings& s)
    {
        s.set_path(folder);
        s.set_name("fig");
        s.ext_type = 1;
        // With the switches at 0 pasted figures keep the attributes of their file, so they can be
        // compared with lines_dump.
        s.layer_switch = s.group_switch = s.colour_switch = s.style_switch = 0;
    }
    // Writes a drawing of the lines (x1, y1, x2, y2, group) with the unit and
    // origin to a file of the folder; the current drawing is left as it was.
    void write_figure(const std::string& name, double unit, double origin_x,
                      std::initializer_list<std::array<double, 5>> lines)
    {
        ZumenHandle h = ymor_open();
        ZumenRecord* other = ymor_lock(h);
        xtov_new(other);
        other->plot_scale = unit;
        // The origin serves as the figure's base point when the file is pasted: the point that
        // lands on the click.
        other->gentenx = origin_x;
        other->genteny = 0;
        for (const auto& l : lines)
            xtov_set_line(other, nullptr, 0, 0, l[0], l[1], l[2], l[3], 1, static_cast<int>(l[4]), 1, 1);
        ASSERT_EQ(xtov_write(other, stored(name).c_str(), 0, -1.0), 1);
        ymor_unlock(h);
        ymor_close(h);
    }
    // The dump of lines drawn by xtov_set_line into a fresh drawing.
    static std::string lines_dump(std::initializer_list<std::array<double, 4>> lines, int group = 1)
    {
        // Expected results are drawn by the same calls and dumped by the same function as the real
        // drawing, so no dump text is written out in the tests.
        ZumenHandle h = ymor_open();
        ZumenRecord* other = ymor_lock(h);
        for (const auto& l : lines) xtov_set_line(other, nullptr, 0, 0, l[0], l[1], l[2], l[3], 1, group, 1, 1);
        std::string out = drawing_dump(other);
        ymor_unlock(h);
        ymor_close(h);
        return out;
    }
    std::string folder;  // the scratch folder as a stored path ending in "\"
};

TEST_F(FigureFiles, FileNamesByNumberByNameAndFromTheChosenList)
{
    FigureFileSettings s;
    s.set_path("Z:\\w\\");
    // The ".txt" is there to show that the extension is replaced and not added to: the result is
    // plan.GYW, not plan.txt.GYW.
    s.set_name("plan.txt");
    s.num_number = 7;
    struct Case {
        int file_type, increment, ext_type, name_number;
        const char* copy;
        const char* paste;
    } cases[] = {
        {1, 2, 1, 0, "Z:\\w\\__000007.GYW", "Z:\\w\\__000007.GYW"},
        {1, 1, 0, 0, "Z:\\w\\__000007.GYP", "Z:\\w\\__000007.GYP"},
        {0, 1, 1, 0, "Z:\\w\\plan.GYW", "Z:\\w\\plan.GYW"},
        {0, 2, 0, 1, "Z:\\w\\plan.GYP", "Z:\\b\\two.GYP"},
        {0, 2, 0, 2, "Z:\\w\\plan.GYP", ""},  // past the end of the chosen files
    };
    // Only pasting by name with increment 2 reads this list. Position 1 gives the second file with
    // its own folder, and its .gyw becomes .GYP by ext_type; position 2 is past the end and gives
    // an empty name.
    s.chosen = {"Z:\\a\\one.gyw", "Z:\\b\\two.gyw"};
    for (const Case& c : cases) {
        s.file_type = c.file_type;
        s.increment = c.increment;
        s.ext_type = c.ext_type;
        s.name_number = c.name_number;
        EXPECT_EQ(copy_file_name(s), c.copy) << c.copy;
        EXPECT_EQ(paste_file_name(s), c.paste) << c.copy;
    }
}

TEST_F(FigureFiles, SettingsRoundTripAndUnsetAttributesStartFromTheActiveOnes)
{
    const std::string ini = xval_text(x->host_ini_path);
    // Four different values, so that two attributes mixed up while reading would show.
    z->active_layer = 3;
    z->active_group = 7;
    z->active_color = 2;
    z->active_style = 4;
    FigureFileSettings fresh;
    figure_files_read_settings(fresh, ini.c_str(), "T119");
    EXPECT_EQ(fresh.name_text(), "New");
    EXPECT_EQ(fresh.increment, 1);
    EXPECT_EQ(fresh.layer_switch, 1);
    EXPECT_EQ((std::array<int, 4>{fresh.layer, fresh.group, fresh.colour, fresh.style}),
              (std::array<int, 4>{3, 7, 2, 4}));

    // Values away from the defaults, with the number at its upper limit of 99000, so that a key
    // left unwritten or read under another name cannot pass unnoticed.
    fresh.mode = 1;
    fresh.file_type = 1;
    fresh.increment = 2;
    fresh.num_number = 99000;
    fresh.set_name("plan");
    fresh.set_path("Z:\\w\\");
    fresh.group = 32000;
    fresh.group_switch = 3;
    fresh.rotate_value = 22.5;
    fresh.kakudai_switch = 1;
    fresh.kakudai_value = 0.25;
    figure_files_write_settings(fresh, ini.c_str(), "T119");
    // Read into a new object, so that the values can only come from the file.
    FigureFileSettings back;
    figure_files_read_settings(back, ini.c_str(), "T119");
    EXPECT_EQ(back.mode, 1);
    EXPECT_EQ(back.file_type, 1);
    EXPECT_EQ(back.increment, 2);
    EXPECT_EQ(back.num_number, 99000);
    EXPECT_EQ(back.name_text(), "plan");
    EXPECT_EQ(back.path_text(), "Z:\\w\\");
    EXPECT_EQ(back.group, 32000);
    EXPECT_EQ(back.group_switch, 3);
    EXPECT_EQ(back.rotate_value, 22.5);
    EXPECT_EQ(back.kakudai_switch, 1);
    EXPECT_EQ(back.kakudai_value, 0.25);
}

TEST_F(FigureFiles, NumberedCopiesWriteOneFilePerSelectionWithTheBasePoint)
{
    files_figure_files_install();
    xtov_set_line(z, nullptr, 0, 0, 100, 100, 200, 100, 1, 1, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 300, 300, 400, 300, 1, 1, 1, 1);
    const std::string ini = xval_text(x->host_ini_path);
    const std::pair<const char*, double> numbers[] = {{"c119_mode", 0},      {"c119_file_type", 1},
                                                      {"c119_increment", 2}, {"c119_num_number", 7},
                                                      {"c119_ext_type", 1}};
    // The command reads its options from the section named after it, so they have to be in C119
    // before it runs.
    for (const auto& [key, value] : numbers) host_ini_write_double(key, value, ini.c_str(), "C119");
    host_ini_write_string("c119_path_string", folder.c_str(), ini.c_str(), "C119");

    // The click outside the panel leaves input_result at 1 and mode 0 starts copying. Each figure
    // then takes two corners and a base point. The right click instead of a third selection brings
    // the panel back, and the last one, outside it, ends the command.
    s.click(620, 460)                       // outside the panel: copy
        .click(50, 50).click(250, 250)      // the first line
        .click(100, 100)                    // its base point
        .click(250, 250).click(450, 350)    // the second line
        .click(300, 300)                    // its base point
        .right_click(500, 200)              // no third figure
        .right_click(620, 460);             // the panel again: end
    EXPECT_EQ(host_run_builtin_command("C119"), BUILTIN_RAN);

    EXPECT_EQ(file_dump("__000007.GYW"), lines_dump({{100, 100, 200, 100}}));
    EXPECT_EQ(file_dump("__000008.GYW"), lines_dump({{300, 300, 400, 300}}));
    EXPECT_FALSE(exists("__000009.GYW"));
    ZumenHandle h = ymor_open();
    ZumenRecord* other = ymor_lock(h);
    ASSERT_EQ(xtov_read(other, stored("__000008.GYW").c_str(), 0), 1);
    // The base point clicked for the second figure is stored as the origin of its file, while the
    // line keeps its coordinates.
    EXPECT_EQ(other->gentenx, 300);
    EXPECT_EQ(other->genteny, 300);
    ymor_unlock(h);
    ymor_close(h);
    // The drawing keeps its own origin and both figures; the next number
    // is kept for the next run.
    EXPECT_EQ(z->gentenx, 0);
    const std::string dump = drawing_dump(z);
    // Each figure takes one line of the dump, so two line ends mean that copying neither added nor
    // removed a figure.
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 2) << dump;
    // Started at 7 and raised after each of two written files; the selection given up does not
    // raise it.
    EXPECT_EQ(host_ini_read_double("c119_num_number", ini.c_str(), "C119", 0), 9);
}

TEST_F(FigureFiles, PasteByNameRepeatsUntilARightClickAndAdjustsTheScale)
{
    // Unit 0.001 into a drawing of unit 0.01: a tenth of the size.
    write_figure("fig.GYW", 0.001, 10, {{10, 0, 110, 0, 1}});
    // Named s_ because s is the scripted session of the fixture.
    FigureFileSettings s_;
    settings_for(s_);
    s_.scale_adjust = 1;
    // The base point at 10, 0 lands on each click, and the length of 100 becomes 100 * 0.001 /
    // 0.01 = 10, hence 300 to 310. The increment is off, so the second click places the same file
    // again, and the right click ends the call with 0.
    s.click(300, 200).click(300, 300).right_click(10, 10);
    EXPECT_EQ(paste_from_files(s_), 0);
    EXPECT_EQ(drawing_dump(z), lines_dump({{300, 200, 310, 200}, {300, 300, 310, 300}}));
    s.input().settle();
    // The script must be used up exactly: no input left over, and none asked for beyond its end.
    EXPECT_EQ(s.remaining(), 0);
    EXPECT_FALSE(s.ran_out());
}

TEST_F(FigureFiles, RotationAndEnlargementTurnTheFigureAboutItsBasePoint)
{
    write_figure("fig.GYW", 0.01, 0, {{0, 0, 10, 0, 1}});
    FigureFileSettings s_;
    settings_for(s_);
    s_.rotate_switch = 1;
    s_.rotate_value = 90;
    s_.kakudai_switch = 1;
    s_.kakudai_value = 3;
    s_.increment = 2;  // one placement, then the next file
    s.click(200, 200);
    EXPECT_EQ(paste_from_files(s_), 1);
    ZumenHandle h = ymor_open();
    ZumenRecord* other = ymor_lock(h);
    // The line of 10 becomes 30 long, and the turn of 90 degrees takes its end from the right of
    // the base point to a y smaller by 30: 200, 170.
    xtov_set_line(other, nullptr, 0, 0, 200, 200, 200, 170, 1, 1, 1, 1);
    const std::string expected = drawing_dump(other);
    ymor_unlock(h);
    ymor_close(h);
    EXPECT_EQ(drawing_dump(z), expected);
}

TEST_F(FigureFiles, GroupModeThreeGivesUnusedGroupsAndKeepsSharedOnesTogether)
{
    // Groups 1 and 2 are taken before the paste. The file's two lines of group 5 must share the
    // first unused one, 3, and its group 6 gets 4.
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 10, 0, 1, 1, 1, 1);
    xtov_set_line(z, nullptr, 0, 0, 0, 5, 10, 5, 1, 2, 1, 1);
    write_figure("fig.GYW", 0.01, 0, {{0, 0, 10, 0, 5}, {0, 2, 10, 2, 5}, {0, 4, 10, 4, 6}});
    FigureFileSettings s_;
    settings_for(s_);
    s_.group_switch = 3;
    s_.increment = 2;
    s.click(100, 100);
    ASSERT_EQ(paste_from_files(s_), 1);
    std::vector<int> groups;
    // Walks the slots up to the end mark in the low 16 bits and skips those that dump as nothing,
    // so only real figures add to the list.
    for (int i = 0; (z->slot_array[0][i] & 0xFFFF) != SLOT_END; ++i)
        if (drawing_dump_primitive(z, i) != "") groups.push_back(pw::group_of(z, i));
    EXPECT_EQ(groups, (std::vector<int>{1, 2, 3, 3, 4}));
}

TEST_F(FigureFiles, RefusalsLeaveTheDrawingAsItWas)
{
    write_figure("fig.GYW", 0.01, 0, {{0, 0, 1000, 0, 1}});
    xtov_set_line(z, nullptr, 0, 0, 0, 0, 10, 0, 1, 1, 1, 1);
    const std::string before = drawing_dump(z);
    struct Case {
        const char* name;
        int kakudai_switch;
        double kakudai_value;
        const char* message;
    } cases[] = {
        {"fig", 1, 1e7, "倍率が不正です"},       // half the width reaches the coordinate limit
        {"fig", 1, 0, "倍率が不正です"},         // nothing left of the figure
        {"none", 0, 0, "ﾌｧｲﾙがありません"},
    };
    for (const Case& c : cases) {
        // New settings for each case, so that no enlargement carries over to the next.
        FigureFileSettings s_;
        settings_for(s_);
        s_.set_name(c.name);
        s_.kakudai_switch = c.kakudai_switch;
        s_.kakudai_value = c.kakudai_value;
        record_questions({1});
        // The count runs on through the test, so each refusal is measured against the value just
        // before it.
        const int before_notices = notices();
        EXPECT_EQ(paste_from_files(s_), 0) << c.message;
        EXPECT_EQ(questions(), std::vector<std::string>{c.message});
        EXPECT_EQ(notices(), before_notices + 1);
        EXPECT_EQ(drawing_dump(z), before);
    }
    // An unreadable file.
    platform::test::write_text(posix("bad.GYW"), "not a drawing");
    FigureFileSettings s_;
    settings_for(s_);
    s_.set_name("bad");
    record_questions({1});
    EXPECT_EQ(paste_from_files(s_), 0);
    EXPECT_EQ(questions(), std::vector<std::string>{"ﾌｧｲﾙが読めません"});
}

}  // namespace
}  // namespace files_test

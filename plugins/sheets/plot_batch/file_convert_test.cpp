// FILE_CONVERT: its list and target names apart from a host, and runs of
// the command converting a folder of drawings, the DXF files read back by
// ezdxf (python3-ezdxf) as the independent reader.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "main/drawlib/primitives/drawing_dump.h"
#include "main/fileops/open_save/open_save.h"
#include "main/host/table/xproc.h"
#include "platform/files/win_paths.h"
#include "platform/system/message_box.h"
#include "plugins/sheets/plot_batch/batch_list.h"
#include "plugins/sheets/plot_batch/convert_list.h"
#include "plugins/sheets/sheets_test_support.h"

namespace {

using namespace plot_batch;

// Checks the list helpers on plain values, with no host or files, so a failure here points to the
// helpers and not to the command. The type numbers follow the extensions: 0 for gyp, 1 for gyw, 4
// for dxf.
TEST(ConvertList, SortTargetsAndTexts)
{
    std::vector<ConvertEntry> v(3);
    v[0].name = "b.gyw", v[0].size = 5, v[0].date = 20240101, v[0].type = 1;
    v[1].name = "A.gyp", v[1].size = 9, v[1].date = 20230101, v[1].type = 0;
    v[2].name = "c.dxf", v[2].size = 1, v[2].date = 20250101, v[2].type = 4;
    convert_sort(v, kConvertByName);
    EXPECT_EQ(v[0].name + v[1].name + v[2].name, "A.gypb.gywc.dxf");
    // Size and date both sort ascending: c.dxf with size 1 comes first here, and A.gyp with the
    // 2023 date comes first below. The display text check relies on that last order, as it reads
    // v[0].
    convert_sort(v, kConvertBySize);
    EXPECT_EQ(v[0].size, 1);
    convert_sort(v, kConvertByDate);
    EXPECT_EQ(v[0].date, 20230101);
    EXPECT_EQ(convert_display_text(v[0]), "               A.gyp(     9)20230101");
    // Only the last extension is replaced, so the dot inside plan.v2 survives. The next case shows
    // that a folder already ending in a backslash gets no second one, and that an upper case
    // extension is replaced too.
    EXPECT_EQ(convert_target_path("Z:\\out", "plan.v2.gyw", kTypeDxf), "Z:\\out\\plan.v2.dxf");
    EXPECT_EQ(convert_target_path("Z:\\out\\", "a.GYP", kTypeGyw), "Z:\\out\\a.gyw");
    EXPECT_TRUE(convert_same_path("Z:\\A\\b.GYW", "z:\\a\\B.gyw"));
    // For a Gyw file the value is not the byte count: 4096 + 84 = 4180 bytes gives 2, one less
    // than the three 28-byte units past 4096. For DXF the byte count is passed through unchanged.
    EXPECT_EQ(convert_size_value(kTypeGyw, 4096 + 28 * 3), 2);
    EXPECT_EQ(convert_size_value(kTypeDxf, 777), 777);
}

// Returns what the shell command prints, with stderr joined in so that a Python traceback shows up
// in a failed comparison. The exit status is dropped, and a pipe that cannot be opened gives an
// empty string.
std::string convert_run_text(const std::string& cmd)
{
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (p == nullptr) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

// True only if the import exits with 0. It asks the same /usr/bin/python3 that entities() runs, so
// the answer holds for that reader.
bool convert_have_ezdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

// The host table takes a plain function pointer, which can carry no state, so the key value to
// report lives in this global. SetUp clears it, or one test's keys would reach the next.
int g_convert_keys = 0;
int convert_test_keys() { return g_convert_keys; }

// Gives each test its own temporary folder, a message box backend that records questions and plays
// queued answers, and a host table that is put back afterwards. Tests write source drawings and
// settings first, queue any answers, and only then run the command.
class FileConvertRun : public sheets_test::SheetsTest {
protected:
    FileConvertRun() : SheetsTest({"plot_batch"}) {}
    void SetUp() override
    {
        SheetsTest::SetUp();
        // mkdtemp writes the unique name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char templ[] = "/tmp/qv_file_convert_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir = templ;
        platform::set_message_box_backend(&boxes);
        Xproc* t = host_xproc();
        // The copy is taken before the table is changed, so TearDown undoes both the entries
        // filled in below and any hook a test installs itself.
        kept = *t;
        if (t->file_open_drawing == nullptr) t->file_open_drawing = file_open_drawing;
        if (t->file_save_drawing == nullptr) t->file_save_drawing = file_save_drawing;
        g_convert_keys = 0;
    }
    void TearDown() override
    {
        *host_xproc() = kept;
        // The backend holds the address of a member of this fixture, so it must be detached before
        // the fixture is destroyed.
        platform::set_message_box_backend(nullptr);
        std::system(("rm -rf '" + dir + "'").c_str());
        SheetsTest::TearDown();
    }
    // The program's file functions and settings get paths in this form, while stat, streams and
    // shell commands use the POSIX path in dir.
    std::string stored(const std::string& posix) const { return platform::to_stored_path(posix); }
    // A drawing of `lines` lines, one arc, one circle and one text.
    void drawing(const std::string& name, int lines)
    {
        Xproc* t = host_xproc();
        ZumenHandle h = t->ymor_open();
        ZumenRecord* p = t->ymor_lock(h);
        p->plot_scale = 1;
        p->print_scale = 1;
        // Each line sits 10 units above the one before, so none coincide and the number of lines
        // identifies the drawing after conversion.
        for (int i = 0; i < lines; ++i) t->host_add_line(p, nullptr, 0, 0, i * 10, 100, i * 10, 0, 1, 1, 1);
        t->host_add_arc(p, nullptr, 0, 50, 50, 20, 0, 90, 0, 1, 1, 1);
        // The full sweep from 0 to 360 is what comes back as a CIRCLE in the DXF, while the
        // quarter sweep above stays an ARC.
        t->host_add_arc(p, nullptr, 0, 150, 50, 10, 0, 360, 0, 1, 1, 1);
        t->host_add_text(p, nullptr, 0, "AB", 5, 10, 80, 3, 3, 0, 0, 0, 0, 0, 1, 1, 1);
        EXPECT_EQ(file_save_drawing(p, stored(dir + "/" + name).c_str(), 0, -1.0, -1), 1);
        t->ymor_unlock(h);
        t->ymor_close(h);
    }
    // Settings: the source folder, Gyp and Gyw on, the target the source
    // folder (or `target`), DXF.
    void settings_for(const std::string& target = "", int target_type = 4)
    {
        write_settings("plot_batch", "[FILE_CONVERT]\r\nsrc_edit_string=" + stored(dir) + "\\\r\ngyp=1\r\ngyw=1\r\n" +
                                         (target.empty() ? "dst_here=1\r\n" : "dst_edit_string=" + stored(target) + "\\\r\n") +
                                         "dst_type=" + std::to_string(target_type) + "\r\n");
    }
    // A left click in the view starts the conversion; the script runs out
    // at the panel that follows, which ends the command as the right
    // button does (nothing is pending at the polls between the files).
    void convert_and_leave()
    {
        // The click has to be in the script before the command starts, because run plays the
        // script through to its end.
        s.click(5, 5);
        run("FILE_CONVERT", "plot_batch.DLL");
    }
    // The entities of a DXF file by type, the drawing's settings texts
    // ("<~...", which the Gyw writer keeps in the drawing) left out.
    std::string entities(const std::string& dxf)
    {
        // The types are sorted before printing, so the result is one stable line such as "ARC=1
        // CIRCLE=1 LINE=2 TEXT=1" with a newline, which can be compared as a whole.
        return convert_run_text("/usr/bin/python3 -c \"import ezdxf,collections;d=ezdxf.readfile('" + dxf +
                                "');c=collections.Counter(e.dxftype() for e in d.modelspace() if not "
                                "(e.dxftype()=='TEXT' and e.dxf.text.startswith('<~')));"
                                "print(' '.join('%s=%d'%(k,c[k]) for k in sorted(c)))\"");
    }
    bool exists(const std::string& name) const
    {
        struct stat st{};
        return stat((dir + "/" + name).c_str(), &st) == 0;
    }
    std::string dir;
    platform::RecordingMessageBox boxes;
    Xproc kept{};
};

TEST_F(FileConvertRun, AFolderBecomesDxfThatEzdxfReadsAndTheDrawingIsBack)
{
    drawing("a.gyw", 1);
    drawing("b.gyw", 2);
    drawing("c.gyp", 3);
    settings_for();
    // The open drawing gets content and a file name of its own, so that a conversion leaving one
    // of its files loaded would change the dump or the name compared below.
    host_xproc()->host_add_line(z, nullptr, 0, 10, 10, 500, 500, 0, 1, 1, 1);
    std::snprintf(z->file_name, sizeof z->file_name, "%s", "mine");
    const std::string before = s.dump();
    convert_and_leave();
    // The confirmation: source, types, target, target type.
    ASSERT_GE(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("[gyp]\x81@\x81@\x81@[gyw]\n\x81\xAB\n"), std::string::npos);
    EXPECT_EQ(boxes.shown.size(), 1u) << boxes.shown.back().text;
    for (const char* name : {"a.dxf", "b.dxf", "c.dxf"}) EXPECT_TRUE(exists(name)) << name;
    EXPECT_EQ(s.dump(), before);
    EXPECT_STREQ(z->file_name, "mine");
    if (!convert_have_ezdxf())
        QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf missing: the DXF files were not read back";
    EXPECT_EQ(entities(dir + "/a.dxf"), "ARC=1 CIRCLE=1 LINE=1 TEXT=1\n");
    EXPECT_EQ(entities(dir + "/b.dxf"), "ARC=1 CIRCLE=1 LINE=2 TEXT=1\n");
    EXPECT_EQ(entities(dir + "/c.dxf"), "ARC=1 CIRCLE=1 LINE=3 TEXT=1\n");
    // Back from DXF to Gyw: the program's reader takes it.
    ZumenHandle h = host_xproc()->ymor_open();
    ZumenRecord* p = host_xproc()->ymor_lock(h);
    EXPECT_EQ(file_open_drawing(p, stored(dir + "/b.dxf").c_str(), 0, -1), 1);
    const std::string dump = drawing_dump(p);
    size_t lines = 0;
    // After the first hit, only a "line " directly after a newline counts, and at + 1 steps past
    // the current hit. The two lines saved in b.gyw must give 2.
    for (size_t at = dump.find("line "); at != std::string::npos; at = dump.find("\nline ", at + 1)) ++lines;
    EXPECT_EQ(lines, 2u) << dump;
    host_xproc()->ymor_unlock(h);
    host_xproc()->ymor_close(h);
}

TEST_F(FileConvertRun, ThePanelFitsItsLabels)
{
    drawing("a.gyw", 1);
    settings_for();
    // The right click ends the command without converting; the panel's controls are then inspected
    // for cut labels, an empty result meaning none.
    s.right_click(5, 5);
    run("FILE_CONVERT", "plot_batch.DLL");
    EXPECT_EQ(plugin_test::labels_cut(plugin_test::panel_controls(), 45), "");
}

TEST_F(FileConvertRun, APreviewShowsAFileAndOneThatFailsSaysSo)
{
    drawing("a.gyw", 2);
    { std::ofstream(dir + "/b.gyw") << std::string(5000, '\x01'); }
    settings_for();
    host_xproc()->host_add_line(z, nullptr, 0, 10, 10, 500, 500, 0, 1, 1, 1);
    std::snprintf(z->file_name, sizeof z->file_name, "%s", "mine");
    const std::string before = s.dump();
    // The panel's place, then the list's second row (b.gyw) clicked.
    s.right_click(5, 5);
    run("FILE_CONVERT", "plot_batch.DLL");
    // The first run serves to place the panel: its rectangle and cell sizes are read only
    // afterwards, and turned into a click position. The half in 14.5 aims at the middle of a row,
    // not at its border.
    const int cw = plugin_test::panel_cell_width(), rh = plugin_test::panel_row_height();
    const double lx = x->panel_rect[0] + 10 * cw, ly = x->panel_rect[1] + 14.5 * rh;
    s.click(lx, ly).click(5, 5).right_click(5, 5).right_click(5, 5);
    run("FILE_CONVERT", "plot_batch.DLL");
    bool said = false;
    for (const std::string& m : plugin_test::seen().messages)
        said = said || m.find("b.gyw]\x82\xCC\x8C\xC4\x82\xD1\x8Fo\x82\xB5") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_EQ(s.dump(), before);
    EXPECT_STREQ(z->file_name, "mine");
}

TEST_F(FileConvertRun, AnExistingTargetAsksAndOverwriteAllGoesOn)
{
    drawing("a.gyw", 1);
    drawing("b.gyw", 1);
    { std::ofstream(dir + "/a.dxf") << "old"; }
    { std::ofstream(dir + "/b.dxf") << "old"; }
    settings_for();
    boxes.queue_answer(platform::ID_OK);  // the confirmation
    boxes.queue_answer(platform::ID_OK);  // overwrite a.dxf
    boxes.queue_answer(platform::ID_OK);  // all from now on
    // Two existing targets lead to three boxes, not four: after the "all" answer b.dxf is replaced
    // without a question, which is why b.dxf is the file examined below.
    convert_and_leave();
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_NE(boxes.shown[1].text.find("a.dxf\n\x82\xCD\x82\xB7\x82\xC5\x82\xC9\x91\xB6\x8D\xDD"), std::string::npos);
    // The literal is split after \x81 because a hex escape swallows every hex digit that follows,
    // and the C would be taken as one.
    EXPECT_EQ(boxes.shown[2].text, "\x8D\xA1\x8C\xE3\x81""C\x91S\x82\xC4\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x82\xC4\x82\xE0"
                                   "\x82\xE6\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81H");
    std::ifstream b(dir + "/b.dxf");
    std::string first;
    std::getline(b, first);
    EXPECT_NE(first, "old");
}

TEST_F(FileConvertRun, CancelAtOverwriteAllStopsBeforeTheFile)
{
    drawing("a.gyw", 1);
    { std::ofstream(dir + "/a.dxf") << "old"; }
    settings_for();
    boxes.queue_answer(platform::ID_OK);
    boxes.queue_answer(platform::ID_OK);
    // Overwriting a.dxf was already accepted by the second answer, yet cancelling the follow-up
    // question must still leave the old content in place.
    boxes.queue_answer(platform::ID_CANCEL);
    convert_and_leave();
    std::ifstream a(dir + "/a.dxf");
    std::string first;
    std::getline(a, first);
    EXPECT_EQ(first, "old");
}

TEST_F(FileConvertRun, ABrokenSourceAsksAndTheRestIsConverted)
{
    {
        std::string noise(5000, '\0');
        unsigned seed = 99;
        // A fixed seed gives the same noise in each run, and unsigned arithmetic wraps without
        // undefined behaviour. The first step turns 99 into 1873839200, whose bits from 16 upward
        // end in the byte 0xB0.
        for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
        std::ofstream(dir + "/a.gyw") << noise;
    }
    drawing("b.gyw", 1);
    settings_for();
    // No answers are queued, so the backend's default reply applies to the confirmation and to the
    // failure question, and b.dxf shows that it lets the run go on.
    convert_and_leave();
    ASSERT_GE(boxes.shown.size(), 2u);
    EXPECT_NE(boxes.shown[1].text.find("\\a.gyw\n\x82\xCC\x8C\xC4\x82\xD1\x8Fo\x82\xB5"), std::string::npos);
    EXPECT_FALSE(exists("a.dxf"));
    EXPECT_TRUE(exists("b.dxf"));
}

TEST_F(FileConvertRun, TheSourceIsNeverOverwrittenWhileBanned)
{
    drawing("a.gyw", 1);
    const std::string before = convert_run_text("md5sum '" + dir + "/a.gyw'");
    // Source and target folder and type are the same, so the target of a.gyw is a.gyw itself. The
    // file must be passed over without even an overwrite question.
    write_settings("plot_batch", "[FILE_CONVERT]\r\nsrc_edit_string=" + stored(dir) + "\\\r\ngyw=1\r\ndst_here=1\r\ndst_type=1\r\n");
    convert_and_leave();
    EXPECT_EQ(boxes.shown.size(), 1u);  // the confirmation only
    EXPECT_EQ(convert_run_text("md5sum '" + dir + "/a.gyw'"), before);
}

TEST_F(FileConvertRun, EscapeBetweenFilesAsksWhetherToGoOn)
{
    drawing("a.gyw", 1);
    drawing("b.gyw", 1);
    settings_for();
    // The value stays set throughout the run, so the question returns before the second file.
    // Answering OK skips a.gyw instead of converting it, hence neither target exists at the end.
    g_convert_keys = 8;
    host_xproc()->get_modifier_keys = convert_test_keys;
    boxes.queue_answer(platform::ID_OK);      // the confirmation
    boxes.queue_answer(platform::ID_OK);      // a: skip it, go on
    boxes.queue_answer(platform::ID_CANCEL);  // b: stop
    convert_and_leave();
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[1].text, "\x95\xCF\x8A\xB7\x82\xF0\x91\xB1\x8Ds\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H");
    EXPECT_FALSE(exists("a.dxf"));
    EXPECT_FALSE(exists("b.dxf"));
}

TEST_F(FileConvertRun, AtMost1200FilesAreListedAndConvertedGroupedByType)
{
    drawing("proto.gyw", 1);
    drawing("proto.gyp", 1);
    // One drawing of each type is saved and its bytes are copied 1300 times, which spares a save
    // through the host for each file. Index 0 holds the Gyp bytes, index 1 the Gyw bytes.
    std::string bytes[2];
    for (int k = 0; k < 2; ++k) {
        std::ifstream in(dir + (k == 0 ? "/proto.gyp" : "/proto.gyw"), std::ios::binary);
        bytes[k].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The prototypes must go before the run, or they would be listed too and take places among the
    // 1200.
    std::remove((dir + "/proto.gyw").c_str());
    std::remove((dir + "/proto.gyp").c_str());
    for (int i = 0; i < 1300; ++i) {
        char name[32];
        // Zero padding makes name order equal number order: f0000 to f0099 are Gyp, f0100 to f1299
        // are Gyw.
        std::snprintf(name, sizeof name, "/f%04d.%s", i, i < 100 ? "gyp" : "gyw");
        std::ofstream(dir + name, std::ios::binary) << bytes[i < 100 ? 0 : 1];
    }
    // The Gyw results need a folder apart from the sources, since the Gyw sources would otherwise
    // be their own targets.
    const std::string out = dir + "/out";
    mkdir(out.c_str(), 0700);
    settings_for(out, 1);
    convert_and_leave();
    const int made = std::atoi(convert_run_text("ls '" + out + "' | wc -l").c_str());
    EXPECT_EQ(made, 1200);
    // The Gyp group first (its hundred), then the Gyw files by name.
    EXPECT_TRUE(exists("out/f0099.gyw"));
    EXPECT_TRUE(exists("out/f1199.gyw"));
    // The 100 Gyp files leave room for 1100 Gyw files, f0100 to f1199, so f1200 is the first one
    // left out.
    EXPECT_FALSE(exists("out/f1200.gyw"));
}

}  // namespace

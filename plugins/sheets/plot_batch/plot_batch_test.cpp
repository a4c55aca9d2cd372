// PLOT_BATCH: the file list and layer lists apart from a host, and runs of
// the command on a folder of drawings printed into PDF files by the
// program's own print services, read back with poppler.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "main/drawlib/primitives/drawing_dump.h"
#include "main/fileops/choosers/common_dialog.h"
#include "main/fileops/open_save/open_save.h"
#include "main/host/table/xproc.h"
#include "main/print/output/print_jobs.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/clipboard.h"
#include "platform/system/file_dialog.h"
#include "platform/system/message_box.h"
#include "plugins/sheets/plot_batch/batch_list.h"
#include "plugins/sheets/sheets_test_support.h"

namespace {

using namespace plot_batch;

// Passed to batch_layer_flags as its number parser, so the list tests need no host table. strtod
// reads a leading number and gives 0 where there is none.
double batch_test_number(const char* text) { return std::strtod(text, nullptr); }

TEST(BatchLayerLists, ItemsRangesAndBothLists)
{
    int flags[kLayerFlagCount];
    // Traced through the expected flags: "1-5" sets layers 1 to 5, the second 3 changes nothing, 0
    // and 250 set no flag, the backward range 5-3 adds nothing new, and "-7" counts as layer 7.
    // The other layers must read -1.
    batch_layer_flags(flags, true, "1-5,3,0,250,5-3,-7", false, "", batch_test_number);
    for (int n = 0; n < kLayerFlagCount; ++n) {
        const bool printed = (n >= 1 && n <= 5) || n == 7;
        EXPECT_EQ(flags[n], printed ? 1 : -1) << n;
    }
    // A layer in both lists is not printed.
    batch_layer_flags(flags, true, "1-5", true, "4,9", batch_test_number);
    // A flag has three values: 1 for a layer on the print list, 0 for one on the list of layers
    // left out, and -1 for one that neither list names. Layer 4 is on both and gets 0, so the
    // second list wins; 9 is on the second alone.
    EXPECT_EQ(flags[3], 1);
    EXPECT_EQ(flags[4], 0);
    EXPECT_EQ(flags[9], 0);
    EXPECT_EQ(flags[10], -1);
    // A list whose switch is off takes no part.
    batch_layer_flags(flags, false, "1-5", false, "4", batch_test_number);
    // Layer 4 held 0 after the call before. Reading -1 now shows that the function resets the
    // array itself, so callers need not clear it between calls.
    EXPECT_EQ(flags[4], -1);
}

TEST(BatchList, CountsAndComments)
{
    // For both drawing types the count is one less than the whole units past the fixed offset: 14
    // * 11 bytes give 10, and 28 * 5 + 27 bytes give 4, because the 27 bytes left over make no
    // whole unit. For DXF the size itself comes back.
    EXPECT_EQ(batch_slot_count(kTypeGyp, 1024 + 14 * 11), 10);
    EXPECT_EQ(batch_slot_count(kTypeGyw, 4096 + 28 * 5 + 27), 4);
    EXPECT_EQ(batch_slot_count(kTypeDxf, 12345), 12345);
    std::string bytes(900, 'x');
    // The comment of a GYW drawing is read from byte 776. The x bytes run on well past it, so the
    // 79 characters expected below show that the length is capped and does not depend on finding
    // an end mark.
    bytes.replace(776, 5, "plan ");
    const std::string comment = batch_comment_from(kTypeGyw, bytes.data(), 856, 900, true);
    EXPECT_EQ(comment.size(), 79u);
    EXPECT_EQ(comment.substr(0, 5), "plan ");
    EXPECT_EQ(batch_comment_from(kTypeGyp, bytes.data(), 400, 400, true),
              "*** \x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD ***");
    EXPECT_EQ(batch_comment_from(kTypeGyw, bytes.data(), 0, 900, false).substr(0, 8), "*** \x83t\x83@");
    // Byte 780 is the blank after "plan" (776 + 4). A zero there ends the comment at once, and the
    // x bytes behind it must not appear.
    bytes[780] = '\0';
    EXPECT_EQ(batch_comment_from(kTypeGyw, bytes.data(), 856, 900, true), "plan");
    EXPECT_EQ(batch_type_of("gYw"), kTypeGyw);
    EXPECT_EQ(batch_type_of("txt"), -1);
    EXPECT_EQ(batch_date_text(20261220), "2026/12/20");
}

TEST(BatchList, SortingIsStableBothWays)
{
    std::vector<BatchEntry> v(4);
    const char* names[] = {"b", "A", "c", "a"};
    for (int i = 0; i < 4; ++i) {
        // The types alternate 0, 1, 0, 1, so the type sort below has to move entries. "A" and "a"
        // are the pair with equal keys, because names compare without regard to case.
        v[i].name = names[i];
        v[i].type = i % 2;
    }
    batch_sort(v, kColumnName, false);
    EXPECT_EQ(v[0].name + v[1].name + v[2].name + v[3].name, "Aabc");  // equal keys keep their order
    batch_sort(v, kColumnName, true);
    // Descending order is not the ascending result reversed, which would give "cbaA". The equal
    // pair keeps the order it had before the sort, so A still comes ahead of a.
    EXPECT_EQ(v[0].name + v[1].name + v[2].name + v[3].name, "cbAa");
    batch_sort(v, kColumnType, false);
    EXPECT_EQ(v[0].type, 0);
    EXPECT_EQ(v[3].type, 1);
    // Listing follows the type switches; the entries stay.
    const int32_t only_gyw[kTypeCount] = {0, 1};
    EXPECT_EQ(batch_listed(v, only_gyw).size(), 2u);
    // The arguments act as first row, row count and rows in view. A list shorter than the view
    // goes back to 0, a start in range stays, and 25 of 30 rows with 10 in view is pulled back to
    // 30 - 10 = 20.
    EXPECT_EQ(batch_scroll_within(5, 3, 10), 0);
    EXPECT_EQ(batch_scroll_within(5, 30, 10), 5);
    EXPECT_EQ(batch_scroll_within(25, 30, 10), 20);
}

// Runs a shell command and returns what it wrote to standard output. The exit status is dropped,
// so a tool that fails or is not installed shows up as empty or short text, which callers have to
// allow for.
std::string batch_run_text(const std::string& cmd)
{
    std::string out;
    FILE* p = popen((cmd + " 2>/dev/null").c_str(), "r");
    if (p == nullptr) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

// The printer's side of a run: the drawings print_page was handed.
std::vector<std::string> g_batch_pages;
bool g_batch_printer_cancelled = false;
HostDC batch_test_begin(const char*)
{
    // A null device context is how the command learns that the print dialog was cancelled. The
    // value 1 merely has to be non-null; batch_test_page ignores it, so nothing draws on it.
    return g_batch_printer_cancelled ? nullptr : reinterpret_cast<HostDC>(static_cast<intptr_t>(1));
}
int batch_test_end() { return 1; }
int batch_test_page(HostDC, ZumenRecord* z)
{
    // The page is kept as text at the moment of printing, so the later checks do not depend on
    // what the record holds once the run has gone on to another drawing.
    g_batch_pages.push_back(drawing_dump(z));
    return 1;
}

// Global, so it outlives the fixture: a test that sets it must put it back to 0 itself. It has an
// effect only while batch_test_keys is in the host table.
int g_batch_keys = 0;
int batch_test_keys() { return g_batch_keys; }

bool batch_have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// Runs the command on a temporary folder with message boxes and file dialogs recorded. A test
// first writes drawings and settings and queues its answers and clicks, and then starts the run,
// which uses them up. TearDown restores the whole host table, so a test may replace entries
// freely.
class PlotBatchRun : public sheets_test::SheetsTest {
protected:
    PlotBatchRun() : SheetsTest({"plot_batch"}) {}
    void SetUp() override
    {
        SheetsTest::SetUp();
        // Must be a writable array, because mkdtemp replaces the X characters in place with the
        // name it chose.
        char templ[] = "/tmp/qv_plot_batch_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir = templ;
        platform::set_message_box_backend(&boxes);
        platform::set_file_dialog_backend(&files);
        Xproc* t = host_xproc();
        // The copy is taken before any entry changes, so that TearDown can undo both the entries
        // filled in below and those a test swaps for its own.
        kept = *t;
        // Null entries alone are filled, with the program's own functions; an entry the base
        // fixture has already set keeps its value.
        if (t->file_show_common_dialog == nullptr) t->file_show_common_dialog = file_show_common_dialog;
        if (t->file_open_drawing == nullptr) t->file_open_drawing = file_open_drawing;
        if (t->file_save_drawing == nullptr) t->file_save_drawing = file_save_drawing;
        if (t->print_job_begin == nullptr) t->print_job_begin = print_job_begin;
        if (t->print_job_end == nullptr) t->print_job_end = print_job_end;
        if (t->print_page == nullptr) t->print_page = print_page;
        // The starting point for the tests is PDF output into one combined file. Tests for
        // separate files or for a printer change these switches before they start the command.
        x->pdf_output_sw = 1;
        x->pdf_separate_sw = 0;
        x->paper_width2 = 297;
        x->prev_paper_tate = 0;
        x->pdf_dpi = 50;
    }
    void TearDown() override
    {
        *host_xproc() = kept;
        // The recorders are members of the fixture, so the platform has to let go of them before
        // the fixture is destroyed.
        platform::set_message_box_backend(nullptr);
        platform::set_file_dialog_backend(nullptr);
        std::system(("rm -rf '" + dir + "'").c_str());
        SheetsTest::TearDown();
    }
    std::string stored(const std::string& posix) const { return platform::to_stored_path(posix); }
    // A drawing of `lines` lines in the folder.
    void drawing(const std::string& name, int lines)
    {
        // The drawing is built in a record of its own, apart from the user's drawing z, so tests
        // can compare z before and after a run. The pointer from ymor_lock is used up to the
        // unlock, and the handle is closed last.
        Xproc* t = host_xproc();
        ZumenHandle h = t->ymor_open();
        ZumenRecord* p = t->ymor_lock(h);
        p->plot_scale = 1;
        p->print_scale = 1;
        // Lines across the middle of an A4 sheet, 10 mm apart.
        for (int i = 0; i < lines; ++i) t->host_add_line(p, nullptr, 0, 30, 50 + i * 10, 250, 50 + i * 10, 0, 1, 1, 1);
        // An EXPECT and not an ASSERT: a failed save must not return early and leave the record
        // locked and open.
        EXPECT_EQ(file_save_drawing(p, stored(dir + "/" + name).c_str(), 0, -1.0, -1), 1);
        t->ymor_unlock(h);
        t->ymor_close(h);
    }
    void folder_setting(const std::string& more = "")
    {
        // The extra text lands in the same section, after the folder line, so each setting in it
        // needs its own line end. The folder is stored with a trailing backslash.
        write_settings("plot_batch", "[PLOT_BATCH]\r\nm_renzoku->holder-0=" + stored(dir) + "\\\r\n" + more);
    }
    // "印刷実行" on the panel, then the right button leaves.
    void print_and_leave()
    {
        // The panel stands at the view's top left corner.
        s.right_click(0, 0);
        // This first run meets just the queued right click and leaves again. Its purpose is to
        // fill panel_rect, without which the position of the print button could not be worked out
        // for the second run.
        run("PLOT_BATCH", "plot_batch.DLL");
        left = x->panel_rect[0];
        top = x->panel_rect[1];
        // Two cells in and half a row down hits the button inside its row. The right click is
        // queued behind it, to leave the panel once printing is over.
        s.click(left + 2 * plugin_test::panel_cell_width(), top + plugin_test::panel_row_height() / 2).right_click(0, 0);
        run("PLOT_BATCH", "plot_batch.DLL");
    }
    // sed keeps just the number after "Pages:". If the PDF is missing or unreadable the text is
    // empty and atoi gives 0, so a failed run shows as a wrong page count.
    int pages(const std::string& pdf) { return std::atoi(batch_run_text("pdfinfo '" + pdf + "' | sed -n 's/^Pages: *//p'").c_str()); }
    std::vector<std::string> pdfs() const
    {
        std::vector<std::string> names;
        std::string out = batch_run_text("cd '" + dir + "' && ls *.pdf");
        size_t at = 0;
        while (at < out.size()) {
            // When no newline is left, find gives npos: substr then takes the rest of the text and
            // the loop ends. Empty output gives an empty list.
            const size_t nl = out.find('\n', at);
            names.push_back(out.substr(at, nl - at));
            at = nl == std::string::npos ? out.size() : nl + 1;
        }
        return names;
    }
    std::string dir;
    // Kept after print_and_leave, so a test can click the panel again in a later run without
    // measuring it anew.
    int left = 0, top = 0;
    platform::RecordingMessageBox boxes;
    platform::RecordingFileDialog files;
    Xproc kept{};
};


TEST_F(PlotBatchRun, ThreeDrawingsIntoOneCombinedPdfAndTheDrawingBack)
{
    if (!batch_have("pdfinfo")) QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils missing";
    drawing("a.gyw", 1);
    drawing("b.gyw", 2);
    drawing("c.gyp", 3);
    folder_setting();
    host_xproc()->host_add_line(z, nullptr, 0, 10, 10, 500, 500, 0, 1, 1, 1);
    std::snprintf(z->file_name, sizeof z->file_name, "%s", "mine");
    const std::string before = s.dump();
    mkdir((dir + "/out").c_str(), 0700);
    files.queue_choice({dir + "/out/all.pdf"});
    print_and_leave();
    ASSERT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(files.shown[0].name.substr(0, 22), "Quorvel-CAD-MultiPDF-(");
    EXPECT_EQ(pages(dir + "/out/all.pdf"), 3);
    EXPECT_EQ(x->pdf_page_count, 3);
    // The drawing of the user is back, with its name; no backup is left.
    EXPECT_EQ(s.dump(), before);
    EXPECT_STREQ(z->file_name, "mine");
    EXPECT_TRUE(boxes.shown.empty());
    // The backup and its private folder are gone.
    EXPECT_EQ(batch_run_text("ls -d " + platform::private_temp_folder() + "qvwork* 2>/dev/null"), "");
    // The pages in list order: the line counts 1, 2, 3 as dark rows.
    if (!batch_have("pdftoppm")) QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils missing: the pages were not looked at";
    std::vector<int> dark;
    for (int page = 1; page <= 3; ++page) {
        const std::string pgm = batch_run_text("pdftoppm -gray -r 100 -f " + std::to_string(page) + " -l " +
                                               std::to_string(page) + " '" + dir + "/out/all.pdf'");
        int n = 0;
        // Skipping 64 bytes passes the short PGM header and a few pixels of the page's corner.
        // Every byte below 255 after that is a pixel that is not pure white.
        for (size_t i = pgm.size() > 64 ? 64 : 0; i < pgm.size(); ++i) n += static_cast<unsigned char>(pgm[i]) < 255;
        dark.push_back(n);
    }
    // Each further line darkens more pixels, so strictly rising counts prove the page order
    // without fixing exact pixel values.
    EXPECT_LT(dark[0], dark[1]);
    EXPECT_LT(dark[1], dark[2]);
}

TEST_F(PlotBatchRun, SeparateFilesTakeTheSuffixAndNoSkipsEveryExistingOne)
{
    if (!batch_have("pdfinfo")) QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils missing";
    drawing("a.gyw", 1);
    drawing("b.gyw", 1);
    drawing("c.gyw", 1);
    folder_setting();
    x->pdf_separate_sw = 1;
    x->pdf_soeji = host_xproc()->host_string_assign(x->pdf_soeji, "-p", nullptr, 0);
    { std::ofstream(dir + "/a-p.pdf") << "old"; }
    { std::ofstream(dir + "/c-p.pdf") << "old"; }
    // The name chosen here does not appear among the results. The output is named after the
    // drawing plus the suffix, so b.gyw becomes b-p.pdf in this folder.
    files.queue_choice({dir + "/xxxx-p.pdf"});
    // One answer is queued although two target files exist: the No given at a-p.pdf has to cover
    // c-p.pdf as well, while b, which has no old file, is still written.
    boxes.queue_answer(platform::ID_NO);
    print_and_leave();
    ASSERT_EQ(boxes.shown.size(), 1u);  // asked at a-p.pdf only
    EXPECT_EQ(boxes.shown[0].text.substr(0, 9), "a-p.pdf\r\n");
    EXPECT_EQ(pages(dir + "/b-p.pdf"), 1);
    std::ifstream kept_a(dir + "/a-p.pdf"), kept_c(dir + "/c-p.pdf");
    std::string a, c;
    std::getline(kept_a, a);
    std::getline(kept_c, c);
    EXPECT_EQ(a, "old");
    EXPECT_EQ(c, "old");
}

TEST_F(PlotBatchRun, EmptySuffixGivesTheBareName)
{
    if (!batch_have("pdfinfo")) QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils missing";
    drawing("plan.gyw", 2);
    folder_setting();
    x->pdf_separate_sw = 1;
    x->pdf_soeji = host_xproc()->host_string_assign(x->pdf_soeji, "", nullptr, 0);
    files.queue_choice({dir + "/xxxx.pdf"});
    print_and_leave();
    EXPECT_EQ(pages(dir + "/plan.pdf"), 1);
}

TEST_F(PlotBatchRun, ABrokenDrawingIsListedOnTheClipboard)
{
    if (!batch_have("pdfinfo")) QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils missing";
    drawing("a.gyw", 1);
    {
        // Random bytes (a fixed sequence) named like a drawing.
        std::string noise(5000, '\0');
        unsigned seed = 12345;
        // The fixed seed makes the noise the same on every run. Unsigned arithmetic wraps by
        // definition, and the byte is taken from bit 16 up because the low bits of such a
        // generator repeat after a short cycle.
        for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
        std::ofstream(dir + "/bad.gyw") << noise;
    }
    drawing("c.gyw", 1);
    folder_setting();
    files.queue_choice({dir + "/all.pdf"});
    print_and_leave();
    // The writer was told of three pages before the run; the file that
    // failed leaves its page empty, and the PDF stays sound.
    EXPECT_EQ(pages(dir + "/all.pdf"), 3);
    // The result is remembered so that a missing qpdf is reported at the very end, after the
    // clipboard and message checks have run.
    const bool qpdf = batch_have("qpdf");
    if (qpdf) {
        EXPECT_NE(batch_run_text("qpdf --check '" + dir + "/all.pdf'").find("No syntax or stream encoding errors"),
                  std::string::npos);
    }
    std::string clip;
    ASSERT_TRUE(platform::clipboard_get_text(clip));
    // The list opens with the folder on a line of its own, followed by a number, a tab and the
    // name with its ending in capitals. The two drawings that printed are not on it.
    EXPECT_EQ(clip, stored(dir) + "\\" + std::string(x->line_end_text) + "1\tbad.GYW" + x->line_end_text);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "1\x96\x87\x82\xCC\x88\xF3\x8D\xFC\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B\n\x83\x8A\x83X"
              "\x83g\x82\xF0\x83N\x83\x8A\x83""b\x83v\x83{\x81[\x83h\x82\xC9\x93]\x91\x97\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81"
              "B\n\x83\x81\x83\x82\x92\xA0\x93\x99\x82\xC9\x93\\\x82\xE8\x95t\x82\xAF\x82\xC4\x82\xA8\x8Eg\x82\xA2\x82\xAD\x82"
              "\xBE\x82\xB3\x82\xA2\x81""B");
    if (!qpdf) QV_TEST_MISSING(QvTestNeed::package) << "qpdf missing: the PDF was not checked";
}

TEST_F(PlotBatchRun, EscapeHeldAsksAndStopsWithTheDrawingBack)
{
    if (!batch_have("pdfinfo")) QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils missing";
    for (const char* name : {"a.gyw", "b.gyw", "c.gyw"}) drawing(name, 1);
    folder_setting();
    x->pdf_separate_sw = 1;
    x->pdf_soeji = host_xproc()->host_string_assign(x->pdf_soeji, "", nullptr, 0);
    host_xproc()->host_add_line(z, nullptr, 0, 10, 10, 500, 500, 0, 1, 1, 1);
    const std::string before = s.dump();
    g_batch_keys = 8;
    host_xproc()->get_modifier_keys = batch_test_keys;
    files.queue_choice({dir + "/xxxx.pdf"});
    boxes.queue_answer(platform::ID_CANCEL);  // after a: go on
    boxes.queue_answer(platform::ID_OK);      // after b: stop
    print_and_leave();
    // Reset ahead of the ASSERT below, which returns on failure and would otherwise leave the key
    // held for later tests.
    g_batch_keys = 0;
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, "\x88\xF3\x8D\xFC\x82\xF0\x8E~\x82\xDF\x82\xDC\x82\xB7\x82\xA9\x81H");
    // The question comes after a drawing is finished: Cancel after a lets b print, and OK after b
    // stops the run with b.pdf complete and c.pdf never started.
    EXPECT_EQ(pdfs(), (std::vector<std::string>{"a.pdf", "b.pdf"}));
    EXPECT_EQ(s.dump(), before);
}

TEST_F(PlotBatchRun, ThePanelFitsItsLabelsAndTheMemoriesKeepTheirValues)
{
    drawing("a.gyw", 1);
    folder_setting("m_renzoku->print_on_layer_char-5=7-9\r\nquick_mem_number=2\r\n");
    s.right_click(0, 0);
    run("PLOT_BATCH", "plot_batch.DLL");
    const std::string controls = plugin_test::panel_controls();
    EXPECT_EQ(plugin_test::labels_cut(controls, x->panel_columns), "");
    // Memory 2 to 5: the panel's values go under "-2" keys first.
    const int cw = plugin_test::panel_cell_width(), rh = plugin_test::panel_row_height();
    left = x->panel_rect[0];
    top = x->panel_rect[1];
    // "印刷するﾚｲﾔ" on in memory 2, then the button "５".
    s.click(left + cw, top + 3.5 * rh).click(left + (2 + 5 * 2 + 1) * cw, top + 7.5 * rh).right_click(0, 0);
    run("PLOT_BATCH", "plot_batch.DLL");
    // The default of -1 tells a key that was never written from one written as 0, so 1 here proves
    // that the value was saved under memory 2.
    EXPECT_EQ(setting("plot_batch", "PLOT_BATCH", "m_renzoku->print_on_layer_sw-2", -1), 1);
    EXPECT_EQ(setting("plot_batch", "PLOT_BATCH", "quick_mem_number", -1), 5);
    // Memory 5 had its layer list before the switch. Finding it unchanged shows that leaving
    // memory 2 did not write that panel's values over it.
    EXPECT_NE(settings("plot_batch").find("m_renzoku->print_on_layer_char-5=7-9"), std::string::npos);
}

TEST_F(PlotBatchRun, APrinterJobGetsOnePagePerDrawingInListOrder)
{
    // Written out of order on purpose, so that the list order cannot be mistaken for the order in
    // which the files were made.
    drawing("b.gyw", 2);
    drawing("a.gyw", 1);
    drawing("c.gyp", 3);
    folder_setting();
    x->pdf_output_sw = 0;
    Xproc* t = host_xproc();
    t->print_job_begin = batch_test_begin;
    t->print_job_end = batch_test_end;
    t->print_page = batch_test_page;
    g_batch_pages.clear();
    g_batch_printer_cancelled = false;
    const std::string before = s.dump();
    print_and_leave();
    // Must stop the test on failure, because the loop below indexes three pages.
    ASSERT_EQ(g_batch_pages.size(), 3u);
    // a (one line), b (two), c (three): sorted by name.
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(plugin_test::sorted_lines(g_batch_pages[k]).size(), k + 1) << g_batch_pages[k];
    EXPECT_EQ(s.dump(), before);
    // A cancelled print dialog prints nothing and changes nothing.
    g_batch_pages.clear();
    g_batch_printer_cancelled = true;
    s.click(left + 2 * plugin_test::panel_cell_width(), top + plugin_test::panel_row_height() / 2).right_click(0, 0);
    run("PLOT_BATCH", "plot_batch.DLL");
    EXPECT_TRUE(g_batch_pages.empty());
    EXPECT_EQ(s.dump(), before);
}

TEST_F(PlotBatchRun, APreviewAndASelectionClickLeaveTheDrawingAsItWas)
{
    drawing("a.gyw", 2);
    drawing("b.gyw", 1);
    folder_setting();
    x->pdf_output_sw = 0;
    host_xproc()->host_add_line(z, nullptr, 0, 10, 10, 500, 500, 0, 1, 1, 1);
    std::snprintf(z->file_name, sizeof z->file_name, "%s", "mine");
    const std::string before = s.dump();
    s.right_click(0, 0);
    run("PLOT_BATCH", "plot_batch.DLL");
    left = x->panel_rect[0];
    top = x->panel_rect[1];
    const int cw = plugin_test::panel_cell_width(), rh = plugin_test::panel_row_height();
    // A right click on the first row previews a.gyw until the next click;
    // a left click on the second row leaves b.gyw out; "印刷実行" prints a only.
    Xproc* t = host_xproc();
    t->print_job_begin = batch_test_begin;
    t->print_job_end = batch_test_end;
    t->print_page = batch_test_page;
    g_batch_pages.clear();
    g_batch_printer_cancelled = false;
    // The first left click falls on the same row as the preview, yet it just ends the preview and
    // does not switch a.gyw off. The click one row lower is the first to change the selection.
    s.right_click(left + 10 * cw, top + 10.5 * rh)
        .click(left + 10 * cw, top + 10.5 * rh)
        .click(left + 10 * cw, top + 11.5 * rh)
        .click(left + 2 * cw, top + rh / 2)
        .right_click(0, 0);
    run("PLOT_BATCH", "plot_batch.DLL");
    ASSERT_EQ(g_batch_pages.size(), 1u);
    // The line counts tell the drawings apart: a.gyw has two lines and b.gyw one, so 2 shows that
    // the right one was left out.
    EXPECT_EQ(plugin_test::sorted_lines(g_batch_pages[0]).size(), 2u);
    EXPECT_EQ(s.dump(), before);
    EXPECT_STREQ(z->file_name, "mine");
}

TEST_F(PlotBatchRun, TypesSwitchedOffAreNotPrintedAndNothingLeftSays)
{
    drawing("a.gyw", 1);
    // Index 1 is the GYW type, as in the type switches of the list tests. With it off, the
    // folder's single drawing drops out and nothing is left to print.
    folder_setting("m_renzoku->ext_sw[1]-0=0\r\n");
    print_and_leave();
    // The empty list is noticed before a target is asked for, so no file dialog may appear ahead
    // of the message.
    EXPECT_TRUE(files.shown.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "\x88\xF3\x8D\xFC\x83t\x83@\x83""C\x83\x8B\x82\xAA\x8Ew\x92\xE8\x82\xB3\x82\xEA\x82"
                                   "\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81""B");
}

TEST_F(PlotBatchRun, AMissingFolderWarns)
{
    write_settings("plot_batch", "[PLOT_BATCH]\r\nm_renzoku->holder-0=" + stored(dir) + "\\missing\\\r\n");
    s.right_click(0, 0).right_click(0, 0);
    run("PLOT_BATCH", "plot_batch.DLL");
    ASSERT_FALSE(plugin_test::seen().messages.empty());
    EXPECT_NE(plugin_test::seen().messages[0].find("\x8Ew\x92\xE8\x82\xCC\x83z\x83\x8B\x83_"), std::string::npos);
    EXPECT_GE(plugin_test::seen().warnings, 1);
}

}  // namespace

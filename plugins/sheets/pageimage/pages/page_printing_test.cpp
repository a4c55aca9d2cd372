// Printing pages from PAGEING: the print drawing each page hands to the
// print services (caught in their slots), and a bound PDF read back by
// poppler.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "main/drawlib/primitives/drawing_dump.h"
#include "main/fileops/choosers/common_dialog.h"
#include "main/print/output/print_jobs.h"
#include "main/host/table/plugin_abi.h"
#include "platform/files/win_paths.h"
#include "platform/system/edit_box.h"
#include "platform/system/file_dialog.h"
#include "platform/system/message_box.h"
#include "plugins/sheets/pageimage/pageimage_test_support.h"

namespace {

using namespace pageimage;
using pageimage_test::PageimageTest;
using plugin_test::panel_cell;

// What the print services were handed.
struct PrintedPage {
    std::string dump;
    bool hidden_marks = true;  // layers 194..200 were not shown
    bool through_view = false;
    int dialog = 0;
};
std::vector<PrintedPage> g_printed;
int g_modifier_keys = 0;

PrintedPage printed_from(const ZumenRecord* z)
{
    PrintedPage p;
    p.dump = drawing_dump(z);
    for (int n = kRuleLayer; n <= kFrameLayer; ++n) p.hidden_marks = p.hidden_marks && z->disp_layer[n] == 0;
    return p;
}

HostDC caught_job_begin(const char*) { return reinterpret_cast<HostDC>(static_cast<intptr_t>(1)); }
int caught_job_end() { return 1; }
int caught_print_page(HostDC, ZumenRecord* z)
{
    g_printed.push_back(printed_from(z));
    return 1;
}
int caught_print_via_view(int flag, const char*)
{
    PrintedPage p = printed_from(host_xval()->current_drawing);
    p.through_view = true;
    p.dialog = flag;
    g_printed.push_back(p);
    return 1;
}
int caught_modifier_keys() { return g_modifier_keys; }

class PagePrinting : public PageimageTest {
protected:
    void SetUp() override
    {
        PageimageTest::SetUp();
        g_printed.clear();
        g_modifier_keys = 0;
        x->host_version = QV_HOST_VERSION;
        x->pdf_output_sw = 0;
        platform::set_message_box_backend(&boxes);
        platform::set_edit_box_backend(&typed);
        platform::set_file_dialog_backend(&files);
        std::snprintf(z->file_name, sizeof z->file_name, "%s", "plan");
    }
    void TearDown() override
    {
        if (caught) {
            Xproc* t = host_xproc();
            t->print_job_begin = saved_begin;
            t->print_job_end = saved_end;
            t->print_page = saved_page;
            t->print_via_view = saved_view;
            t->get_modifier_keys = saved_keys;
        }
        platform::set_message_box_backend(nullptr);
        platform::set_edit_box_backend(nullptr);
        platform::set_file_dialog_backend(nullptr);
        PageimageTest::TearDown();
    }
    // The print services' slots catch what they are handed.
    void catch_prints()
    {
        Xproc* t = host_xproc();
        saved_begin = t->print_job_begin;
        saved_end = t->print_job_end;
        saved_page = t->print_page;
        saved_view = t->print_via_view;
        saved_keys = t->get_modifier_keys;
        t->print_job_begin = caught_job_begin;
        t->print_job_end = caught_job_end;
        t->print_page = caught_print_page;
        t->print_via_view = caught_print_via_view;
        t->get_modifier_keys = caught_modifier_keys;
        caught = true;
    }
    // A book of four pages with the view on page 1, numbered from `start`,
    // "&P&" texts printed on pages range_first..range_last; on each page a
    // "P.&P&" text on layer 190, a content line, a rule line (194) and a
    // frame line (200).
    void book(int start, int range_first, int range_last, int bound)
    {
        g = pageimage_test::a4_book(4, 0, -1680);
        g.start_number = start;
        g.range_first = range_first;
        g.range_last = range_last;
        add_grid_text(g);
        for (int k = 0; k < 4; ++k) {
            const Box c = cell_box(g, k);
            add_text("P.&P&", 800, c.y1 + 300, kNumberLayer);
            host_xproc()->host_add_line(z, nullptr, 0, 800, c.y1 + 400, 900, c.y1 + 400 + k, 5, 1, 1, 1);
            host_xproc()->host_add_line(z, nullptr, 0, 800, c.y1 + 500, 900, c.y1 + 500, kRuleLayer, 1, 1, 1);
            host_xproc()->host_add_line(z, nullptr, 0, 800, c.y1 + 600, 900, c.y1 + 600, kFrameLayer, 1, 1, 1);
        }
        write_settings("pageimage", "[PAGEING]\r\nprint_page_type=" + std::to_string(bound) + "\r\n");
    }
    // The texts of a printed page's dump.
    static std::vector<std::string> texts_of(const PrintedPage& p)
    {
        std::vector<std::string> t;
        for (const auto& r : pageimage_test::book_rows(p.dump))
            if (r.kind == "text") t.push_back(r.text);
        return t;
    }
    // Types the selection into the panel's text field, then "印刷"; the
    // right button beside the rebuilt panel ends.
    void print_selection(const char* selection)
    {
        const auto field = panel_cell(20, 10, 8);
        const auto print = panel_cell(20, 1, 8);
        typed.queue(selection);
        s.click(field.x, field.y).click(print.x, print.y).right_click(0, 0);
        run("PAGEING", "pageimage.DLL");
    }
    PageGrid g;
    platform::RecordingMessageBox boxes;
    platform::ScriptedEditBoxes typed;
    platform::RecordingFileDialog files;
    bool caught = false;
    decltype(Xproc::print_job_begin) saved_begin = nullptr;
    decltype(Xproc::print_job_end) saved_end = nullptr;
    decltype(Xproc::print_page) saved_page = nullptr;
    decltype(Xproc::print_via_view) saved_view = nullptr;
    decltype(Xproc::get_modifier_keys) saved_keys = nullptr;
};

TEST_F(PagePrinting, AnEmptySelectionPrintsTheCurrentPageAndKeepsIt)
{
    catch_prints();
    book(6, 0, 3, 1);
    const std::string before = s.dump();
    const double origin[2] = {z->header_values[0], z->header_values[1]};
    const auto print = panel_cell(20, 1, 8);
    // "印刷", a click to confirm "現在のページを印刷します。", "印刷" again
    // (the selection is "*1" now: no question), the right button ends.
    s.click(print.x, print.y).click(0, 0).click(print.x, print.y).right_click(0, 0);
    run("PAGEING", "pageimage.DLL");
    ASSERT_EQ(g_printed.size(), 2u);
    for (const PrintedPage& p : g_printed) {
        EXPECT_FALSE(p.through_view);
        // Page 1 is numbered 7; its marks, rules and frames do not print.
        EXPECT_EQ(texts_of(p), (std::vector<std::string>{"P.7"}));
        EXPECT_TRUE(p.hidden_marks);
        EXPECT_NE(p.dump.find("(800,400)-(900,401)"), std::string::npos) << p.dump;
    }
    // The drawing keeps its print origin; its primitives are all there.
    EXPECT_EQ(z->header_values[0], origin[0]);
    EXPECT_EQ(z->header_values[1], origin[1]);
    EXPECT_EQ(pageimage_test::book_rows(s.dump()).size(), pageimage_test::book_rows(before).size());
}

TEST_F(PagePrinting, NumberTextsOutsideTheRangeDisappear)
{
    catch_prints();
    book(1, 2, 3, 1);
    print_selection("*1");
    ASSERT_EQ(g_printed.size(), 1u);
    EXPECT_TRUE(texts_of(g_printed[0]).empty());
}

TEST_F(PagePrinting, EachPageAJobOfItsOwnThroughTheView)
{
    catch_prints();
    book(1, 0, 3, 0);
    print_selection("2-3");
    ASSERT_EQ(g_printed.size(), 2u);
    EXPECT_TRUE(g_printed[0].through_view);
    EXPECT_EQ(g_printed[0].dialog, 1);  // the dialog for the first page only
    EXPECT_EQ(g_printed[1].dialog, 0);
    EXPECT_EQ(texts_of(g_printed[0]), (std::vector<std::string>{"P.2"}));
    EXPECT_EQ(texts_of(g_printed[1]), (std::vector<std::string>{"P.3"}));
    // The warning before several pages came first.
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_NE(boxes.shown[0].text.find("[SHIFT]"), std::string::npos);
    EXPECT_EQ(boxes.shown[0].text.find("[ESC]"), std::string::npos);
}

TEST_F(PagePrinting, EscapeAfterTheFirstPageAsksAndStops)
{
    catch_prints();
    book(1, 0, 3, 1);
    g_modifier_keys = 8;  // Escape held
    print_selection("1-3");
    EXPECT_EQ(g_printed.size(), 1u);
    ASSERT_GE(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown.back().text, "\x88\xF3\x8D\xFC\x82\xF0\x8E~\x82\xDF\x82\xDC\x82\xB7\x82\xA9\x81H");
}

TEST_F(PagePrinting, ASelectionNamingNoPagePrintsNothing)
{
    catch_prints();
    book(1, 0, 3, 1);
    print_selection("99");
    EXPECT_TRUE(g_printed.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "\x88\xF3\x8D\xFC\x83y\x81[\x83W\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81""B");
}

std::string printing_run(const std::string& cmd)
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

TEST_F(PagePrinting, ABoundPdfHoldsTheSelectedPages)
{
    char templ[] = "/tmp/qv_pageimage_XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    const std::string dir = templ;
    book(1, 0, 3, 1);
    // The drawing lives in the folder: the PDF is proposed beside it.
    char drive[512], folder[512], name[512], ext[512];
    host_split_path_into((platform::to_stored_path(dir) + "\\plan.gyw").c_str(), drive, folder, name, ext);
    std::snprintf(z->file_drive, sizeof z->file_drive, "%.255s", drive);
    std::snprintf(z->file_dir, sizeof z->file_dir, "%s", folder);
    x->pdf_output_sw = 1;
    x->paper_width2 = 297;
    x->prev_paper_tate = 1;
    x->pdf_dpi = 100;
    files.queue_choice({dir + "/plan(2-3).pdf"});
    // The program's file dialog and print services (the plug-in host of
    // the tests leaves their slots empty).
    Xproc* t = host_xproc();
    const Xproc kept = *t;
    if (t->file_show_common_dialog == nullptr) t->file_show_common_dialog = file_show_common_dialog;
    if (t->print_job_begin == nullptr) t->print_job_begin = print_job_begin;
    if (t->print_job_end == nullptr) t->print_job_end = print_job_end;
    if (t->print_page == nullptr) t->print_page = print_page;
    print_selection("2-3");
    t->file_show_common_dialog = kept.file_show_common_dialog;
    t->print_job_begin = kept.print_job_begin;
    t->print_job_end = kept.print_job_end;
    t->print_page = kept.print_page;
    ASSERT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(files.shown[0].name, "plan(2-3).pdf");
    EXPECT_EQ(x->pdf_page_count, 2);
    const std::string file = dir + "/plan(2-3).pdf";
    EXPECT_EQ(access(file.c_str(), F_OK), 0);
    if (std::system("command -v pdfinfo >/dev/null 2>&1") != 0) {
        std::system(("rm -rf " + dir).c_str());
        QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils missing: the PDF was not read back";
    }
    const std::string info = printing_run("pdfinfo '" + file + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    std::system(("rm -rf " + dir).c_str());
}

}  // namespace

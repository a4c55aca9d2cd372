// PDF output through the pipeline (bands and the PDF writer) and the
// printer path through Qt's own PDF output, checked by qpdf and poppler
// (skipped with a message when they are missing).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "cmake/test_needs.h"
#include "main/commands/commands_test_support.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/print/output/print_geometry.h"
#include "main/print/output/print_jobs.h"
#include "main/print/output/print_pdf_test_support.h"
#include "main/print/output/print_routine.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/font_faces.h"
#include "platform/gfx/image_dc.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"
#include "platform/widgets/qt_printing.h"

namespace {

using commands_test::CommandTest;

// The shell's own lookup exits with 0 only when it finds the tool. The name goes into the command
// unquoted, so it must be one plain word.
bool pdft_have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// Error output is merged into the result because the callers judge a tool by its text. The exit
// status is dropped, and a pipe that can't be opened gives an empty string.
std::string pdft_run(const std::string& cmd)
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

// Takes the value from a "key:   value" line of pdfinfo's output, without the padding spaces and
// up to the end of the line: "Pages:   1" gives "1". A missing key gives an empty string, and a
// last line without a newline is taken to its end.
std::string pdft_field(const std::string& info, const std::string& key)
{
    const size_t at = info.find(key + ":");
    if (at == std::string::npos) return "";
    const size_t v = info.find_first_not_of(' ', at + key.size() + 1);
    return info.substr(v, info.find('\n', v) - v);
}

using print_pdf_test::Ppm;

Ppm pdft_read_ppm(const std::string& path) { return print_pdf_test::read_ppm(path); }

// Gives each test its own temporary folder, a landscape A4 page at 400 dpi written as PDF, and a
// message box that records instead of showing. The tests change only the fields they are about, so
// a new print switch that affects the result needs a fixed value here too.
class PrintPdf : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char templ[] = "/tmp/qv_print_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir = templ;
        xtov_new(z);
        // With this factor and a print scale of 1, 1000 drawing units are one millimetre on paper:
        // x = 297000 is the right edge of the page.
        z->plot_scale = 0.001;
        z->print_scale = 1;
        z->header_values[0] = z->header_values[1] = 0;
        x->print_bairitu_sw = 0;
        x->v2_genten = 0;
        x->print_rotate_sw = 0;
        x->able_paper_size_sw = 0;
        x->print_date_sw = x->print_file_name_sw = x->print_gakusei_sw = 0;
        x->bmp_diza_sw = 0;
        x->pdf_output_sw = 1;
        x->pdf_page_count = 1;
        x->paper_width2 = 297;
        x->prev_paper_tate = 0;
        x->pdf_dpi = 400;
        // The folder must end in a backslash, since the file name is appended to it directly; the
        // failure test below expects exactly folder + name in its message.
        const std::string folder = platform::to_stored_path(dir) + "\\";
        std::snprintf(x->pdf_output_folder, sizeof x->pdf_output_folder, "%s", folder.c_str());
        platform::set_message_box_backend(&boxes_shown);
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test body at once, so a job may still be open here.
        if (print_job_open()) print_job_end();
        x->pdf_output_sw = 0;
        platform::set_print_backend(nullptr);
        // The recorder is a member of the fixture and dies with it, so the global pointer to it
        // must be dropped first.
        platform::set_message_box_backend(nullptr);
        std::system(("rm -rf " + dir).c_str());
        CommandTest::TearDown();
    }
    // Adds a line in pen 1, the pen whose widths the later tests set through index 1. y grows
    // downward on the page.
    void line(double x1, double y1, double x2, double y2) { xtov_set_line(z, nullptr, 0, 0, x1, y1, x2, y2, 0, 1, 1, 1); }
    std::string dir;
    platform::RecordingMessageBox boxes_shown;
};

// Prints one page to a PDF, lets poppler turn it back into pixels, then renders the same bands
// directly and compares the two pictures in both directions.
TEST_F(PrintPdf, APageBecomesAPdfEqualToItsBands)
{
    // Lines across the bands' borders and a box near the far corner.
    line(0, 0, 297000, 210000);
    // 70 mm is 1102.4 pixels at 400 dpi, and a third of the page's 3306 rows is 1102, so this line
    // lies where the first of three equal bands meets the second.
    line(10000, 70000, 287000, 70000);
    line(280000, 200000, 290000, 200000);
    // In PDF mode there is no device context to hand out, so null is the normal result here. Only
    // print_job_open() tells whether the job started.
    EXPECT_EQ(print_job_begin("a"), nullptr);
    ASSERT_TRUE(print_job_open());
    EXPECT_EQ(print_page(nullptr, z), 1);
    print_job_end();
    const std::string file = dir + "/a.pdf";
    ASSERT_EQ(access(file.c_str(), F_OK), 0);
    EXPECT_TRUE(boxes_shown.shown.empty());
    // The checks above need no tools and have already run. Only reading the file back is skipped.
    if (!pdft_have("qpdf") || !pdft_have("pdftoppm") || !pdft_have("pdfinfo"))
        QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils or qpdf missing: the PDF was not read back";
    EXPECT_NE(pdft_run("qpdf --check " + file).find("No syntax or stream encoding errors"), std::string::npos);
    const std::string info = pdft_run("pdfinfo " + file);
    EXPECT_EQ(pdft_field(info, "Pages"), "1");
    // 297 mm is 841.89 points and 210 mm about 595.3. Comparing 14 characters leaves out the
    // further decimals and the unit.
    EXPECT_EQ(pdft_field(info, "Page size").substr(0, 14), "841.89 x 595.3");
    // Scaling to a fixed pixel size, rather than by resolution, keeps rounding of the page size
    // from shifting the raster against the bands.
    pdft_run("pdftoppm -scale-to-x 4676 -scale-to-y 3306 " + file + " " + dir + "/p");
    const Ppm page = pdft_read_ppm(dir + "/p-1.ppm");
    ASSERT_EQ(page.width, 4676);
    ASSERT_EQ(page.height, 3306);
    // The bands as the print routine renders them.
    const PdfPageLayout l = pdf_page_layout(x);
    ASSERT_EQ(l.bands, 3);
    long missing = 0, extra = 0, dark = 0;
    // One flag per page pixel. The bands are stacked into it by row, so together they must not be
    // taller than the page.
    std::vector<bool> band_dark(static_cast<size_t>(l.width) * l.height, false);
    for (int i = 0; i < l.bands; ++i) {
        platform::ImageDC band(l.width, l.band_height, 400);
        // The negative offset moves the page up by the bands already rendered, so that band i's
        // first row is page row i * band_height.
        print_drawing_on_dc(z, &band, 0, 0, l.width, l.height, l.width, l.height, 400, 1, 0, -l.band_height * i);
        for (int y = 0; y < l.band_height; ++y)
            for (int px = 0; px < l.width; ++px)
                if ((band.surface().pixels()[static_cast<size_t>(y) * l.width + px] & 0xFFFFFF) != 0xFFFFFF)
                    band_dark[static_cast<size_t>(y + i * l.band_height) * l.width + px] = true;
    }
    // True when the test holds for the pixel or one of its eight neighbours. Positions outside the
    // page are left out before the test runs, because neither picture checks its own bounds.
    auto near = [&](auto&& test, int px, int py) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int qx = px + dx, qy = py + dy;
                if (qx >= 0 && qy >= 0 && qx < l.width && qy < l.height && test(qx, qy)) return true;
            }
        return false;
    };
    for (int py = 0; py < l.height; ++py)
        for (int px = 0; px < l.width; ++px) {
            const bool b = band_dark[static_cast<size_t>(py) * l.width + px];
            dark += b ? 1 : 0;
            // Ink of the bands that the PDF lost counts as missing; ink in the PDF that no band
            // has counts as extra.
            if (b && !near([&](int qx, int qy) { return page.dark(qx, qy); }, px, py)) ++missing;
            if (page.dark(px, py) && !near([&](int qx, int qy) { return band_dark[static_cast<size_t>(qy) * l.width + qx]; }, px, py))
                ++extra;
        }
    // Guards against two blank pages passing as equal. It also gives the limit below a meaning:
    // with 5001 dark pixels at most 25 may be missing, since 25 * 200 is still below 5001.
    EXPECT_GT(dark, 5000);
    // The reader resamples by a fraction of a pixel: a one-pixel diagonal
    // may lose a pixel where it merges two rows, never more.
    EXPECT_LT(missing * 200, dark) << missing << " of " << dark;
    EXPECT_EQ(extra, 0);
}

// The subfolder is never created, so opening the output file fails. The job must stay closed and
// exactly one message must name the full path.
TEST_F(PrintPdf, AFolderThatCannotBeWrittenIsReported)
{
    const std::string folder = platform::to_stored_path(dir + "/missing") + "\\";
    std::snprintf(x->pdf_output_folder, sizeof x->pdf_output_folder, "%s", folder.c_str());
    // The name already has its extension in capitals. The expected message shows it kept as given,
    // with no second ".pdf" added.
    EXPECT_EQ(print_job_begin("b.PDF"), nullptr);
    EXPECT_FALSE(print_job_open());
    ASSERT_EQ(boxes_shown.shown.size(), 1u);
    EXPECT_EQ(boxes_shown.shown[0].text, folder + "b.PDF" + platform::utf8_to_cp932("\r\nを作成できませんでした。"));
}

TEST_F(PrintPdf, APaperTooLargeForItsResolutionIsRefused)
{
    // 99000 mm at 12000 dpi would be about 46.8 million pixels across.
    x->paper_width2 = 99000;
    x->pdf_dpi = 12000;
    EXPECT_EQ(print_job_begin("c"), nullptr);
    EXPECT_FALSE(print_job_open());
    ASSERT_EQ(boxes_shown.shown.size(), 1u);
    EXPECT_EQ(boxes_shown.shown[0].text, platform::utf8_to_cp932("用紙が大きすぎて出力できません。"));
    // The refusal has to come before the output file is created, so no empty PDF is left behind.
    EXPECT_NE(access((dir + "/c.pdf").c_str(), F_OK), 0);
}

// With PDF output switched off, the job goes to the print backend, here Qt's printer writing to a
// file. Unlike the PDF path it has unprintable margins and hands out a device context.
TEST_F(PrintPdf, ThePrinterPathThroughQtsPdfOutput)
{
    x->pdf_output_sw = 0;
    platform::QtPrintBackend printer(nullptr);
    const std::string file = dir + "/printer.pdf";
    // A portrait A4 page with 5 mm margins at 300 dpi: 5 mm is 59 pixels and 210 mm is 2480, the
    // values expected of the geometry below.
    printer.print_to_pdf_file(file, 210, 297, 5, 300);
    platform::set_print_backend(&printer);
    const platform::PrintPageGeometry g = printer.geometry();
    EXPECT_EQ(g.dpi, 300);
    EXPECT_NEAR(g.offset_x, 59, 1);  // Qt rounds the page to whole points
    EXPECT_NEAR(g.paper_width, 2480, 1);
    // From the paper's corner (origin mode 0): a line 20 mm down, from the
    // left edge to 100 mm.
    line(0, 20000, 100000, 20000);
    HostDC dc = print_job_begin_with("printer", false);
    ASSERT_NE(dc, nullptr);
    print_page(dc, z);
    // What a plug-in's UPRINT writes on the page.
    auto* page_dc = static_cast<platform::DeviceContext*>(dc);
    platform::LogFont lf;
    lf.height = -80;
    const std::string face = platform::utf8_to_cp932("IPAGothic");
    std::snprintf(lf.face_name, sizeof lf.face_name, "%s", face.c_str());
    platform::Font* font = platform::create_font(lf);
    platform::Font* old = page_dc->select_font(font);
    const std::string text = platform::utf8_to_cp932("印刷テスト");
    EXPECT_TRUE(page_dc->text_out(100, 600, text.c_str(), static_cast<int>(text.size())));
    // The font must not be selected in the context when it is deleted, so the old one goes back
    // first.
    page_dc->select_font(old);
    platform::delete_object(font);
    print_job_end();
    // The backend is a local of this test, so the global pointer must not outlast it.
    platform::set_print_backend(nullptr);
    ASSERT_EQ(access(file.c_str(), F_OK), 0);
    if (!pdft_have("pdftoppm") || !pdft_have("pdfinfo") || !pdft_have("pdftotext"))
        QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils missing: the PDF was not read back";
    EXPECT_EQ(pdft_field(pdft_run("pdfinfo " + file), "Page size").substr(0, 9), "595 x 842");
    // pdftotext extracts characters, not shapes, so this fails if the text reached the page only
    // as a picture.
    EXPECT_NE(pdft_run("pdftotext " + file + " -").find("印刷テスト"), std::string::npos);
    pdft_run("pdftoppm -r 300 " + file + " " + dir + "/q");
    const Ppm page = pdft_read_ppm(dir + "/q-1.ppm");
    ASSERT_GE(page.width, 2470);
    // 20 mm at 300 dpi: row 236; the line starts at the printable area.
    int first = -1, last = -1;
    for (int px = 0; px < page.width; ++px)
        if (page.dark(px, 236) || page.dark(px, 237)) {
            if (first < 0) first = px;
            last = px;
        }
    // The line is drawn from x = 0, the paper's corner, but ink begins only after the unprintable
    // margin. Its end stays at 100 mm, pixel 1181, so the margin cuts the line and does not shift
    // it.
    EXPECT_NEAR(first, g.offset_x, 1);
    EXPECT_NEAR(last, 1181, 2);
    // Nothing in the margins.
    for (int py = 0; py < 59; ++py)
        for (int px = 0; px < page.width; ++px) ASSERT_FALSE(py < g.offset_y && page.dark(px, py)) << px << "," << py;
}

}  // namespace

namespace {

// The PDF page at 400 dpi, rendered back by poppler (empty when missing).
Ppm pdft_page_at_400(const std::string& dir, const std::string& name)
{
    // pdftoppm adds "-1" to the output name for the first page. If the tool or the PDF fails, no
    // picture appears and the reader returns an empty page, which is why callers assert the width
    // first.
    pdft_run("pdftoppm -r 400 " + dir + "/" + name + ".pdf " + dir + "/" + name);
    return pdft_read_ppm(dir + "/" + name + "-1.ppm");
}

// The darkest grey and the number of rows darker than half grey in a
// column between two rows.
struct ColumnInk {
    int darkest = 255, rows = 0;
};
// The lower end is cut to the page, but x and from_y must already lie inside it. An empty range
// leaves 255 and 0 rows, which reads as blank paper.
ColumnInk pdft_column_ink(const Ppm& page, int x, int from_y, int to_y)
{
    ColumnInk ink;
    for (int y = from_y; y <= to_y && y < page.height; ++y) {
        const auto* p = reinterpret_cast<const unsigned char*>(page.rgb.data()) + (static_cast<size_t>(y) * page.width + x) * 3;
        const int grey = (p[0] + p[1] + p[2]) / 3;
        ink.darkest = std::min(ink.darkest, grey);
        ink.rows += grey < 128 ? 1 : 0;
    }
    return ink;
}

TEST_F(PrintPdf, PensPrintInTheirWidthsInBlack)
{
    if (!pdft_have("pdftoppm"))
        QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils missing: the PDF was not read back";
    // A line 50 mm down in pen 1, as drawn (1:1).
    line(20000, 50000, 200000, 50000);
    struct Case {
        int width_mode;
        int dots;
        double mm;
        int rows;  // rows of ink at 400 dpi
    };
    // Millimetre widths: 0.5 mm is 7.9 pixels at 400 dpi; dot widths are
    // dots of the screen (100 an inch), 4 pixels each at 400 dpi.
    x->crt_dpi = 100;
    // The second and third cases check the scaling of dots: 4 dots times 400/100 are 16 rows, 1
    // dot is 4. In the first case the dot count must be ignored in favour of the millimetres.
    for (const Case c : {Case{1, 1, 0.5, 8}, Case{0, 4, 0.1, 16}, Case{0, 1, 0.1, 4}}) {
        z->pen_width_sw = c.width_mode;
        z->pen_width[1] = c.dots;
        z->pen_width_mili[1] = c.mm;
        z->print_pen_color[1] = 0;
        // Both dot cases share one name, so each page has to be rendered and read before the next
        // job begins.
        const std::string name = "pen" + std::to_string(c.width_mode);
        EXPECT_EQ(print_job_begin(name.c_str()), nullptr);
        print_page(nullptr, z);
        print_job_end();
        const Ppm page = pdft_page_at_400(dir, name);
        ASSERT_GT(page.width, 4000);
        // 50 mm is row 787. The 41 rows searched around it hold even the widest line of 16, and
        // column 2000, at 127 mm, lies well within the line's 20 to 200 mm.
        const int row = static_cast<int>(50 / 25.4 * 400);
        const ColumnInk ink = pdft_column_ink(page, 2000, row - 20, row + 20);
        EXPECT_NEAR(ink.rows, c.rows, 1) << "width mode " << c.width_mode;
        // A line thinner than a pixel would come back grey, so the darkness is checked as well as
        // the row count.
        EXPECT_LT(ink.darkest, 40) << "width mode " << c.width_mode;
    }
}

}  // namespace

namespace {

// Automatic fit takes the drawing's extent to the paper less its 5 mm
// margins, from the top-left corner inside them, whatever origin mode was
// chosen: a plan 10 m by 7 m fills the A4 page's height between the
// margins (1:35), its top-left corner 5 mm inside the page's.
TEST_F(PrintPdf, AnAutoFittedPlanFillsThePageInsideItsMargins)
{
    if (!pdft_have("pdftoppm"))
        QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils missing: the PDF was not read back";
    x->print_bairitu_sw = 2;
    // The fit works out 1:35 for itself; this 100 is the user's scale, which must be back after
    // the print.
    z->print_scale = 100;
    z->pen_width_sw = 1;
    z->pen_width_mili[1] = 0.5;
    // The plan lies above the origin, at negative y, so a fit that ignored the extent's position
    // would put it off the page.
    line(0, -7000000, 10000000, -7000000);
    line(10000000, -7000000, 10000000, 0);
    line(10000000, 0, 0, 0);
    line(0, 0, 0, -7000000);
    for (const int mode : {0, 2}) {
        x->v2_genten = mode;
        const std::string name = "fit" + std::to_string(mode);
        EXPECT_EQ(print_job_begin(name.c_str()), nullptr);
        print_page(nullptr, z);
        print_job_end();
        EXPECT_EQ(x->v2_genten, mode);  // put back after the print
        EXPECT_EQ(z->print_scale, 100);
        const Ppm page = pdft_page_at_400(dir, name);
        ASSERT_GT(page.width, 4000);
        // 5 mm is 79 pixels; 7000 mm at 1:35 is 200 mm, 3150 pixels; 10000
        // mm is 285.7 mm, 4499 pixels.
        const int near = 79, bottom = near + 3150, right = near + 4499;
        // The pen is 8 pixels wide, 4 on each side of the edge, so a window of 6 either way allows
        // for that and a little rounding.
        EXPECT_LT(pdft_column_ink(page, page.width / 2, near - 6, near + 6).darkest, 128) << "top, mode " << mode;
        EXPECT_LT(pdft_column_ink(page, page.width / 2, bottom - 6, bottom + 6).darkest, 128) << "bottom, mode " << mode;
        EXPECT_GT(pdft_column_ink(page, page.width / 2, 0, near - 8).darkest, 250) << "above, mode " << mode;
        EXPECT_GT(pdft_column_ink(page, page.width / 2, bottom + 8, page.height - 1).darkest, 250);
        int left_ink = 255, right_ink = 255, beside = 255;
        for (int px = 0; px < page.width; ++px) {
            // Row 1000 lies between the top edge at 79 and the bottom edge at 3229, so only the
            // two vertical sides can cross it. Ink anywhere else lands in beside.
            const int grey = pdft_column_ink(page, px, 1000, 1000).darkest;
            if (std::abs(px - near) <= 6) left_ink = std::min(left_ink, grey);
            else if (std::abs(px - right) <= 6) right_ink = std::min(right_ink, grey);
            else beside = std::min(beside, grey);
        }
        EXPECT_LT(left_ink, 128) << "left, mode " << mode;
        EXPECT_LT(right_ink, 128) << "right, mode " << mode;
        EXPECT_GT(beside, 250) << "mode " << mode;
    }
}

}  // namespace

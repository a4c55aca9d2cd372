// The PDF writer: its file structure as written, and outside readers
// (qpdf, pdfinfo, pdftoppm) accepting and rendering what it writes; those
// checks are skipped with a message when poppler-utils or qpdf is missing.
#include "main/print/pdf/xout_pdf.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "platform/text/cp932.h"

namespace {

// Binary mode keeps byte offsets exact. A file that cannot be opened gives an empty string, so the
// searches in it fail.
std::string pdf_read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shell's own lookup decides: status 0 means the tool is on the path.
bool pdf_have(const char* tool)
{
    const std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Error output is merged in, so it shows in a failure message. The number appended is the raw wait
// status, so an exit code of 1 appears as 256.
std::string pdf_run(const std::string& cmd)
{
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (p == nullptr) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int rc = pclose(p);
    if (rc != 0) out += "\n[exit " + std::to_string(rc) + "]";
    return out;
}

// The value of a field of pdfinfo's output ("" when it is missing).
std::string pdf_field(const std::string& info, const std::string& key)
{
    // A plain substring search in which the first hit wins; the blanks that align the values are
    // skipped.
    const size_t at = info.find(key + ":");
    if (at == std::string::npos) return "";
    size_t v = info.find_first_not_of(' ', at + key.size() + 1);
    const size_t end = info.find('\n', v);
    return info.substr(v, end - v);
}

std::string pdf_inflate(const std::string& data)
{
    // 64 MiB is the limit for one stream. A larger or damaged one gives "", which the comparisons
    // then report.
    std::vector<unsigned char> out(64 << 20);
    uLongf len = out.size();
    if (uncompress(out.data(), &len, reinterpret_cast<const Bytef*>(data.data()), data.size()) != Z_OK) return "";
    return std::string(reinterpret_cast<char*>(out.data()), len);
}

// The bytes of stream object k.
std::string pdf_stream_of(const std::string& file, int k)
{
    // The leading line break keeps a search for object 6 from stopping at "16 0 obj".
    const std::string head = "\r\n" + std::to_string(k) + " 0 obj<<";
    size_t at = file.find(head);
    if (at == std::string::npos) return "";
    size_t length_at = file.find("/Length ", at);
    // 8 is the length of "/Length "; atoi stops at the first character that is not a digit.
    const int length = std::atoi(file.c_str() + length_at + 8);
    // 10 is the length of ">>stream" with its CR LF, so the data begins at the first compressed
    // byte.
    size_t data = file.find(">>stream\r\n", at) + 10;
    return file.substr(data, length);
}

// Each test gets a temporary folder of its own, so files with equal names in different tests do
// not meet.
class PdfWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/qv_pdf_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir = templ;
    }
    void TearDown() override
    {
        // Set QV_KEEP_PDF to keep the written files for a look at them.
        if (std::getenv("QV_KEEP_PDF") == nullptr) std::system(("rm -rf " + dir).c_str());
    }
    std::string path(const char* name) const { return dir + "/" + name; }
    // A DIB strip of a colour with a marker pixel per row at column row % w.
    static std::vector<std::uint8_t> strip(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        const int stride = (w * 3 + 3) & ~3;
        // The padding keeps the value 0xEE, so a comparison of whole buffers also notices a
        // changed padding byte.
        std::vector<std::uint8_t> d(static_cast<size_t>(stride) * h, 0xEE);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = d.data() + static_cast<size_t>(y) * stride + x * 3;
                // The marker wanders one column per row, which makes every row of a strip no
                // taller than it is wide distinct. A flipped or shifted strip of one plain colour
                // would otherwise look right.
                const bool marker = x == y % w;
                p[0] = marker ? 0 : b;
                p[1] = marker ? 0 : g;
                p[2] = marker ? 0 : r;
            }
        return d;
    }
    std::string dir;
};

// Follows one page from the exact bytes written to the pixels an outside reader draws.
TEST_F(PdfWriter, OneA4LandscapePageInThreeStrips)
{
    const std::string file = path("a4.pdf");
    CXoutPDF pdf;
    ASSERT_EQ(pdf.Open(1, 3, 297, 297 / std::sqrt(2.0), file.c_str()), 1);
    // 4676 pixels make 14028 bytes, a multiple of 4, so the rows have no padding and AddImage
    // works in the caller's buffer. Three strips of 1102 rows give the 3306 rows rendered below.
    const int W = 4676, B = 1102;
    std::vector<std::uint8_t> s0 = strip(W, B, 255, 0, 0), s1 = strip(W, B, 0, 255, 0), s2 = strip(W, B, 0, 0, 255);
    // One page takes objects 1 to 5 for the head, so the strips must be 6, 7 and 8 and the info
    // object 9.
    EXPECT_EQ(pdf.AddImage(s0.data(), W, B), 6);
    EXPECT_EQ(pdf.AddImage(s1.data(), W, B), 7);
    EXPECT_EQ(pdf.AddImage(s2.data(), W, B), 8);
    ASSERT_EQ(pdf.Finish(), 1);
    // The file is closed already, so a second call has nothing to finish.
    EXPECT_EQ(pdf.Finish(), 0);
    const std::string f = pdf_read_all(file);
    const std::string head("%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n%This is VANTREEL.\r\n");
    EXPECT_EQ(f.substr(0, head.size()), head);
    EXPECT_NE(f.find("1 0 obj<< /Type/Catalog /Outlines 2 0 R /Pages 3 0 R >>endobj\r\n"), std::string::npos);
    EXPECT_NE(f.find("3 0 obj<< /Type/Pages /Kids [ 4 0 R ] /Count 1 >>endobj\r\n"), std::string::npos);
    EXPECT_NE(f.find("4 0 obj<< /Type/Page /Parent 3 0 R /MediaBox [0 0 841.889764 595.305961] /Contents 5 0 R "
                     "/Resources <</XObject << /Img0 6 0 R /Img1 7 0 R /Img2 8 0 R >> >> /ProcSet [ /PDF /ImageC ] "
                     ">>endobj\r\n"),
              std::string::npos);
    // The three lifts are 2c, c and 0 with c = 595.305961 / 3, which puts strip 0 at the top of
    // the page.
    EXPECT_EQ(pdf_inflate(pdf_stream_of(f, 5)),
              " q 841.889764 0 0 198.435320 0.000000 396.870641 cm /Img0 Do Q "
              " q 841.889764 0 0 198.435320 0.000000 198.435320 cm /Img1 Do Q "
              " q 841.889764 0 0 198.435320 0.000000 0.000000 cm /Img2 Do Q ");
    EXPECT_NE(f.find("9 0 obj<< /ModDate(D:"), std::string::npos);
    EXPECT_NE(f.find("trailer\n<</Size 10/Root 1 0 R/Info 9 0 R>>\r\n"), std::string::npos);
    // The cross-reference table: 20 bytes an entry, each at its object.
    const size_t xref = f.rfind("\r\nxref\r\n") + 2;
    ASSERT_NE(xref, std::string::npos);
    // 32 bytes are "xref" and "0 10" with their line ends, 6 each, and the 20-byte free entry. The
    // entry of object 1 starts right after.
    EXPECT_EQ(f.substr(xref, 32), "xref\r\n0 10\r\n0000000000 65535 f\r\n");
    for (int k = 1; k < 10; ++k) {
        const std::string entry = f.substr(xref + 32 + (k - 1) * 20, 20);
        EXPECT_EQ(entry.substr(10), " 00000 n\r\n") << k;
        const long off = std::atol(entry.substr(0, 10).c_str());
        // The 6 is the length of " 0 obj": the offset must point at the first digit of the
        // object's number.
        EXPECT_EQ(f.compare(off, std::to_string(k).size() + 6, std::to_string(k) + " 0 obj"), 0) << k;
    }
    EXPECT_NE(f.find("startxref\r\n" + std::to_string(xref) + "\r\n%%EOF\r\n"), std::string::npos);
    // The caller's strips came back as they were.
    EXPECT_EQ(s1, strip(W, B, 0, 255, 0));

    if (!pdf_have("qpdf") || !pdf_have("pdfinfo") || !pdf_have("pdftoppm")) {
        QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils or qpdf missing: the outside readers were not asked";
    }
    EXPECT_NE(pdf_run("qpdf --check " + file).find("No syntax or stream encoding errors"), std::string::npos);
    const std::string info = pdf_run("pdfinfo " + file);
    EXPECT_EQ(pdf_field(info, "Pages"), "1") << info;
    // Only the first 14 characters are compared, so the last decimals of the height and the text
    // after them do not matter.
    EXPECT_EQ(pdf_field(info, "Page size").substr(0, 14), "841.89 x 595.3") << info;
    EXPECT_EQ(pdf_field(info, "Title"), "ZuMiVe") << info;
    EXPECT_EQ(pdf_field(info, "Producer"), "VANTREEL PDF VASTIK") << info;
    // One output pixel per image pixel: the page is the three strips, in
    // order.  The reader resamples by a fraction of a pixel, so a one-pixel
    // marker may land one pixel aside (or merge into the next row): pixels
    // within two of a marker are checked for the marker nearby instead.
    pdf_run("pdftoppm -scale-to-x 4676 -scale-to-y 3306 " + file + " " + dir + "/page");
    const std::string ppm = pdf_read_all(dir + "/page-1.ppm");
    const std::string header = "P6\n4676 3306\n255\n";
    ASSERT_EQ(ppm.compare(0, header.size(), header), 0);
    const std::vector<std::uint8_t>* strips[3] = {&s0, &s1, &s2};
    auto out_at = [&](int x, int y) {
        // The picture has three bytes a pixel and no row padding, so a pixel's place follows
        // directly from x, y and the header's length.
        return reinterpret_cast<const std::uint8_t*>(ppm.data() + header.size() + (static_cast<size_t>(y) * W + x) * 3);
    };
    // The two counts are judged differently: no colour may differ, while fewer than 330 of the
    // 3306 rows may lose their marker.
    long differ = 0, markers_missed = 0;
    for (int y = 0; y < 3 * B; ++y) {
        const std::vector<std::uint8_t>& s = *strips[y / B];
        // Output row 0 is the strip's row 1101, and output row 1101 its row 0.
        const int row = B - 1 - y % B;  // DIB rows are bottom-up
        const int marker = row % W;
        // Each seventh column is enough for flat colours and keeps the loop short.
        for (int x = 0; x < W; x += 7) {
            if (std::abs(x - marker) <= 2) continue;
            const std::uint8_t* dib = s.data() + static_cast<size_t>(row) * W * 3 + x * 3;
            const std::uint8_t* out = out_at(x, y);
            // The strip holds blue first and the rendered picture red first, so indices 0 and 2
            // are crossed.
            if (out[0] != dib[2] || out[1] != dib[1] || out[2] != dib[0]) ++differ;
        }
        // The first and last row of a strip border on other content; their colours were compared
        // above, but their markers are not looked for.
        if (y % B == 0 || y % B == B - 1) continue;
        bool seen = false;
        for (int x = std::max(0, marker - 2); x <= std::min(W - 1, marker + 2); ++x)
            seen = seen || (out_at(x, y)[0] < 128 && out_at(x, y)[1] < 128 && out_at(x, y)[2] < 128);
        if (!seen) ++markers_missed;
    }
    EXPECT_EQ(differ, 0);
    // A row the reader merges with its neighbour may lose its marker.
    EXPECT_LT(markers_missed, 3 * B / 10);
}

// No pages are announced, so the head ends at object 3 and the info object is number 4. The texts
// are changed between Open, which sets the defaults, and Finish, which writes them.
TEST_F(PdfWriter, InfoTextsAndTheirEscapes)
{
    CXoutPDF pdf;
    const std::string file = path("info.pdf");
    ASSERT_EQ(pdf.Open(0, 1, 10, 10, file.c_str()), 1);
    pdf.author = platform::utf8_to_cp932("山田");
    pdf.subject = "abc(1)";
    pdf.keywords = "a\\b";
    pdf.creator = "\x81";  // a lone lead byte: no conversion
    ASSERT_EQ(pdf.Finish(), 1);
    const std::string f = pdf_read_all(file);
    EXPECT_NE(f.find("3 0 obj<< /Type/Pages /Kids [ ] /Count 0 >>endobj"), std::string::npos);
    EXPECT_NE(f.find("4 0 obj<< /ModDate"), std::string::npos);
    // U+5C71 is written 5C 5C 71.
    EXPECT_NE(f.find(std::string(" /Author(\xFE\xFF\x5C\x5C\x71\x75\x30)", 17)), std::string::npos);
    EXPECT_NE(f.find(" /Subject(abc\\(1\\))"), std::string::npos);
    EXPECT_NE(f.find(" /Keywords(a\\\\b)"), std::string::npos);
    // The failed conversion leaves an empty value, and the entry itself is still written.
    EXPECT_NE(f.find(" /Creator()"), std::string::npos);
    if (!pdf_have("pdfinfo")) QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils missing";
    // A reader shows the Japanese author.
    const std::string one = path("one.pdf");
    CXoutPDF page;
    ASSERT_EQ(page.Open(1, 1, 10, 10, one.c_str()), 1);
    std::vector<std::uint8_t> s = strip(4, 1, 0, 0, 0);
    page.AddImage(s.data(), 4, 1);
    // Setting the author after the image is early enough, as the info object is written only by
    // Finish.
    page.author = platform::utf8_to_cp932("山田");
    page.Finish();
    const std::string info = pdf_run("pdfinfo -enc UTF-8 " + one);
    EXPECT_EQ(pdf_field(info, "Author"), "山田") << info;
}

// Five pixels need 15 bytes and one of padding, so this strip takes the path through a copy that
// the large page does not.
TEST_F(PdfWriter, StripsArePackedTopRowFirst)
{
    CXoutPDF pdf;
    const std::string file = path("s.pdf");
    ASSERT_EQ(pdf.Open(1, 1, 10, 10, file.c_str()), 1);
    std::vector<std::uint8_t> s = strip(5, 3, 10, 20, 30);  // rows of 16 bytes
    const std::vector<std::uint8_t> kept = s;
    EXPECT_EQ(pdf.AddImage(s.data(), 5, 3), 6);
    // Covers the padding bytes too, which packing and unpacking in place would have set to zero.
    EXPECT_EQ(s, kept);
    pdf.Finish();
    const std::string rgb = pdf_inflate(pdf_stream_of(pdf_read_all(file), 6));
    // 5 x 3 pixels of 3 bytes: the padding must be gone.
    ASSERT_EQ(rgb.size(), 45u);
    // The top row is the DIB's last row (2): its marker at column 2.
    EXPECT_EQ(rgb.substr(0, 9), std::string("\x0A\x14\x1E\x0A\x14\x1E\x00\x00\x00", 9));
    // Byte 30 starts the third packed row, the strip's row 0, so its marker comes first and is
    // followed by the plain colour 10, 20, 30.
    EXPECT_EQ(rgb.substr(30, 6), std::string("\x00\x00\x00\x0A\x14\x1E", 6));
}

// The first file stops after 2 of 6 strips; the second has enough objects to make the offset table
// grow.
TEST_F(PdfWriter, MissingStripsAreWhiteAndLongFilesStaySound)
{
    const std::string short_file = path("short.pdf");
    {
        CXoutPDF pdf;
        ASSERT_EQ(pdf.Open(3, 2, 20, 10, short_file.c_str()), 1);
        std::vector<std::uint8_t> s = strip(4, 2, 0, 0, 0);
        pdf.AddImage(s.data(), 4, 2);
        pdf.AddImage(s.data(), 4, 2);
    }  // finished by the destructor
    const std::string f = pdf_read_all(short_file);
    // Three pages use objects 1 to 9 for the head and 10 to 15 for the strips, four of them white;
    // 16 is the info object and 17 the size with entry 0.
    EXPECT_NE(f.find("/Size 17/Root 1 0 R/Info 16 0 R"), std::string::npos);
    const std::string long_file = path("long.pdf");
    {
        CXoutPDF pdf;
        ASSERT_EQ(pdf.Open(300, 3, 20, 10, long_file.c_str()), 1);
        std::vector<std::uint8_t> s = strip(4, 1, 200, 0, 0);
        // 300 pages of 3 strips. The offset table starts with 5 + 600 = 605 slots and has to reach
        // the info object, number 1504.
        for (int i = 0; i < 900; ++i) pdf.AddImage(s.data(), 4, 1);
        pdf.Finish();
    }
    if (!pdf_have("qpdf") || !pdf_have("pdfinfo"))
        QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils or qpdf missing";
    for (const std::string& file : {short_file, long_file})
        EXPECT_NE(pdf_run("qpdf --check " + file).find("No syntax or stream encoding errors"), std::string::npos) << file;
    EXPECT_EQ(pdf_field(pdf_run("pdfinfo " + short_file), "Pages"), "3");
    EXPECT_EQ(pdf_field(pdf_run("pdfinfo " + long_file), "Pages"), "300");
}

TEST_F(PdfWriter, BadArgumentsOpenNothing)
{
    CXoutPDF pdf;
    // This call and the next are refused by the argument check; the third passes it and fails when
    // the file is created, because the folder does not exist.
    EXPECT_EQ(pdf.Open(1, 0, 10, 10, path("x.pdf").c_str()), 0);
    EXPECT_EQ(pdf.Open(1, 1, 0.5, 10, path("x.pdf").c_str()), 0);
    EXPECT_EQ(pdf.Open(1, 1, 10, 10, (dir + "/missing/x.pdf").c_str()), 0);
    // A row of one pixel is padded to 4 bytes, hence the size.
    std::uint8_t px[4] = {};
    EXPECT_EQ(pdf.AddImage(px, 1, 1), -1);
    EXPECT_EQ(pdf.Finish(), 0);
    // The refused calls must not leave an empty file behind.
    EXPECT_NE(access(path("x.pdf").c_str(), F_OK), 0);
}

TEST_F(PdfWriter, DatesCarryTheLocalZone)
{
    struct Case {
        const char* zone;
        const char* text;
    } cases[] = {{"Asia/Tokyo", "+09'00')"}, {"UTC", "+00'00')"}};
    const char* old = std::getenv("TZ");
    // Copied, because setenv may invalidate the text that getenv points to.
    const std::string kept = old != nullptr ? old : "";
    for (const Case& c : cases) {
        setenv("TZ", c.zone, 1);
        // localtime_r need not reread TZ by itself, so the change is made known here.
        tzset();
        CXoutPDF pdf;
        const std::string file = path("tz.pdf");
        ASSERT_EQ(pdf.Open(0, 1, 10, 10, file.c_str()), 1);
        pdf.Finish();
        const std::string f = pdf_read_all(file);
        const size_t at = f.find("/ModDate(D:");
        ASSERT_NE(at, std::string::npos);
        // 11 is the length of "/ModDate(D:" and 14 that of the date and time digits; the 8
        // characters after them are the zone and the closing parenthesis.
        EXPECT_EQ(f.substr(at + 11 + 14, 8), c.text) << c.zone;
    }
    // The variable belongs to the whole process, so later tests must find it as it was. An unset
    // TZ is removed again, as an empty one would mean something else.
    if (old != nullptr) setenv("TZ", kept.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

}  // namespace

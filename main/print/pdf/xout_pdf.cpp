/*
 * Writes a PDF in one forward pass: Open fixes the object numbers and writes the head, the strips
 * are appended as they come, and Finish adds the info object, the cross-reference table and the
 * trailer. Output goes through WriteBytes, whose running byte count is what BeginObject stores as
 * an object's offset. Whoever writes an object calls BeginObject just before its first byte and
 * raises object_count_ after its last, so numbers follow file order. The calls must run Open,
 * strips page by page from the top, Finish.
 */
#include "main/print/pdf/xout_pdf.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "platform/files/win_paths.h"
#include "platform/process/login_name.h"
#include "platform/text/cp932.h"

namespace {

const char kPdfCrLf[] = "\r\n";

// One clock is shared by every writer in the process. As a function-local static it exists from
// its first use, and an empty function means the system time.
std::function<std::time_t()>& pdf_clock()
{
    static std::function<std::time_t()> clock;
    return clock;
}

// Rounds the row up to a multiple of 4 bytes: width 5 gives 15 + 3 = 18, masked to 16; width 4
// gives 12 and has no padding.
int dib_stride(int width) { return (width * 3 + 3) & ~3; }

// The running program's file name without folder and extension.
std::string pdf_program_base_name()
{
    std::string name = program_invocation_short_name != nullptr ? program_invocation_short_name : "";
    // Cuts at the last dot only, so "a.b.exe" becomes "a.b"; a name whose only dot comes first,
    // such as ".tool", stays whole.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace

void CXoutPDF::set_clock(std::function<std::time_t()> clock) { pdf_clock() = std::move(clock); }

CXoutPDF::CXoutPDF() = default;

// Completes a file still open. The result is lost here, so a caller that needs write_failed() must
// call Finish itself.
CXoutPDF::~CXoutPDF() { Finish(); }

// Writes up to the first zero byte and at most text_limit_ bytes, so binary data has to go through
// WriteBytes.
void CXoutPDF::WriteText(const char* text)
{
    if (file_ == nullptr || text == nullptr) return;
    const std::size_t n = strnlen(text, static_cast<std::size_t>(text_limit_));
    WriteBytes(text, static_cast<int>(n));
}

// The position advances by the bytes really written, and write_failed_ stays set until the next
// Open.
void CXoutPDF::WriteBytes(const void* bytes, int count)
{
    if (file_ == nullptr || bytes == nullptr || count <= 0) return;
    const std::size_t written = std::fwrite(bytes, 1, static_cast<std::size_t>(count), file_);
    if (written != static_cast<std::size_t>(count)) write_failed_ = true;
    write_position_ += static_cast<long long>(written);
}

// A call yields at most 4095 characters; lists that grow with the page or strip count are
// therefore written one entry per call.
void CXoutPDF::WriteFormat(const char* format, ...)
{
    char line[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    WriteText(line);
}

// The index is the number of the object about to be written. Open reserves slots for the head, and
// the table grows here as strips and the info object follow.
void CXoutPDF::BeginObject()
{
    if (static_cast<std::size_t>(object_count_) >= offsets_.size()) offsets_.resize(object_count_ + 1, 0);
    offsets_[object_count_] = write_position_;
}

int CXoutPDF::Open(int page_count, int strips_per_page, double width_mm, double height_mm, const char* path)
{
    // Tested before Finish, so a refused call leaves a file that is already open untouched. The
    // negated comparisons also refuse NaN.
    if (strips_per_page < 1 || !(width_mm >= 1.0) || !(height_mm >= 1.0) || page_count < 0 || path == nullptr ||
        path[0] == '\0')
        return 0;
    Finish();
    // The info texts are reset on each Open, so a caller's own values must be set after it.
    title = "ZuMiVe";
    producer = "VANTREEL PDF VASTIK";
    creator = platform::utf8_to_cp932(pdf_program_base_name());
    author = platform::login_name();
    if (author.size() > 511) author.resize(511);
    subject.clear();
    keywords.clear();
    page_width_ = MmToPoints(width_mm);
    page_height_ = MmToPoints(height_mm);
    const std::string posix = platform::to_posix_path(path);
    std::FILE* f = std::fopen(posix.c_str(), "wb");
    if (f == nullptr) return 0;
    file_ = f;
    page_count_ = page_count;
    strips_per_page_ = strips_per_page;
    // Numbering starts at 1, because entry 0 of the cross-reference table is the free entry.
    object_count_ = 1;
    // Indices 0 to 3 + 2P cover the head, and one more slot takes the object after it: for one
    // page 7 slots, the last for object 6.
    offsets_.assign(static_cast<std::size_t>(5 + 2 * page_count), 0);
    write_position_ = 0;
    write_failed_ = false;
    const int P = page_count;
    // The percent sign is passed as an argument, since in the format string it would start a
    // conversion.
    WriteFormat("%sPDF-1.4%s", "%", kPdfCrLf);
    WriteFormat("%s", "%");
    // Bytes above 127 near the start make tools treat the file as binary.
    const unsigned char mark[4] = {0xE2, 0xE3, 0xCF, 0xD3};
    WriteBytes(mark, 4);
    WriteFormat("%s", kPdfCrLf);
    WriteFormat("%sThis is VANTREEL.%s", "%", kPdfCrLf);
    BeginObject();
    WriteFormat("%d 0 obj<< /Type/Catalog /Outlines %d 0 R /Pages %d 0 R >>endobj%s", 1, 2, 3, kPdfCrLf);
    ++object_count_;
    BeginObject();
    WriteFormat("%d 0 obj<< /Type/Outlines /Count 0 >>endobj%s", 2, kPdfCrLf);
    ++object_count_;
    BeginObject();
    WriteFormat("%d 0 obj<< /Type/Pages /Kids [", 3);
    for (int j = 0; j < P; ++j) WriteFormat(" %d 0 R", 4 + j);
    WriteFormat(" ] /Count %d >>endobj%s", P, kPdfCrLf);
    ++object_count_;
    const int n = strips_per_page;
    for (int j = 0; j < P; ++j) {
        BeginObject();
        WriteFormat("%d 0 obj<<", 4 + j);
        WriteFormat(" /Type/Page /Parent %d 0 R /MediaBox [0 0 %f %f]", 3, page_width_, page_height_);
        WriteFormat(" /Contents %d 0 R", 4 + P + j);
        WriteFormat(" /Resources <</XObject <<");
        // Pages are 4 to 3 + P, content streams 4 + P to 3 + 2P, strips from 4 + 2P. With P = 2
        // and n = 3 the second page (j = 1) refers to 11, 12 and 13. These objects do not exist
        // yet, so strips must arrive in just this order.
        for (int k = 0; k < n; ++k) WriteFormat(" /Img%d %d 0 R", k, 4 + 2 * P + j * n + k);
        WriteFormat(" >> >>");
        WriteFormat(" /ProcSet [ /PDF /ImageC ]");
        WriteFormat(" >>endobj%s", kPdfCrLf);
        ++object_count_;
    }
    const double c = page_height_ / n;
    std::string content;
    char piece[256];
    for (int k = 0; k < n; ++k) {
        std::snprintf(piece, sizeof piece, " q %f 0 0 %f", page_width_, c);
        content += piece;
        // The matrix stretches the unit-square image to the page width and height c, then lifts
        // it. PDF's origin is at the bottom, so strip 0 gets the largest lift: for n = 3 it is 2c,
        // then c, then 0. The q and Q pair keeps one strip's matrix from acting on the next.
        std::snprintf(piece, sizeof piece, " %f %f cm /Img%d Do Q ", 0.0, (n - k - 1) * c, k);
        content += piece;
    }
    // The same stream suits every page, because /Img0 and the others are resolved through each
    // page's own resources.
    for (int j = 0; j < P; ++j) {
        zip_.compress(content.data(), static_cast<int>(content.size()));
        BeginObject();
        WriteFormat("%d 0 obj<< /Length %d /Filter/FlateDecode", 4 + P + j, zip_.length());
        WriteFormat(" >>stream%s", kPdfCrLf);
        WriteBytes(zip_.data(), zip_.length());
        WriteFormat("endstream\nendobj%s", kPdfCrLf);
        ++object_count_;
    }
    return 1;
}

// Running this twice restores the buffer, which AddImage relies on. Whole strides are exchanged,
// padding included, and the middle row of an odd height stays where it is.
void CXoutPDF::FlipRowsAndSwapChannels(std::uint8_t* pixels, int width, int height)
{
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    const std::size_t stride = static_cast<std::size_t>(dib_stride(width));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = pixels + stride * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) std::swap(row[x * 3], row[x * 3 + 2]);
    }
    std::vector<std::uint8_t> keep(stride);
    for (int i = 0; i < height / 2; ++i) {
        std::uint8_t* a = pixels + stride * static_cast<std::size_t>(i);
        std::uint8_t* b = pixels + stride * static_cast<std::size_t>(height - 1 - i);
        std::memcpy(keep.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, keep.data(), stride);
    }
}

// Rows move towards the start, so they go in ascending order and no unread row is overwritten. For
// width 5, row 2 moves from byte 32 to 30; source and destination overlap, hence memmove.
void CXoutPDF::PackRows(std::uint8_t* pixels, int width, int height)
{
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    const std::size_t stride = static_cast<std::size_t>(dib_stride(width)), packed = static_cast<std::size_t>(width) * 3;
    if (stride == packed) return;
    for (int y = 1; y < height; ++y)
        std::memmove(pixels + packed * static_cast<std::size_t>(y), pixels + stride * static_cast<std::size_t>(y), packed);
}

// The reverse of PackRows, last row first because rows now move towards the end. Padding comes
// back as zeros, not as its earlier content.
void CXoutPDF::UnpackRows(std::uint8_t* pixels, int width, int height)
{
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    const std::size_t stride = static_cast<std::size_t>(dib_stride(width)), packed = static_cast<std::size_t>(width) * 3;
    if (stride == packed) return;
    for (int y = height - 1; y >= 1; --y) {
        std::memmove(pixels + stride * static_cast<std::size_t>(y), pixels + packed * static_cast<std::size_t>(y), packed);
        std::memset(pixels + stride * static_cast<std::size_t>(y) + packed, 0, stride - packed);
    }
    // Row 0 is padded last: until row 1 has moved, its pixels begin at this spot.
    std::memset(pixels + packed, 0, stride - packed);
}

// Expects packed RGB rows, top row first. Both callers with outside data have bounded the size, so
// the int product cannot overflow.
void CXoutPDF::WriteStrip(const std::uint8_t* rgb, int width, int height)
{
    // The fastest level: page images are mostly white and shrink well at it,
    // and a large page is written in a fraction of the time.
    zip_.compress(rgb, width * height * 3, 1);
    BeginObject();
    WriteFormat("%d 0 obj<< /Type/XObject /Subtype/Image", object_count_);
    WriteFormat(" /Width %d /Height %d /Filter/FlateDecode /BitsPerComponent 8 /ColorSpace/DeviceRGB /Length %d",
                width, height, zip_.length());
    WriteFormat(" >>stream%s", kPdfCrLf);
    WriteBytes(zip_.data(), zip_.length());
    WriteFormat("endstream\nendobj%s", kPdfCrLf);
    ++object_count_;
}

int CXoutPDF::AddImage(std::uint8_t* pixels, int width, int height)
{
    if (file_ == nullptr || pixels == nullptr || width <= 0 || height <= 0) return -1;
    // Computed in 64 bits: 26000 x 26000 pixels make 2,028,000,000 bytes and are refused.
    if (static_cast<long long>(width) * height * 3 > 2000000000LL) return -1;
    const int number = object_count_;
    if (dib_stride(width) != width * 3) {
        // Padded rows: worked on in a copy, so that the padding bytes of the
        // caller's buffer stay as they were too.
        std::vector<std::uint8_t> copy(pixels, pixels + static_cast<std::size_t>(dib_stride(width)) * height);
        FlipRowsAndSwapChannels(copy.data(), width, height);
        PackRows(copy.data(), width, height);
        WriteStrip(copy.data(), width, height);
        return number;
    }
    // Without padding the work is done in the caller's own buffer, which must be writable and is
    // altered until the second flip.
    FlipRowsAndSwapChannels(pixels, width, height);
    PackRows(pixels, width, height);
    WriteStrip(pixels, width, height);
    // The caller's buffer as it was.
    UnpackRows(pixels, width, height);
    FlipRowsAndSwapChannels(pixels, width, height);
    return number;
}

int CXoutPDF::AddRgbRows(const std::uint8_t* rgb, int width, int height)
{
    if (file_ == nullptr || rgb == nullptr || width <= 0 || height <= 0) return -1;
    if (static_cast<long long>(width) * height * 3 > 2000000000LL) return -1;
    // Taken before WriteStrip, which moves the count on.
    const int number = object_count_;
    WriteStrip(rgb, width, height);
    return number;
}

std::string CXoutPDF::EscapeParens(const char* text)
{
    std::string out;
    if (text == nullptr) return out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '(' || *p == ')' || *p == '\\') out += '\\';
        out += *p;
    }
    return out;
}

bool CXoutPDF::ToUtf16BE(const char* cp932, std::string& literal)
{
    literal.clear();
    if (cp932 == nullptr) return false;
    std::string units;
    if (!platform::cp932_to_utf16be(cp932, units) || units.empty()) return false;
    // The cut comes before the escaping and at an even length, so no code unit is halved; escapes
    // can still make the literal longer than 2048 bytes.
    if (units.size() > 2048) units.resize(2048);
    literal = "\xFE\xFF";
    for (char b : units) {
        if (b == '(' || b == ')' || b == '\\') literal += '\\';
        literal += b;
    }
    return true;
}

void CXoutPDF::WriteInfoEntry(const char* key, const char* value)
{
    if (value == nullptr) value = "";
    bool ascii = true;
    for (const char* p = value; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        // Control characters, a tab for example, also send the text down the UTF-16 path.
        if (c < 0x20 || c >= 0x80) ascii = false;
    }
    if (ascii) {
        WriteFormat(" /%s(", key);
        const std::string escaped = EscapeParens(value);
        WriteBytes(escaped.data(), static_cast<int>(escaped.size()));
        WriteText(")");
        return;
    }
    WriteFormat(" /%s(", key);
    std::string literal;
    // WriteBytes is needed because UTF-16 text can hold zero bytes. If the conversion fails the
    // value stays an empty "()".
    if (ToUtf16BE(value, literal)) WriteBytes(literal.data(), static_cast<int>(literal.size()));
    WriteText(")");
}

int CXoutPDF::Finish()
{
    if (file_ == nullptr) return 0;
    // Strips that never came: white, so that every page is complete.
    const long long expected = static_cast<long long>(page_count_) * strips_per_page_;
    // The head uses 3 + 2P numbers. With 3 pages of 2 strips and 2 strips given, object_count_ is
    // 12, so written is 12 - 10 = 2 and 4 white strips follow.
    const long long written = object_count_ - (4 + 2LL * page_count_);
    const std::uint8_t white[3] = {0xFF, 0xFF, 0xFF};
    for (long long k = written; k < expected; ++k) WriteStrip(white, 1, 1);
    const std::time_t now = pdf_clock() ? pdf_clock()() : std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    const long offset_minutes = t.tm_gmtoff / 60;
    const char sign = offset_minutes < 0 ? '-' : '+';
    // Splitting off the sign keeps division and remainder positive: -12600 seconds are -210
    // minutes and print as -03'30'.
    const long magnitude = offset_minutes < 0 ? -offset_minutes : offset_minutes;
    // Room for any offset the clock can give (sign, two numbers of up to 19
    // digits, two quotes), so the zone is never cut.
    char zone[48];
    std::snprintf(zone, sizeof zone, "%c%02ld'%02ld'", sign, magnitude / 60, magnitude % 60);
    const int info = object_count_;
    BeginObject();
    WriteFormat("%d 0 obj<<", info);
    WriteFormat(" /ModDate(D:%d%02d%02d%02d%02d%02d%s)", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min, t.tm_sec, zone);
    WriteFormat(" /CreationDate(D:%d%02d%02d%02d%02d%02d%s)", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec, zone);
    WriteInfoEntry("Producer", producer.c_str());
    WriteInfoEntry("Creator", creator.c_str());
    WriteInfoEntry("Author", author.c_str());
    WriteInfoEntry("Title", title.c_str());
    WriteInfoEntry("Subject", subject.c_str());
    WriteInfoEntry("Keywords", keywords.c_str());
    WriteFormat(" >>endobj%s", kPdfCrLf);
    ++object_count_;
    // Noted before the table's first byte, since startxref must point at it. object_count_ now
    // counts entry 0 as well, so it serves as both the table length and /Size.
    const long long xref = write_position_;
    WriteFormat("xref%s", kPdfCrLf);
    WriteFormat("0 %d%s", object_count_, kPdfCrLf);
    WriteFormat("0000000000 65535 f%s", kPdfCrLf);
    // Each entry must be exactly 20 bytes, 10 + 1 + 5 + 1 + 1 and the CR LF, because readers find
    // entries by multiplying.
    for (int i = 1; i < object_count_; ++i) WriteFormat("%010lld 00000 n%s", offsets_[i], kPdfCrLf);
    WriteFormat("trailer\n<</Size %d/Root 1 0 R/Info %d 0 R>>%s", object_count_, info, kPdfCrLf);
    WriteFormat("startxref%s", kPdfCrLf);
    WriteFormat("%lld%s", xref, kPdfCrLf);
    WriteFormat("%s%sEOF%s", "%", "%", kPdfCrLf);
    // Buffered data may fail only here, so write_failed() is conclusive only after Finish, which
    // returns 1 even then.
    if (std::fflush(file_) != 0) write_failed_ = true;
    if (std::fclose(file_) != 0) write_failed_ = true;
    // Makes a second Finish, or the destructor, do nothing.
    file_ = nullptr;
    return 1;
}

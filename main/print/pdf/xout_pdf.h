// CXoutPDF: writes a PDF 1.4 file whose pages are pictures.  Every page is
// n image strips (the print bands), 8-bit RGB compressed with Flate, drawn by
// the page's content stream so that strip 0 fills the top of the page.  The
// page count and the strips per page fix every object number at open, so the
// head (catalog, page tree, pages, content streams) is written at once and
// the images follow as they arrive.  The writer knows no drawing.
//
// Pages announced but never given their strips (a run stopped early, a file
// that could not be read) get white 1 x 1 strips when the file is finished,
// so the page tree always refers to objects that exist.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "main/base/compression_buffer.h"

class CXoutPDF {
public:
    CXoutPDF();
    virtual ~CXoutPDF();
    CXoutPDF(const CXoutPDF&) = delete;
    CXoutPDF& operator=(const CXoutPDF&) = delete;

    // Opens the file of a stored path for pages of strips_per_page strips,
    // width and height in millimetres, and writes the head.  0 when
    // strips_per_page < 1, a side is under 1 mm, the counts are negative or
    // the file cannot be created (nothing written then); else 1.
    int Open(int page_count, int strips_per_page, double width_mm, double height_mm, const char* path);
    // One strip: 24 bits per pixel in blue-green-red order, rows bottom-up,
    // each row padded to 4 bytes (a 24-bit DIB).  The buffer is given back
    // unchanged.  Returns the strip's object number, -1 without a file.
    int AddImage(std::uint8_t* pixels, int width, int height);
    // The same strip already as packed RGB rows, top row first (the page
    // output's bands, which need no turning).
    int AddRgbRows(const std::uint8_t* rgb, int width, int height);
    // Writes the tail and closes the file: 0 without a file, else 1.
    int Finish();

    void WriteText(const char* text);
    void WriteBytes(const void* bytes, int count);
    // " /key(value)": ASCII as it is, anything else as UTF-16BE with a mark.
    void WriteInfoEntry(const char* key, const char* value);

    static void FlipRowsAndSwapChannels(std::uint8_t* pixels, int width, int height);
    static void PackRows(std::uint8_t* pixels, int width, int height);
    static void UnpackRows(std::uint8_t* pixels, int width, int height);
    // A backslash before every parenthesis and backslash.
    static std::string EscapeParens(const char* text);
    // FE FF and the UTF-16BE code units of a CP932 text, every 28, 29 and 5C
    // byte escaped; false (empty) when the text cannot be converted.
    static bool ToUtf16BE(const char* cp932, std::string& literal);
    static double MmToPoints(double mm) { return mm / 25.4 * 72.0; }

    bool is_open() const { return file_ != nullptr; }
    bool write_failed() const { return write_failed_; }
    // The info texts (CP932), set by Open; a caller may change them before
    // Finish.
    std::string title, producer, creator, author, subject, keywords;

    // The local time the dates are made from (tests; null: the clock).
    static void set_clock(std::function<std::time_t()> clock);

private:
    void WriteFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void BeginObject();
    void WriteStrip(const std::uint8_t* rgb, int width, int height);

    int page_count_ = 0;
    int strips_per_page_ = 0;
    double page_width_ = 0;
    double page_height_ = 0;
    std::FILE* file_ = nullptr;
    int object_count_ = 0;
    std::vector<long long> offsets_;
    long long write_position_ = 0;
    int text_limit_ = 4096;
    bool write_failed_ = false;
    CZipe zip_;
};

// The bit stream of a DWG file of R13 to R2000 and its coded values: bits
// are taken from the high bit of a byte down, raw values are little-endian
// wherever they start.  The reader never passes its end (a value that would
// refuses the file with the name of the part being read); the writer grows
// as it goes and picks the shortest code a value allows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The versions of the R13 to R2000 family, R2004 (the records of R2000
// with its changes, in the paged container) and R2007 (the records of
// R2004 with their texts in a stream of their own, in UTF-16).
enum class DwgVersion { kR13, kR14, kR2000, kR2004, kR2007 };

// "AC1012", "AC1014", "AC1015", "AC1018", "AC1021".
const char* dwgVersionCode(DwgVersion v);

struct DwgPoint2 {
    double x = 0, y = 0;
    bool operator==(const DwgPoint2&) const = default;
};
struct DwgPoint3 {
    double x = 0, y = 0, z = 0;
    bool operator==(const DwgPoint3&) const = default;
};

// A handle reference as stored: its code and its value (the bytes).
struct DwgHandleRef {
    int code = 0;
    uint64_t value = 0;
    bool operator==(const DwgHandleRef&) const = default;
    // The handle referred to from the object of the handle own: codes 6, 8,
    // 0xA and 0xC count from it, the others are absolute.
    uint64_t absolute(uint64_t own) const;
};

[[noreturn]] void dwgFailCut(const char* part);

class DwgBitReader {
public:
    // Reads the bytes [data, data + size); part names what is read in the
    // refusal of a cut value.
    DwgBitReader(const uint8_t* data, size_t size, const char* part)
        : data_(data), bytes_(size), end_(size * 8), part_(part)
    {
    }
    size_t bitPos() const { return pos_; }
    size_t bitEnd() const { return end_; }
    // Moves the cursor (never beyond the end).
    void seekBit(size_t bit);
    // Ends the stream at the bit given (no value reads past it afterwards).
    void limitBits(size_t end);
    size_t bitsLeft() const { return end_ - pos_; }
    void alignByte() { seekBit((pos_ + 7) / 8 * 8 > end_ ? end_ : (pos_ + 7) / 8 * 8); }
    const char* part() const { return part_; }

    int b();
    int bb();
    int bits(int n);  // up to 32, the first bit highest
    int threeB();
    int fourBits() { return bits(4); }
    uint8_t rc();
    uint16_t rs();
    uint32_t rl();
    uint64_t rll();
    double rd();
    DwgPoint2 rd2();
    DwgPoint3 rd3();
    int bs();
    int32_t bl();
    uint64_t bll();
    double bd();
    DwgPoint2 bd2();
    DwgPoint3 bd3();
    double dd(double def);
    int64_t mc();
    uint64_t umc();
    uint32_t ms();
    DwgHandleRef h();
    // A text of 8-bit characters in its raw bytes (one trailing NUL dropped);
    // with a text stream set, the next text of that stream in UTF-8.
    std::string tv();
    // A text of 16-bit units (a BS count, then the units) in UTF-8.
    std::string tu();
    // R2007 on: the record's texts come from this reader (which must live
    // as long as this one is read).
    void setTextStream(DwgBitReader* texts) { texts_ = texts; }
    DwgBitReader* textStream() const { return texts_; }
    double bt(DwgVersion v);
    DwgPoint3 be(DwgVersion v);
    int cmc() { return bs(); }
    int ot();
    void bytes(uint8_t* out, size_t n);

private:
    void need(size_t n) const;
    // n bytes (up to 8) from the cursor, the first lowest.
    uint64_t raw_le(int n);

    const uint8_t* data_;
    size_t bytes_;  // the bytes there are to read (a limit shortens only end_)
    size_t pos_ = 0;
    size_t end_;
    const char* part_;
    DwgBitReader* texts_ = nullptr;
};

class DwgBitWriter {
public:
    size_t bitPos() const { return pos_; }
    const std::string& data() const { return bytes_; }
    std::string take() { return std::move(bytes_); }
    void alignByte() { pos_ = (pos_ + 7) / 8 * 8; }
    // Room for n bytes in all, so that a record of a known size is written
    // without moving.
    void reserveBytes(size_t n) { bytes_.reserve(n); }
    // Appends the bits of another stream (its bit count given).
    void appendBits(std::string_view bytes, size_t bits);

    void b(int v);
    void bb(int v);
    void bits(uint32_t v, int n);
    void threeB(int v);
    void fourBits(int v) { bits(static_cast<uint32_t>(v), 4); }
    void rc(uint8_t v) { bits(v, 8); }
    void rs(uint16_t v);
    void rl(uint32_t v);
    void rll(uint64_t v);
    void rd(double v);
    void rd2(const DwgPoint2& p);
    void rd3(const DwgPoint3& p);
    void bs(int v);
    void bl(int32_t v);
    void bll(uint64_t v);
    void bd(double v);
    void bd2(const DwgPoint2& p);
    void bd3(const DwgPoint3& p);
    void dd(double v, double def);
    void mc(int64_t v);
    void umc(uint64_t v);
    void ms(uint32_t v);
    // A handle reference of the code; relative codes 6, 8, 0xA and 0xC
    // write the value as given (the offset, or nothing for 6 and 8).
    void h(const DwgHandleRef& ref);
    void h(int code, uint64_t value) { h(DwgHandleRef{code, value}); }
    // A text of raw 8-bit characters; once useTextStream is called, the
    // text (then UTF-8) goes to the text stream in 16-bit units instead.
    void tv(std::string_view raw);
    // A text of 16-bit units of the UTF-8 (no trailing NUL).
    void tu(std::string_view utf8);
    // R2007 on: the texts go to a second stream the record joins after
    // the data.
    void useTextStream() { texts_on_ = true; }
    bool hasTextStream() const { return texts_on_; }
    const std::string& textData() const { return text_bytes_; }
    size_t textBits() const { return text_pos_; }
    void bt(double v, DwgVersion ver);
    void be(const DwgPoint3& n, DwgVersion ver);
    void cmc(int index) { bs(index); }
    void ot(int type);
    void bytes(const void* p, size_t n);
    // Overwrites 8 bits at a byte-aligned position written before.
    void patchByte(size_t byte, uint8_t v) { bytes_[byte] = static_cast<char>(v); }

private:
    std::string bytes_;
    size_t pos_ = 0;
    bool texts_on_ = false;
    std::string text_bytes_;
    size_t text_pos_ = 0;
};

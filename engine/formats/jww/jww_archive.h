// The archive of a jww drawing of JW-CAD: one file read or written in one
// direction through a 4096-byte buffer, as a plain little-endian byte
// stream.  It holds the primitives (BYTE, WORD, DWORD, double, raw runs),
// the length-prefixed texts, the list counts, the times of block
// definitions, the object slots with the file's index table, and the file
// version in force that the header sets and the record bodies consult.
//
// Every failure throws a JwwArchiveError with its cause.  A reader never
// allocates more than the bytes left in the file can fill: a text length or a
// count is checked against them first.
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CData;
enum class JwwClass : std::uint8_t;

// Why an archive failed.
enum class JwwFailure {
    EndOfFile,  // fewer bytes left than an item needs
    BadClass,   // an unknown class name, a name of 64 bytes or more, a list nested too deep,
                // or an object of a class the list cannot hold
    BadIndex,   // a class reference to index 0 or to an object, an object reference to an
                // index not given yet, given to a class, to an object still being read or
                // to a block definition
    Generic,    // an 8-byte text length of 2^31 or more; a file that could not be written
};

class JwwArchiveError : public std::exception {
public:
    explicit JwwArchiveError(JwwFailure cause, int systemError = 0) : cause_(cause), systemError_(systemError) {}
    JwwFailure Cause() const { return cause_; }
    int SystemError() const { return systemError_; }  // errno of a failed write, else 0
    const char* what() const noexcept override;

private:
    JwwFailure cause_;
    int systemError_;
};

// Lists may nest (block definitions inside block definitions) this deep.
constexpr int kJwwMaxListDepth = 32;

// The schema word of a class descriptor is the file version in force, as
// JW-CAD writes it.  Block definition names carry this marker and a digit.
extern const char kJwwBlockNameMarker[];  // "@@SfigorgFlag@@"

class JwwArchive {
public:
    static constexpr std::size_t kBufferSize = 4096;

    // Loading a memory image that the caller keeps alive.
    static std::unique_ptr<JwwArchive> ForReading(const std::uint8_t* data, std::size_t size);
    // Storing into memory (Bytes() after Close()).
    static std::unique_ptr<JwwArchive> ForWriting();
    // Loading an ordinary file (POSIX path); null with *error = errno when
    // it cannot be opened.
    static std::unique_ptr<JwwArchive> OpenFile(const std::string& posixPath, int* error = nullptr);
    // Storing a file (POSIX path) through a temporary file beside it that
    // Close() puts in place; an archive dropped without Close() leaves the
    // old file as it was.  Null with *error = errno.
    static std::unique_ptr<JwwArchive> CreateFile(const std::string& posixPath, int* error = nullptr);

    ~JwwArchive();
    JwwArchive(const JwwArchive&) = delete;
    JwwArchive& operator=(const JwwArchive&) = delete;

    bool IsLoading() const { return loading_; }
    bool IsStoring() const { return !loading_; }

    // ---- Primitives ----
    std::uint8_t ReadByte()
    {
        if (end_ == pos_) Need(1);
        return buffer_[pos_++];
    }
    std::uint16_t ReadWord() { return Take<std::uint16_t>(); }
    std::uint32_t ReadDword() { return Take<std::uint32_t>(); }
    std::int32_t ReadLong() { return static_cast<std::int32_t>(ReadDword()); }
    std::uint64_t ReadQword() { return Take<std::uint64_t>(); }
    double ReadDouble() { return Take<double>(); }
    void ReadBytes(void* out, std::size_t n);
    void WriteByte(std::uint8_t v)
    {
        if (pos_ == kBufferSize) Flush();
        buffer_[pos_++] = v;
    }
    void WriteWord(std::uint16_t v) { Put(v); }
    void WriteDword(std::uint32_t v) { Put(v); }
    void WriteLong(std::int32_t v) { WriteDword(static_cast<std::uint32_t>(v)); }
    void WriteQword(std::uint64_t v) { Put(v); }
    void WriteDouble(double v) { Put(v); }
    void WriteBytes(const void* data, std::size_t n);

    // One value in the archive's direction.
    void Item(std::uint8_t& v) { loading_ ? void(v = ReadByte()) : WriteByte(v); }
    void Item(std::uint16_t& v) { loading_ ? void(v = ReadWord()) : WriteWord(v); }
    void Item(std::int16_t& v);
    void Item(std::uint32_t& v) { loading_ ? void(v = ReadDword()) : WriteDword(v); }
    void Item(std::int32_t& v) { loading_ ? void(v = ReadLong()) : WriteLong(v); }
    void Item(double& v) { loading_ ? void(v = ReadDouble()) : WriteDouble(v); }
    void Item(std::string& text) { loading_ ? void(text = ReadText()) : WriteText(text); }

    // ---- Texts (CP932 bytes; a wide text read is converted) ----
    std::string ReadText();
    void WriteText(std::string_view text);

    // ---- Counts, times ----
    std::uint32_t ReadCount();
    void WriteCount(std::uint32_t n);
    // Seconds since 1970; the 12-byte form (0x8000000A and 64 bits) is read,
    // and written only for a time that 32 bits cannot hold.
    std::int64_t ReadTime();
    void WriteTime(std::int64_t t);

    // ---- Object slots ----
    // The object of the next slot (null for a null slot).  A new object is
    // created by its class name with its defaults, takes the next index and
    // reads its body; a reference gives the object read earlier.
    std::shared_ptr<CData> ReadObject();
    // The tag of the object's class (a descriptor the first time) and its
    // body; the object takes the next index.
    void WriteObject(CData& object);
    // Nested lists: a list entered deeper than kJwwMaxListDepth is a
    // bad-class failure.
    void EnterList();
    void LeaveList() { --depth_; }

    // ---- State ----
    // The file version in force: set by the header, read by the bodies.
    std::uint32_t FileVersion() const { return version_; }
    void SetFileVersion(std::uint32_t version) { version_ = version; }
    // Bytes not yet read (loading).
    std::uint64_t Remaining() const { return size_ - (base_ + pos_); }
    // Bytes read or written so far.
    std::uint64_t Position() const { return base_ + pos_; }
    // The next index the counter gives.
    std::uint32_t NextIndex() const { return next_; }

    // Flushes the buffer; a file being written is put in place.  Throws
    // Generic (with the system error) when that fails.
    void Close();
    // The bytes of a memory archive written and closed.
    const std::string& Bytes() const { return memory_; }

private:
    struct Source;
    struct Sink;
    struct Entry {
        bool isClass = false;
        bool complete = false;
        JwwClass cls{};
        std::uint16_t schema = 0;
        std::shared_ptr<CData> object;
    };

    explicit JwwArchive(bool loading);
    void Need(std::size_t n);   // loading: at least n bytes in the buffer, or EndOfFile
    void Flush();               // storing: the buffer to the file or memory
    // A little-endian value from the buffer, or into it.
    template <class T>
    T Take()
    {
        if (end_ - pos_ < sizeof(T)) Need(sizeof(T));
        T v;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, buffer_ + pos_, sizeof v);
        } else {
            std::uint64_t bits = 0;
            for (std::size_t k = 0; k < sizeof v; ++k) bits |= std::uint64_t{buffer_[pos_ + k]} << (8 * k);
            if constexpr (sizeof v == 8) std::memcpy(&v, &bits, sizeof v);
            else v = static_cast<T>(bits);
        }
        pos_ += sizeof v;
        return v;
    }
    template <class T>
    void Put(T v)
    {
        if (kBufferSize - pos_ < sizeof(T)) Flush();
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(buffer_ + pos_, &v, sizeof v);
        } else {
            std::uint64_t bits;
            if constexpr (sizeof v == 8) std::memcpy(&bits, &v, sizeof v);
            else bits = v;
            for (std::size_t k = 0; k < sizeof v; ++k) buffer_[pos_ + k] = static_cast<std::uint8_t>(bits >> (8 * k));
        }
        pos_ += sizeof v;
    }
    std::size_t ReadTextLength(bool afterWideMarker, bool* wide);
    std::shared_ptr<CData> ReadNewClass();
    std::shared_ptr<CData> ReadNewObject(JwwClass cls);

    bool loading_;
    std::unique_ptr<Source> source_;
    std::unique_ptr<Sink> sink_;
    std::uint8_t buffer_[kBufferSize];
    std::size_t pos_ = 0;       // position in the buffer
    std::size_t end_ = 0;       // loading: valid bytes in the buffer
    std::uint64_t base_ = 0;    // file offset of the buffer's first byte
    std::uint64_t size_ = 0;    // loading: size of the file
    std::string memory_;
    std::uint32_t version_ = 0;
    int depth_ = 0;
    std::uint32_t next_ = 1;    // the counter: index 0 is the null object
    std::vector<Entry> loaded_; // loading: index -> class or object
    std::uint32_t classIndex_[16] = {};  // storing: class -> index (0: not yet named)
    bool closed_ = false;
};

// The bytes of a wide text (UTF-16LE code units) as CP932; characters
// without a CP932 form become the engine's Unicode code {\uni"XXXX"}.
std::string JwwWideToCp932(const std::uint8_t* utf16le, std::size_t units);

// The archive stream the engine's files are read and written through:
// little-endian typed values over a memory image or a file, with a position
// that can be moved (archives write their header again at the end).  Every
// failure throws an ArchiveException that says why, in the terms the
// document turns into its error numbers (a full disk, a missing folder, the
// end of the data ...).
//
// A file is written through a temporary file beside it: Commit() puts it in
// place; a stream destroyed without Commit() (a failed save) removes its
// temporary file and leaves the old file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

// Why a storage operation failed.
enum class StorageCause {
    Generic,           // anything else
    FileNotFound,
    PathNotFound,      // a folder of the path is missing
    TooManyOpenFiles,
    AccessDenied,      // no permission, a read-only or special target
    OutOfMemory,
    WriteProtected,    // a read-only file system
    ShareViolation,    // the file is busy
    LockViolation,
    AlreadyExists,
    DiskFull,          // no room left (or the file grew past its limit)
    EndOfFile,         // fewer bytes than the reader asked for
    BadSeek,           // a position before the start
};

class ArchiveException : public std::exception {
public:
    explicit ArchiveException(StorageCause cause, int systemError = 0) : cause_(cause), systemError_(systemError) {}
    StorageCause Cause() const { return cause_; }
    int SystemError() const { return systemError_; }
    const char* what() const noexcept override;

private:
    StorageCause cause_;
    int systemError_;
};

// The cause of a system error number (errno).
StorageCause StorageCauseOfSystemError(int error);

class ArchiveStream {
public:
    // Reading a memory image the caller keeps alive.
    static std::unique_ptr<ArchiveStream> ForReading(const uint8_t* data, std::size_t size);
    // Writing into memory (MemoryBytes()).
    static std::unique_ptr<ArchiveStream> ForWriting();
    // Reading an ordinary file at a stored or POSIX path; throws.
    static std::unique_ptr<ArchiveStream> OpenFile(const std::string& storedPath);
    // Writing a file at a stored or POSIX path (see above); throws.
    static std::unique_ptr<ArchiveStream> CreateFile(const std::string& storedPath);

    ~ArchiveStream();
    ArchiveStream(const ArchiveStream&) = delete;
    ArchiveStream& operator=(const ArchiveStream&) = delete;

    bool IsStoring() const;
    bool IsLoading() const { return !IsStoring(); }

    // Exactly n bytes, or EndOfFile (the position is then unchanged).
    void Read(void* out, std::size_t n);
    // Up to n bytes; the number read.
    std::size_t ReadSome(void* out, std::size_t n);
    void Write(const void* data, std::size_t n);

    uint8_t ReadU8();
    uint16_t ReadU16();
    int16_t ReadI16() { return static_cast<int16_t>(ReadU16()); }
    uint32_t ReadU32();
    int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
    double ReadF64();
    void WriteU8(uint8_t v) { Write(&v, 1); }
    void WriteU16(uint16_t v);
    void WriteI16(int16_t v) { WriteU16(static_cast<uint16_t>(v)); }
    void WriteU32(uint32_t v);
    void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }
    void WriteF64(double v);

    uint64_t GetPosition() const { return position_; }
    // Any position at or after the start; reading past the end fails later,
    // writing past the end fills the gap with zeros.
    void Seek(uint64_t position);
    uint64_t GetLength() const;
    // Bytes left to read from the position.
    uint64_t Remaining() const;
    // Writes what is buffered (files).
    void Flush();
    // Files being written: flushes, puts the file in place.  Throws.
    void Commit();

    // The bytes written into memory.
    const std::vector<uint8_t>& MemoryBytes() const { return memory_; }
    // Hands the bytes written into memory over (the stream is empty
    // afterwards): no second copy of them is left behind.
    std::vector<uint8_t> TakeMemoryBytes()
    {
        std::vector<uint8_t> out;
        out.swap(memory_);
        position_ = 0;
        return out;
    }

private:
    struct File;
    enum class Kind { MemoryIn, MemoryOut, FileIn, FileOut };
    explicit ArchiveStream(Kind kind);

    Kind kind_;
    const uint8_t* input_ = nullptr;
    std::size_t inputSize_ = 0;
    std::vector<uint8_t> memory_;
    std::unique_ptr<File> file_;
    uint64_t position_ = 0;
};

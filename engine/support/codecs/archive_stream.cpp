#include "engine/support/codecs/archive_stream.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "platform/storage/stream_files.h"
#include "platform/files/win_paths.h"

namespace {

constexpr std::size_t kFileBuffer = 64 * 1024;

std::string PosixOf(const std::string& path)
{
    return !path.empty() && path[0] == '/' ? path : platform::resolve_stored_path(path);
}

}  // namespace

const char* ArchiveException::what() const noexcept
{
    switch (cause_) {
    case StorageCause::FileNotFound: return "file not found";
    case StorageCause::PathNotFound: return "path not found";
    case StorageCause::TooManyOpenFiles: return "too many open files";
    case StorageCause::AccessDenied: return "access denied";
    case StorageCause::OutOfMemory: return "out of memory";
    case StorageCause::WriteProtected: return "write protected";
    case StorageCause::ShareViolation: return "sharing violation";
    case StorageCause::LockViolation: return "lock violation";
    case StorageCause::AlreadyExists: return "file exists";
    case StorageCause::DiskFull: return "disk full";
    case StorageCause::EndOfFile: return "end of file";
    case StorageCause::BadSeek: return "bad seek";
    default: return "storage error";
    }
}

StorageCause StorageCauseOfSystemError(int error)
{
    switch (error) {
    case ENOENT: return StorageCause::FileNotFound;
    case ENOTDIR: return StorageCause::PathNotFound;
    case EMFILE:
    case ENFILE: return StorageCause::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EINVAL: return StorageCause::AccessDenied;
    case ENOMEM: return StorageCause::OutOfMemory;
    case EROFS: return StorageCause::WriteProtected;
    case EBUSY:
    case ETXTBSY: return StorageCause::ShareViolation;
    case EAGAIN:
    case EDEADLK: return StorageCause::LockViolation;
    case EEXIST: return StorageCause::AlreadyExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return StorageCause::DiskFull;
    default: return StorageCause::Generic;
    }
}

struct ArchiveStream::File {
    platform::InputFile in;
    platform::ReplacingFile out;
    // Read buffer: bytes of the file from bufferStart.
    // Write buffer: bytes to go to the file at bufferStart.
    std::vector<uint8_t> buffer;
    uint64_t bufferStart = 0;
    uint64_t length = 0;  // written length (writing)
    bool committed = false;
};

ArchiveStream::ArchiveStream(Kind kind) : kind_(kind) {}

ArchiveStream::~ArchiveStream() = default;

std::unique_ptr<ArchiveStream> ArchiveStream::ForReading(const uint8_t* data, std::size_t size)
{
    std::unique_ptr<ArchiveStream> s(new ArchiveStream(Kind::MemoryIn));
    s->input_ = data;
    s->inputSize_ = data != nullptr ? size : 0;
    return s;
}

std::unique_ptr<ArchiveStream> ArchiveStream::ForWriting()
{
    return std::unique_ptr<ArchiveStream>(new ArchiveStream(Kind::MemoryOut));
}

std::unique_ptr<ArchiveStream> ArchiveStream::OpenFile(const std::string& storedPath)
{
    std::unique_ptr<ArchiveStream> s(new ArchiveStream(Kind::FileIn));
    s->file_ = std::make_unique<File>();
    if (!s->file_->in.open(PosixOf(storedPath)))
        throw ArchiveException(StorageCauseOfSystemError(s->file_->in.error()), s->file_->in.error());
    return s;
}

std::unique_ptr<ArchiveStream> ArchiveStream::CreateFile(const std::string& storedPath)
{
    std::unique_ptr<ArchiveStream> s(new ArchiveStream(Kind::FileOut));
    s->file_ = std::make_unique<File>();
    if (!s->file_->out.open(PosixOf(storedPath))) {
        // A new file that cannot be made for want of its folder.
        const int error = s->file_->out.error();
        throw ArchiveException(error == ENOENT ? StorageCause::PathNotFound : StorageCauseOfSystemError(error), error);
    }
    return s;
}

bool ArchiveStream::IsStoring() const { return kind_ == Kind::MemoryOut || kind_ == Kind::FileOut; }

uint64_t ArchiveStream::GetLength() const
{
    switch (kind_) {
    case Kind::MemoryIn: return inputSize_;
    case Kind::MemoryOut: return memory_.size();
    case Kind::FileIn: return file_->in.size();
    case Kind::FileOut: {
        const uint64_t buffered = file_->bufferStart + file_->buffer.size();
        return file_->length > buffered ? file_->length : buffered;
    }
    }
    return 0;
}

uint64_t ArchiveStream::Remaining() const
{
    const uint64_t length = GetLength();
    return position_ < length ? length - position_ : 0;
}

std::size_t ArchiveStream::ReadSome(void* out, std::size_t n)
{
    if (IsStoring()) throw ArchiveException(StorageCause::AccessDenied);
    const uint64_t left = Remaining();
    if (n > left) n = static_cast<std::size_t>(left);
    if (n == 0) return 0;
    auto* dest = static_cast<uint8_t*>(out);
    if (kind_ == Kind::MemoryIn) {
        std::memcpy(dest, input_ + position_, n);
        position_ += n;
        return n;
    }
    File& f = *file_;
    std::size_t done = 0;
    while (done < n) {
        const uint64_t at = position_ + done;
        if (at < f.bufferStart || at >= f.bufferStart + f.buffer.size()) {
            // Large reads go straight into the caller's buffer.
            if (n - done >= kFileBuffer) {
                const long long r = f.in.read_at(at, dest + done, n - done);
                if (r < 0) throw ArchiveException(StorageCauseOfSystemError(f.in.error()), f.in.error());
                if (r == 0) break;
                done += static_cast<std::size_t>(r);
                continue;
            }
            f.buffer.resize(kFileBuffer);
            const long long r = f.in.read_at(at, f.buffer.data(), kFileBuffer);
            if (r < 0) {
                f.buffer.clear();
                throw ArchiveException(StorageCauseOfSystemError(f.in.error()), f.in.error());
            }
            f.buffer.resize(static_cast<std::size_t>(r));
            f.bufferStart = at;
            if (r == 0) break;
        }
        const std::size_t offset = static_cast<std::size_t>(at - f.bufferStart);
        std::size_t take = f.buffer.size() - offset;
        if (take > n - done) take = n - done;
        std::memcpy(dest + done, f.buffer.data() + offset, take);
        done += take;
    }
    position_ += done;
    return done;
}

void ArchiveStream::Read(void* out, std::size_t n)
{
    if (n > Remaining()) throw ArchiveException(StorageCause::EndOfFile);
    if (ReadSome(out, n) != n) throw ArchiveException(StorageCause::EndOfFile);
}

void ArchiveStream::Write(const void* data, std::size_t n)
{
    if (!IsStoring()) throw ArchiveException(StorageCause::AccessDenied);
    if (n == 0) return;
    const auto* src = static_cast<const uint8_t*>(data);
    if (kind_ == Kind::MemoryOut) {
        try {
            if (position_ + n > memory_.size()) memory_.resize(static_cast<std::size_t>(position_ + n));
        } catch (const std::bad_alloc&) {
            throw ArchiveException(StorageCause::OutOfMemory, ENOMEM);
        }
        std::memcpy(memory_.data() + position_, src, n);
        position_ += n;
        return;
    }
    File& f = *file_;
    // The buffer holds one run of bytes; a write elsewhere flushes it.
    if (!f.buffer.empty() && position_ != f.bufferStart + f.buffer.size()) Flush();
    if (f.buffer.empty()) f.bufferStart = position_;
    if (f.buffer.size() + n > kFileBuffer) {
        Flush();
        if (n >= kFileBuffer) {
            if (!f.out.write_at(position_, src, n))
                throw ArchiveException(StorageCauseOfSystemError(f.out.error()), f.out.error());
            position_ += n;
            if (position_ > f.length) f.length = position_;
            return;
        }
        f.bufferStart = position_;
    }
    f.buffer.insert(f.buffer.end(), src, src + n);
    position_ += n;
}

void ArchiveStream::Flush()
{
    if (kind_ != Kind::FileOut || file_->buffer.empty()) return;
    File& f = *file_;
    if (!f.out.write_at(f.bufferStart, f.buffer.data(), f.buffer.size())) {
        f.buffer.clear();
        throw ArchiveException(StorageCauseOfSystemError(f.out.error()), f.out.error());
    }
    const uint64_t end = f.bufferStart + f.buffer.size();
    if (end > f.length) f.length = end;
    f.buffer.clear();
}

void ArchiveStream::Seek(uint64_t position)
{
    if (position > (uint64_t{1} << 62)) throw ArchiveException(StorageCause::BadSeek);
    if (kind_ == Kind::FileOut) Flush();
    if (kind_ == Kind::MemoryOut && position > memory_.size()) {
        try {
            memory_.resize(static_cast<std::size_t>(position));
        } catch (const std::bad_alloc&) {
            throw ArchiveException(StorageCause::OutOfMemory, ENOMEM);
        }
    }
    position_ = position;
}

void ArchiveStream::Commit()
{
    if (kind_ != Kind::FileOut || file_->committed) return;
    Flush();
    if (!file_->out.commit())
        throw ArchiveException(StorageCauseOfSystemError(file_->out.error()), file_->out.error());
    file_->committed = true;
}

uint8_t ArchiveStream::ReadU8()
{
    uint8_t v;
    Read(&v, 1);
    return v;
}

uint16_t ArchiveStream::ReadU16()
{
    uint8_t b[2];
    Read(b, 2);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t ArchiveStream::ReadU32()
{
    uint8_t b[4];
    Read(b, 4);
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

double ArchiveStream::ReadF64()
{
    uint8_t b[8];
    Read(b, 8);
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | b[i];
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void ArchiveStream::WriteU16(uint16_t v)
{
    const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    Write(b, 2);
}

void ArchiveStream::WriteU32(uint32_t v)
{
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 24)};
    Write(b, 4);
}

void ArchiveStream::WriteF64(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(bits >> (8 * i));
    Write(b, 8);
}

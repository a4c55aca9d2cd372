// The jww archive's buffer, primitives, texts, counts and times.
#include "engine/formats/jww/jww_archive.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/formats/jww/jww_records.h"
#include "platform/storage/stream_files.h"

const char kJwwBlockNameMarker[] = "@@SfigorgFlag@@";

const char* JwwArchiveError::what() const noexcept
{
    switch (cause_) {
    case JwwFailure::EndOfFile: return "jww archive: end of file";
    case JwwFailure::BadClass: return "jww archive: bad class";
    case JwwFailure::BadIndex: return "jww archive: bad index";
    case JwwFailure::Generic: break;
    }
    return "jww archive: generic failure";
}

// Where a loading archive takes its bytes: a memory image or a file.
struct JwwArchive::Source {
    const std::uint8_t* data = nullptr;
    platform::InputFile file;
    bool isFile = false;
    // Up to n bytes at the offset; the count read (0 at the end or on error).
    std::size_t Read(std::uint64_t offset, std::uint64_t size, void* out, std::size_t n)
    {
        // This test also keeps the unsigned size - offset below from wrapping round.
        if (offset >= size) return 0;
        if (n > size - offset) n = static_cast<std::size_t>(size - offset);
        if (!isFile) {
            std::memcpy(out, data + offset, n);
            return n;
        }
        const long long got = file.read_at(offset, out, n);
        // A failed read looks like the end of the data here, so Need reports it as EndOfFile.
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }
};

// Where a storing archive puts its bytes: memory or a replacing file.
struct JwwArchive::Sink {
    platform::ReplacingFile file;
    bool isFile = false;
};

JwwArchive::JwwArchive(bool loading) : loading_(loading)
{
    if (loading_) loaded_.emplace_back();  // index 0: the null object
}

JwwArchive::~JwwArchive()
{
    // An archive dropped before Close() finished gives up its temporary file here. After a failed
    // commit closed_ is already set, so abort is not called.
    if (sink_ && sink_->isFile && !closed_) sink_->file.abort();
}

std::unique_ptr<JwwArchive> JwwArchive::ForReading(const std::uint8_t* data, std::size_t size)
{
    std::unique_ptr<JwwArchive> ar(new JwwArchive(true));
    ar->source_ = std::make_unique<Source>();
    ar->source_->data = data;
    // A null image counts as empty: the first read fails with EndOfFile before memcpy could touch
    // the pointer.
    ar->size_ = data ? size : 0;
    return ar;
}

std::unique_ptr<JwwArchive> JwwArchive::ForWriting()
{
    std::unique_ptr<JwwArchive> ar(new JwwArchive(false));
    ar->sink_ = std::make_unique<Sink>();
    return ar;
}

std::unique_ptr<JwwArchive> JwwArchive::OpenFile(const std::string& posixPath, int* error)
{
    std::unique_ptr<JwwArchive> ar(new JwwArchive(true));
    ar->source_ = std::make_unique<Source>();
    ar->source_->isFile = true;
    if (!ar->source_->file.open(posixPath)) {
        if (error) *error = ar->source_->file.error();
        return nullptr;
    }
    ar->size_ = ar->source_->file.size();
    return ar;
}

std::unique_ptr<JwwArchive> JwwArchive::CreateFile(const std::string& posixPath, int* error)
{
    std::unique_ptr<JwwArchive> ar(new JwwArchive(false));
    ar->sink_ = std::make_unique<Sink>();
    ar->sink_->isFile = true;
    if (!ar->sink_->file.open(posixPath)) {
        if (error) *error = ar->sink_->file.error();
        return nullptr;
    }
    return ar;
}

void JwwArchive::Need(std::size_t n)
{
    // n must not exceed kBufferSize, or the loop below would run out of room and report EndOfFile.
    // With pos_ 4093 and end_ 4096, Need(8) moves 3 bytes to the front, adds 4093 to base_ and
    // reads on from base_ + 3.
    if (end_ - pos_ >= n) return;
    // Keep what is left, then fill the rest of the buffer.
    const std::size_t left = end_ - pos_;
    std::memmove(buffer_, buffer_ + pos_, left);
    base_ += pos_;
    pos_ = 0;
    end_ = left;
    while (end_ < n) {
        // Asks for as much as the buffer can take, not just n, and repeats because a read may
        // return fewer bytes than asked.
        const std::size_t got = source_->Read(base_ + end_, size_, buffer_ + end_, kBufferSize - end_);
        if (got == 0) throw JwwArchiveError(JwwFailure::EndOfFile);
        end_ += got;
    }
}

void JwwArchive::Flush()
{
    // Moving pos_ into base_ leaves Position() unchanged by a flush. When the write fails, the
    // throw comes before either is altered.
    if (pos_ == 0) return;
    if (sink_->isFile) {
        if (!sink_->file.write_at(base_, buffer_, pos_)) throw JwwArchiveError(JwwFailure::Generic, sink_->file.error());
    } else {
        memory_.append(reinterpret_cast<const char*>(buffer_), pos_);
    }
    base_ += pos_;
    pos_ = 0;
}

void JwwArchive::ReadBytes(void* out, std::size_t n)
{
    // Tested against the whole rest of the file before the first copy, so a run that does not fit
    // consumes nothing.
    if (n > Remaining()) throw JwwArchiveError(JwwFailure::EndOfFile);
    auto* to = static_cast<std::uint8_t*>(out);
    while (n > 0) {
        if (pos_ == end_) Need(1);
        const std::size_t take = std::min(n, end_ - pos_);
        std::memcpy(to, buffer_ + pos_, take);
        pos_ += take;
        to += take;
        n -= take;
    }
}

void JwwArchive::WriteBytes(const void* data, std::size_t n)
{
    const auto* from = static_cast<const std::uint8_t*>(data);
    while (n > 0) {
        // Flushes only when the buffer is full and more bytes follow; the tail of a run stays in
        // the buffer until a later write or Close().
        if (pos_ == kBufferSize) Flush();
        const std::size_t take = std::min(n, kBufferSize - pos_);
        std::memcpy(buffer_ + pos_, from, take);
        pos_ += take;
        from += take;
        n -= take;
    }
}

void JwwArchive::Item(std::int16_t& v)
{
    std::uint16_t u = static_cast<std::uint16_t>(v);
    Item(u);
    v = static_cast<std::int16_t>(u);
}

// The length of a text from its prefix.  After the wide marker the WORD
// 0xFFFE is an ordinary length.
std::size_t JwwArchive::ReadTextLength(bool afterWideMarker, bool* wide)
{
    // Each size has an all-ones value that leads on to the next larger one. FF, FF FF, 70 11 01 00
    // passes the byte and the WORD and gives the DWORD 0x11170, which is 70000.
    const std::uint8_t b = ReadByte();
    if (b < 0xFF) return b;
    const std::uint16_t w = ReadWord();
    if (w == 0xFFFE && !afterWideMarker) {
        *wide = true;
        // The real length follows the marker as a fresh prefix starting with a byte. Passing true
        // limits the recursion to one level.
        return ReadTextLength(true, wide);
    }
    if (w < 0xFFFF) return w;
    const std::uint32_t d = ReadDword();
    if (d < 0xFFFFFFFFu) return d;
    const std::uint64_t q = ReadQword();
    if (q >= (1ull << 31)) throw JwwArchiveError(JwwFailure::Generic);
    return static_cast<std::size_t>(q);
}

std::string JwwArchive::ReadText()
{
    bool wide = false;
    const std::uint64_t length = ReadTextLength(false, &wide);
    // A wide length counts 2-byte units. The product is 64-bit, so a DWORD length such as
    // 0xFFFFFFFE doubles without wrapping and then fails the check below.
    const std::uint64_t bytes = wide ? 2 * length : length;
    // Checked before anything is allocated.
    if (bytes > Remaining()) throw JwwArchiveError(JwwFailure::EndOfFile);
    std::string raw(static_cast<std::size_t>(bytes), '\0');
    ReadBytes(raw.data(), raw.size());
    if (!wide) return raw;
    return JwwWideToCp932(reinterpret_cast<const std::uint8_t*>(raw.data()), static_cast<std::size_t>(length));
}

void JwwArchive::WriteText(std::string_view text)
{
    const std::size_t n = text.size();
    if (n < 0xFF) {
        WriteByte(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(static_cast<std::uint16_t>(n));
    } else {
        // As a WORD, 0xFFFE would be read back as the wide marker and 0xFFFF as the step to the
        // DWORD, so texts of these lengths already take the long form.
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDword(static_cast<std::uint32_t>(n));
    }
    WriteBytes(text.data(), n);
}

std::uint32_t JwwArchive::ReadCount()
{
    const std::uint16_t w = ReadWord();
    return w == 0xFFFF ? ReadDword() : w;
}

void JwwArchive::WriteCount(std::uint32_t n)
{
    // 0xFFFF announces the DWORD form, so 65534 is the largest count that fits in two bytes and
    // 65535 takes six.
    if (n < 0xFFFF) {
        WriteWord(static_cast<std::uint16_t>(n));
    } else {
        WriteWord(0xFFFF);
        WriteDword(n);
    }
}

namespace {
constexpr std::uint32_t kJwwTime64Marker = 0x8000000Au;
}

std::int64_t JwwArchive::ReadTime()
{
    const std::uint32_t d = ReadDword();
    if (d == kJwwTime64Marker) return static_cast<std::int64_t>(ReadQword());
    // The signed cast comes before the widening, so times before 1970 survive: FF FF FF FF gives
    // -1 and not 4294967295.
    return static_cast<std::int32_t>(d);
}

void JwwArchive::WriteTime(std::int64_t t)
{
    // JW-CAD and the other readers of its files take 4 bytes; the long form
    // only for times 32 bits cannot hold (or that would read as its marker).
    if (t >= INT32_MIN && t <= INT32_MAX && static_cast<std::uint32_t>(t) != kJwwTime64Marker) {
        WriteDword(static_cast<std::uint32_t>(static_cast<std::int32_t>(t)));
        return;
    }
    WriteDword(kJwwTime64Marker);
    WriteQword(static_cast<std::uint64_t>(t));
}

void JwwArchive::EnterList()
{
    // Throws before counting, so a refused list must not be matched by LeaveList(). The 32nd open
    // list is accepted, the 33rd is not.
    if (depth_ >= kJwwMaxListDepth) throw JwwArchiveError(JwwFailure::BadClass);
    ++depth_;
}

void JwwArchive::Close()
{
    if (closed_) return;
    if (IsStoring()) {
        // The last partial buffer must go out before the commit. If this throws, closed_ is still
        // false and the destructor aborts the file.
        Flush();
        if (sink_->isFile && !sink_->file.commit()) {
            // Set before the throw, so that a second Close() does not try the commit again.
            closed_ = true;
            throw JwwArchiveError(JwwFailure::Generic, sink_->file.error());
        }
    } else if (source_->isFile) {
        source_->file.close();
    }
    closed_ = true;
    // Drops the archive's own shares of the objects read; those held by a list elsewhere live on.
    loaded_.clear();
}

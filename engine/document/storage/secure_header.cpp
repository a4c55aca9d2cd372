// The header of the protected stream ("SecureContents") of a protected
// drawing, little-endian:
//   int32 major version (1), int32 minor version (1)
//   uint16 compression, print protection, edit password, open password
//   uint16 thumbnail, uint16 flags (bit 0 chunked), uint16 reserved
//   32 bytes open-password verifier, 32 bytes edit-password verifier
//   int32 length n of the wrapped file key, 32 bytes: its n bytes, zeros
// then the content, one chunk:
//   int32 plain size, int32 stored size, the stored bytes
// or chunked (flag bit 0 and a minor version above 0):
//   int32 0, int32 -1000, int32 count c, double chunk size in megabytes,
//   c int32 compressed flags, c int32 plain sizes, c int32 stored sizes,
//   the stored bytes of every chunk in order.
#include <cstring>
#include <new>

#include "engine/support/engine_settings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/archive_stream.h"

namespace {

constexpr std::size_t kWrappedKeyBuffer = 128;
constexpr std::size_t kWrappedKeyStored = 32;
constexpr std::size_t kChunkSlack = 100;

}  // namespace

int ArchiveVersionWord(int saveVersion)
{
    switch (saveVersion) {
    case 1: return 3;
    case 2: return 4;
    case 3: return 5;
    case 4: return 8;
    default: return 9;
    }
}

void CTovwinDoc::ResetSecureHeader()
{
    m_bSecured = 0;
    SecureState& s = m_Secure;
    s.versionMajor = 1;
    s.versionMinor = 1;
    s.compress = 1;
    s.printProtect = 0;
    s.editPassword = 0;
    s.openPassword = 0;
    s.thumbnail = 0;
    s.flags = 0;
    s.reserved = 0;
    std::memset(s.openDigest, 0, sizeof s.openDigest);
    std::memset(s.editDigest, 0, sizeof s.editDigest);
    if (!s.wrappedKey.empty()) platform::wipe_memory(s.wrappedKey.data(), s.wrappedKey.size());
    s.wrappedKey.Free();
    s.wrappedKeyLength = 0;
    s.chunkSizeMB = 10.0;
    for (SecureChunk& c : s.chunks)
        if (!c.bytes.empty()) platform::wipe_memory(c.bytes.data(), c.bytes.size());
    s.chunks.clear();
    s.saveOpen.reset();
    s.saveEdit.reset();
    s.chunks.shrink_to_fit();
}

int CTovwinDoc::WriteSecureHeader(ArchiveStream& ar)
{
    const SecureState& s = m_Secure;
    // Archives older than version 9 know only the one-chunk form.
    const uint16_t flags = ArchiveVersionWord(engineSettings.m_nSaveVersion) < 9 ? 0 : s.flags;
    const bool chunked = (flags & 1) != 0;
    if (!chunked && s.chunks.size() > 1) throw ArchiveException(StorageCause::Generic);
    ar.WriteI32(1);
    ar.WriteI32(1);
    ar.WriteU16(s.compress);
    ar.WriteU16(s.printProtect);
    ar.WriteU16(s.editPassword);
    ar.WriteU16(s.openPassword);
    ar.WriteU16(s.thumbnail);
    ar.WriteU16(flags);
    ar.WriteU16(s.reserved);
    ar.Write(s.openDigest, sizeof s.openDigest);
    ar.Write(s.editDigest, sizeof s.editDigest);
    uint8_t key[kWrappedKeyStored] = {};
    int keyLength = s.wrappedKeyLength;
    if (keyLength < 0 || s.wrappedKey.empty()) keyLength = 0;
    if (keyLength > static_cast<int>(kWrappedKeyStored)) keyLength = kWrappedKeyStored;
    if (keyLength > 0) std::memcpy(key, s.wrappedKey.data(), static_cast<std::size_t>(keyLength));
    ar.WriteI32(keyLength);
    ar.Write(key, sizeof key);
    auto bytesOf = [](const SecureChunk& c) -> std::size_t {
        return c.storedSize > 0 && !c.bytes.empty() ? static_cast<std::size_t>(c.storedSize) : 0;
    };
    if (!chunked) {
        if (s.chunks.empty()) {
            ar.WriteI32(0);
            ar.WriteI32(0);
        } else {
            const SecureChunk& c = s.chunks[0];
            ar.WriteI32(c.plainSize);
            ar.WriteI32(static_cast<int32_t>(bytesOf(c)));
            ar.Write(c.bytes.data(), bytesOf(c));
        }
        return 1;
    }
    ar.WriteI32(0);
    ar.WriteI32(-1000);
    ar.WriteI32(static_cast<int32_t>(s.chunks.size()));
    ar.WriteF64(s.chunkSizeMB);
    for (const SecureChunk& c : s.chunks) ar.WriteI32(c.compressed);
    for (const SecureChunk& c : s.chunks) ar.WriteI32(c.plainSize);
    for (const SecureChunk& c : s.chunks) ar.WriteI32(static_cast<int32_t>(bytesOf(c)));
    for (const SecureChunk& c : s.chunks) ar.Write(c.bytes.data(), bytesOf(c));
    return 1;
}

int CTovwinDoc::ReadProtectedHeader(ArchiveStream& ar)
{
    ResetSecureHeader();
    SecureState& s = m_Secure;
    s.versionMajor = ar.ReadI32();
    s.versionMinor = ar.ReadI32();
    s.compress = ar.ReadU16();
    s.printProtect = ar.ReadU16();
    s.editPassword = ar.ReadU16();
    s.openPassword = ar.ReadU16();
    if (s.versionMajor > 1 || (s.versionMajor == 1 && s.versionMinor > 1)) {
        m_nLastError = kErrNewerHeader;
        return 0;
    }
    s.thumbnail = ar.ReadU16();
    s.flags = ar.ReadU16();
    s.reserved = ar.ReadU16();
    ar.Read(s.openDigest, sizeof s.openDigest);
    ar.Read(s.editDigest, sizeof s.editDigest);
    const int32_t keyLength = ar.ReadI32();
    if (!s.wrappedKey.Allocate(kWrappedKeyBuffer)) {
        m_nLastError = kErrOpenNoMemory;
        return 0;
    }
    ar.Read(s.wrappedKey.data(), kWrappedKeyStored);
    // A wrapped key longer than its 32 stored bytes cannot be.
    if (keyLength < 0 || keyLength > static_cast<int32_t>(kWrappedKeyStored)) {
        ResetSecureHeader();
        m_nLastError = kErrOpenFailed;
        return 0;
    }
    s.wrappedKeyLength = keyLength;

    // The sizes of the content come from the file: every array and every
    // chunk must lie inside the stream before anything is allocated for it.
    auto damaged = [&] {
        ResetSecureHeader();
        m_nLastError = kErrOpenFailed;
        return 0;
    };
    auto noMemory = [&] {
        ResetSecureHeader();
        m_nLastError = kErrOpenNoMemory;
        return 0;
    };
    auto makeChunks = [&](std::size_t count) {
        if (!engine::AllocationAllowed()) return false;
        try {
            s.chunks.resize(count);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    };
    if (s.versionMinor != 0 && (s.flags & 1) != 0) {
        ar.ReadI32();  // the two markers, 0 and -1000, are not kept
        ar.ReadI32();
        const int32_t count = ar.ReadI32();
        s.chunkSizeMB = ar.ReadF64();
        if (count < 0 || static_cast<uint64_t>(count) * 12 > ar.Remaining()) return damaged();
        if (!makeChunks(static_cast<std::size_t>(count))) return noMemory();
        for (SecureChunk& c : s.chunks) c.compressed = ar.ReadI32();
        for (SecureChunk& c : s.chunks) c.plainSize = ar.ReadI32();
        for (SecureChunk& c : s.chunks) c.storedSize = ar.ReadI32();
    } else {
        if (!makeChunks(1)) return noMemory();
        SecureChunk& c = s.chunks[0];
        c.compressed = s.compress;
        c.plainSize = ar.ReadI32();
        c.storedSize = ar.ReadI32();
    }
    uint64_t total = 0;
    for (const SecureChunk& c : s.chunks) {
        if (c.plainSize < 0 || c.storedSize < 0) return damaged();
        total += static_cast<uint64_t>(c.storedSize);
    }
    if (total > ar.Remaining()) return damaged();
    for (SecureChunk& c : s.chunks) {
        if (!c.bytes.Allocate(static_cast<std::size_t>(c.storedSize) + kChunkSlack)) return noMemory();
        ar.Read(c.bytes.data(), static_cast<std::size_t>(c.storedSize));
    }
    return 1;
}

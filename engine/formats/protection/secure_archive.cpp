// Password-protected Gys files: a compound file whose stream
// "SecureContents" holds the secure header and the Contents of a Gyz file
// in one or more chunks, each compressed when that makes it shorter and
// enciphered when the file has an open or an edit password.
//
// The Contents are serialised into memory, never into a stream of the
// target, so no plain copy of the drawing reaches the file; the new compound
// file is committed only at the end, so a failed save leaves nothing at the
// path.  Passwords and keys are held in SecretBytes, plain buffers are wiped
// before they are freed.  No picture of an enciphered drawing is written.
#include "engine/formats/protection/gys_files.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/support/engine_settings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/archive_stream.h"
#include "engine/formats/archive/gyz_archive.h"
#include "engine/formats/archive/gyz_files.h"
#include "engine/support/codecs/summary_information.h"
#include "engine/support/codecs/buffer_codec.h"
#include "platform/crypto/secret_bytes.h"
#include "platform/storage/compound_file.h"
#include "platform/files/win_paths.h"

namespace {

constexpr char kSecureStreamName[] = "SecureContents";
constexpr char kSecurePlainStreamName[] = "Contents";
constexpr int kSecureSlack = 100;
constexpr double kSecureMiB = 1024.0 * 1024.0;
// What the chunks of a file may inflate to in all: 128 times their stored
// bytes and 16 MB, as the DWG reader's sections have it (a drawing's records
// and tables compress far less: a deflate stream of one repeated byte gives
// up to 1032 times its bytes, and a drawing padded so is no drawing), never
// more than the format's 32-bit length.  The plain buffer takes the claims
// of all chunks at once within it.
constexpr uint64_t kSecureGrowthBudget = 128;
constexpr uint64_t kSecureBudgetFloor = 0x1000000;
// Inflating gives at most 1032 bytes for each stored byte, and one byte's
// worth more for the bits a stream may end with.
constexpr uint64_t kSecureInflateRatio = 1032;
constexpr uint64_t kSecureInflateSlack = 1032;

// A buffer of the codec that may hold plain bytes: wiped, then freed.
struct SecureCodecBuffer {
    uint8_t* data = nullptr;
    int size = 0;
    SecureCodecBuffer() = default;
    SecureCodecBuffer(const SecureCodecBuffer&) = delete;
    SecureCodecBuffer& operator=(const SecureCodecBuffer&) = delete;
    ~SecureCodecBuffer() { Release(); }
    void Release()
    {
        if (data != nullptr && size > 0) platform::wipe_memory(data, static_cast<std::size_t>(size));
        BufferFree(data);
        data = nullptr;
        size = 0;
    }
};

void SecureWipe(std::vector<uint8_t>& bytes)
{
    if (!bytes.empty()) platform::wipe_memory(bytes.data(), bytes.size());
    bytes.clear();
    bytes.shrink_to_fit();
}

// A 32-byte random key without a zero byte.
bool SecureRandomKey(platform::SecretBytes& key)
{
    key.resize_zeroed(kPasswordBytes);
    for (int i = 0; i < kPasswordBytes; ++i) {
        do {
            if (!platform::random_bytes(key.data() + i, 1)) return false;
        } while (key.data()[i] == 0);
    }
    return true;
}

bool SecureVerifier(const platform::SecretBytes& password, uint8_t out[32])
{
    SecureCodecBuffer digest;
    const int n = static_cast<int>(password.size() < kPasswordBytes ? password.size() : kPasswordBytes);
    if (n <= 0 || BufferDigest(password.data(), n, &digest.data, &digest.size) != 0 || digest.size < 32) return false;
    std::memcpy(out, digest.data, 32);
    return true;
}

// The most plain bytes a chunk of stored bytes can give: deciphering
// gives whole blocks of 16, inflating at most 1032 bytes for each byte
// (deflate's longest match of 258 bytes in two bits).
uint64_t SecurePlainBound(int32_t storedSize, bool enciphered, bool compressed)
{
    uint64_t bytes = static_cast<uint64_t>(storedSize);
    if (enciphered) bytes = (bytes + 15) / 16 * 16;
    return compressed ? bytes * kSecureInflateRatio + kSecureInflateSlack : bytes;
}

// Room for capacity bytes in a buffer that holds plain bytes: a new
// buffer takes them, and the old one is wiped before it is freed.
bool SecureReserve(std::vector<uint8_t>& bytes, std::size_t capacity)
{
    if (capacity <= bytes.capacity()) return true;
    std::vector<uint8_t> larger;
    try {
        larger.reserve(capacity);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    larger.assign(bytes.begin(), bytes.end());
    SecureWipe(bytes);
    bytes.swap(larger);
    return true;
}

bool SecureStartsWithMagic(const std::vector<uint8_t>& plain)
{
    return plain.size() >= 3 && std::memcmp(plain.data(), "TOV", 3) == 0;
}

}  // namespace

int GysEncodeChunks(CTovwinDoc& doc, const std::vector<uint8_t>& contents)
{
    SecureState& s = doc.m_Secure;
    for (SecureChunk& c : s.chunks)
        if (!c.bytes.empty()) platform::wipe_memory(c.bytes.data(), c.bytes.size());
    s.chunks.clear();

    // The key: the open password itself, or a fresh random one wrapped for
    // a file with an edit password only.
    platform::SecretBytes key;
    if (s.openPassword) {
        if (s.saveOpen.empty()) {
            doc.m_nLastError = kErrSaveVerifier;
            return 0;
        }
        key.assign(s.saveOpen.data(), s.saveOpen.size());
    } else if (s.editPassword) {
        if (!SecureRandomKey(key)) {
            doc.m_nLastError = kErrSaveKeyWrap;
            return 0;
        }
    }

    if (!(s.chunkSizeMB > 0)) {
        doc.m_nLastError = kErrSaveChunkSize;
        return 0;
    }
    const double wantedChunk = std::floor(s.chunkSizeMB * kSecureMiB);
    const std::size_t chunkBytes =
        wantedChunk >= static_cast<double>(INT_MAX - 64) ? static_cast<std::size_t>(INT_MAX - 64)
                                                          : static_cast<std::size_t>(wantedChunk < 1 ? 1 : wantedChunk);
    const std::size_t length = contents.size();
    const bool chunked = (s.flags & 1) && ArchiveVersionWord(engineSettings.m_nSaveVersion) == 9;
    if (!chunked && length > static_cast<std::size_t>(INT_MAX - 64)) {
        doc.m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    const std::size_t count = chunked ? (length == 0 ? 1 : (length + chunkBytes - 1) / chunkBytes) : 1;
    const std::size_t piece = chunked ? chunkBytes : length;
    try {
        s.chunks.resize(count);
    } catch (const std::bad_alloc&) {
        doc.m_nLastError = kErrSaveNoMemory;
        return 0;
    }
    for (std::size_t k = 0; k < count; ++k) {
        SecureChunk& c = s.chunks[k];
        const std::size_t from = k * piece;
        const int size = static_cast<int>(from >= length ? 0 : (length - from < piece ? length - from : piece));
        const uint8_t* plain = contents.data() + from;
        c.plainSize = size;
        c.compressed = 0;
        SecureCodecBuffer packed, sealed;
        const uint8_t* stored = plain;
        int storedSize = size;
        if (s.compress && size > 0) {
            if (BufferDeflate(plain, size, &packed.data, &packed.size) != 0) {
                doc.m_nLastError = kErrSaveChunkCoding;
                return 0;
            }
            if (packed.size < size) {
                stored = packed.data;
                storedSize = packed.size;
                c.compressed = 1;
            } else if (!chunked) {
                s.compress = 0;  // the one chunk is kept plain
            }
        }
        if (!key.empty() && storedSize > 0) {
            if (BufferEncrypt(key.data(), static_cast<int>(key.size()), stored, storedSize, 0, nullptr, &sealed.data,
                              &sealed.size) != 0) {
                doc.m_nLastError = kErrSaveChunkCoding;
                return 0;
            }
            stored = sealed.data;
            storedSize = sealed.size;
        }
        if (!c.bytes.Allocate(static_cast<std::size_t>(storedSize) + kSecureSlack)) {
            doc.m_nLastError = kErrSaveNoMemory;
            return 0;
        }
        if (storedSize > 0) std::memcpy(c.bytes.data(), stored, static_cast<std::size_t>(storedSize));
        c.storedSize = storedSize;
    }
    if (!chunked) s.chunks[0].compressed = s.compress;

    // Verifiers, and the random key wrapped with the installation's key.
    std::memset(s.openDigest, 0, sizeof s.openDigest);
    std::memset(s.editDigest, 0, sizeof s.editDigest);
    if (!s.wrappedKey.empty()) platform::wipe_memory(s.wrappedKey.data(), s.wrappedKey.size());
    s.wrappedKey.Free();
    s.wrappedKeyLength = 0;
    if (s.openPassword && !SecureVerifier(s.saveOpen, s.openDigest)) {
        doc.m_nLastError = kErrSaveVerifier;
        return 0;
    }
    if (!s.openPassword && s.editPassword) {
        SecureCodecBuffer wrapped;
        if (!engineSettings.m_bFileKeyWrappingKeySet ||
            BufferEncrypt(engineSettings.m_FileKeyWrappingKey, 32, key.data(), 32, 0, nullptr, &wrapped.data, &wrapped.size) !=
                0 ||
            wrapped.size != 32 || !s.wrappedKey.Allocate(128)) {
            doc.m_nLastError = kErrSaveKeyWrap;
            return 0;
        }
        std::memcpy(s.wrappedKey.data(), wrapped.data, 32);
        s.wrappedKeyLength = 32;
    }
    if (s.editPassword && !SecureVerifier(s.saveEdit, s.editDigest)) {
        doc.m_nLastError = kErrSaveVerifier;
        return 0;
    }
    return 1;
}

int GysDecodeChunks(CTovwinDoc& doc, const platform::SecretBytes& key, std::vector<uint8_t>& plain)
{
    const SecureState& s = doc.m_Secure;
    const bool unwrapped = !s.openPassword && s.editPassword;
    const bool chunked = s.versionMinor != 0 && (s.flags & 1);
    SecureWipe(plain);
    // The plain sizes are claims of the file: each must be one the chunk's
    // stored bytes can give, or the chunk could only fail when decoded.
    uint64_t total = 0, stored = 0;
    for (const SecureChunk& c : s.chunks) {
        if (c.plainSize < 0 || c.storedSize < 0) {
            doc.m_nLastError = kErrOpenFailed;
            return 0;
        }
        const bool compressed = chunked ? c.compressed != 0 : s.compress != 0;
        if (static_cast<uint64_t>(c.plainSize) > SecurePlainBound(c.storedSize, !key.empty(), compressed)) {
            doc.m_nLastError = !compressed ? kErrOpenFailed : unwrapped ? kErrKeyNotUnwrapped : kErrOpenDeflate;
            return 0;
        }
        total += static_cast<uint64_t>(c.plainSize);
        stored += static_cast<uint64_t>(c.storedSize);
    }
    if (total > static_cast<uint64_t>(INT_MAX - kSecureSlack)) {
        doc.m_nLastError = kErrOpenFailed;
        return 0;
    }
    // A drawing cannot need more than the budget of its stored bytes: a file
    // that claims more is a deflate bomb (or no drawing), refused before a
    // byte is inflated.
    if (total > stored * kSecureGrowthBudget + kSecureBudgetFloor) {
        doc.m_nLastError = kErrOpenPastBudget;
        return 0;
    }
    if (!SecureReserve(plain, static_cast<std::size_t>(total) + kSecureSlack)) {
        doc.m_nLastError = kErrOpenNoMemory;
        return 0;
    }
    for (const SecureChunk& c : s.chunks) {
        if (c.plainSize == 0) continue;
        if (c.storedSize == 0 || c.bytes.empty()) {
            doc.m_nLastError = kErrOpenFailed;
            return 0;
        }
        const uint8_t* bytes = c.bytes.data();
        int size = c.storedSize;
        SecureCodecBuffer opened, inflated;
        if (!key.empty()) {
            const int keyLength = static_cast<int>(key.size() < kPasswordBytes ? key.size() : kPasswordBytes);
            if (BufferDecrypt(key.data(), keyLength, bytes, size, 0, nullptr, &opened.data, &opened.size) != 0) {
                doc.m_nLastError = kErrKeyNotUnwrapped;
                return 0;
            }
            bytes = opened.data;
            size = opened.size;
        }
        const bool compressed = chunked ? c.compressed != 0 : s.compress != 0;
        if (compressed) {
            if (BufferInflate(bytes, size, &inflated.data, &inflated.size, c.plainSize) != 0 ||
                inflated.size != c.plainSize) {
                doc.m_nLastError = unwrapped ? kErrKeyNotUnwrapped : kErrOpenDeflate;
                return 0;
            }
            bytes = inflated.data;
            size = inflated.size;
        }
        if (size < c.plainSize) {
            doc.m_nLastError = kErrOpenFailed;
            return 0;
        }
        plain.insert(plain.end(), bytes, bytes + c.plainSize);
    }
    return 1;
}

int SaveGysFile(CTovwinDoc& doc, const char* path)
{
    if (doc.m_bSecured) {
        doc.m_nLastError = kErrSaveLocked;
        return 0;
    }
    if (path == nullptr || *path == '\0') {
        doc.m_nLastError = kSaveErrorBase + 9;
        return 0;
    }
    std::vector<uint8_t> contents;
    const GyzArchiveTargetScope target(path);  // the companion beside it goes inside
    if (!GyzContentsBytes(doc, contents)) {
        SecureWipe(contents);
        if (doc.m_nLastError == 0) doc.m_nLastError = kErrSaveFailed;
        return 0;
    }
    const int encoded = GysEncodeChunks(doc, contents);
    SecureWipe(contents);
    auto dropChunks = [&doc] {
        for (SecureChunk& c : doc.m_Secure.chunks)
            if (!c.bytes.empty()) platform::wipe_memory(c.bytes.data(), c.bytes.size());
        doc.m_Secure.chunks.clear();
    };
    if (!encoded) {
        dropChunks();
        return 0;
    }
    try {
        auto ar = ArchiveStream::ForWriting();
        doc.WriteSecureHeader(*ar);
        ar->Flush();
        const std::vector<uint8_t>& stream = ar->MemoryBytes();
        auto storage = platform::CompoundFile::create(platform::resolve_stored_path(path));
        const bool enciphered = doc.m_Secure.openPassword || doc.m_Secure.editPassword;
        if (doc.m_pRootStorage) {
            for (const std::string& name : doc.m_pRootStorage->stream_names()) {
                if (!doc.m_pRootStorage->find_stream_nocase(kSecureStreamName).empty() &&
                    name == doc.m_pRootStorage->find_stream_nocase(kSecureStreamName))
                    continue;
                if (name == doc.m_pRootStorage->find_stream_nocase(kSecurePlainStreamName)) continue;
                // A summary of an enciphered drawing could show it.
                if (enciphered && name == kSummaryInformationStream) continue;
                if (const std::string* bytes = doc.m_pRootStorage->stream(name)) storage->set_stream(name, *bytes);
            }
        }
        storage->set_stream(kSecureStreamName, std::string(stream.begin(), stream.end()));
        dropChunks();
        int error = 0;
        if (!storage->commit(&error)) {
            const ArchiveException failure(StorageCauseOfSystemError(error), error);
            doc.ReportSaveLoadException(path, &failure, 1, 0);
            return 0;
        }
        doc.m_pRootStorage = std::move(storage);
    } catch (const std::exception& e) {
        dropChunks();
        doc.ReportSaveLoadException(path, &e, 1, 0);
        if (doc.m_nLastError == 0) doc.m_nLastError = kErrSaveFailed;
        return 0;
    }
    return 1;
}

int OpenGysFile(CTovwinDoc& doc, const char* path)
{
    if (path == nullptr || *path == '\0') {
        doc.m_nLastError = kLoadErrorBase + 9;
        return 0;
    }
    const std::string posix = platform::resolve_stored_path(path);
    int error = 0;
    std::unique_ptr<platform::CompoundFile> storage;
    try {
        storage = platform::CompoundFile::open(posix, &error);
    } catch (const std::bad_alloc&) {
        doc.m_nLastError = kErrOpenNoMemory;
        return 0;
    }
    if (!storage) {
        doc.m_nLastError = error == ENOENT ? kLoadErrorBase + 9 : error == ENOMEM ? kErrOpenNoMemory : kErrOpenFailed;
        return 0;
    }
    const std::string name = storage->find_stream_nocase(kSecureStreamName);
    const std::string* stream = name.empty() ? nullptr : storage->stream(name);
    if (stream == nullptr || stream->empty()) {
        doc.m_nLastError = kErrOpenFailed;  // not a protected drawing
        return 0;
    }
    // The header and the chunks.
    int read = 0;
    try {
        auto ar = ArchiveStream::ForReading(reinterpret_cast<const uint8_t*>(stream->data()), stream->size());
        read = doc.ReadProtectedHeader(*ar);
    } catch (const ArchiveException&) {
        doc.m_nLastError = kErrOpenFailed;
        read = 0;
    }
    if (!read) {
        const int failure = doc.m_nLastError != 0 ? doc.m_nLastError : kErrOpenFailed;
        doc.ResetSecureHeader();
        doc.m_nLastError = failure;
        return 0;
    }
    if (engineSettings.m_bSecureProbe) return 1;
    SecureState& s = doc.m_Secure;
    if (engineSettings.m_bOverlayOpen && (s.openPassword || s.editPassword)) {
        doc.m_nLastError = s.openPassword ? kErrOpenPasswordNeeded : kErrEditPasswordNeeded;
        doc.ResetSecureHeader();
        return 0;
    }
    platform::SecretBytes key, edit;
    if (!doc.CheckPasswords(key, edit)) {
        const int failure = doc.m_nLastError;
        doc.ResetSecureHeader();
        doc.m_nLastError = failure;
        return 0;
    }
    const int locked = doc.m_bSecured;
    std::vector<uint8_t> plain;
    int ok = GysDecodeChunks(doc, key, plain);
    if (ok && !SecureStartsWithMagic(plain)) {
        // Deciphered bytes that are no archive: with an unwrapped key that
        // is the key-wrapping key of another installation.
        doc.m_nLastError = !s.openPassword && s.editPassword ? kErrKeyNotUnwrapped : kErrOpenFailed;
        ok = 0;
    }
    if (ok) ok = LoadGyzContents(doc, plain.data(), static_cast<int>(plain.size()));
    SecureWipe(plain);
    if (!ok) {
        const int failure = doc.m_nLastError != 0 ? doc.m_nLastError : kErrOpenFailed;
        doc.ResetSecureHeader();
        doc.m_nLastError = failure;
        return 0;
    }
    // The passwords stay for the next protected save.
    for (SecureChunk& c : s.chunks)
        if (!c.bytes.empty()) platform::wipe_memory(c.bytes.data(), c.bytes.size());
    s.chunks.clear();
    if (s.openPassword) s.saveOpen.assign(key.data(), key.size());
    if (s.editPassword && !edit.empty()) s.saveEdit.assign(edit.data(), edit.size());
    doc.m_bSecured = locked;
    storage->remove_stream(name);
    doc.m_pRootStorage = std::move(storage);
    return 1;
}

/*
 * Sends a SecureState through WriteSecureHeader into memory and back through ReadProtectedHeader,
 * and checks both the bytes and the state that returns. Fill and AddChunk build the state, Written
 * turns it into bytes, and ExpectSameHeader compares the two documents. The refusal tests patch or
 * cut an image written this way, so their offsets rest on the layout that the round-trip tests pin
 * down. Bit 0 of flags and the save version in the shared engineSettings together decide between
 * the one-chunk and the chunked form.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/support/engine_memory.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/archive_stream.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::unique_ptr<CTovwinDoc> Doc() { return CTovwinDoc::CreateObject(); }

// A failed ASSERT leaves only this helper, not the calling test, and the chunk is then not
// appended.
void AddChunk(SecureState& s, int compressed, int plain, const std::string& stored)
{
    SecureChunk c;
    c.compressed = compressed;
    c.plainSize = plain;
    c.storedSize = static_cast<int32_t>(stored.size());
    ASSERT_TRUE(c.bytes.Allocate(stored.size() + 100));
    std::memcpy(c.bytes.data(), stored.data(), stored.size());
    s.chunks.push_back(std::move(c));
}

// Leaves flags at 0, so a document filled here is written in the one-chunk form until a test sets
// bit 0.
void Fill(CTovwinDoc& doc)
{
    SecureState& s = doc.m_Secure;
    s.compress = 1;
    s.printProtect = 1;
    s.editPassword = 1;
    s.openPassword = 0;
    s.thumbnail = 0;
    s.reserved = 7;
    // The two verifiers run 0..31 and 0x80..0x9F, so a single byte at an offset tells which of
    // them was written there.
    for (int i = 0; i < 32; ++i) s.openDigest[i] = static_cast<uint8_t>(i);
    for (int i = 0; i < 32; ++i) s.editDigest[i] = static_cast<uint8_t>(0x80 + i);
    ASSERT_TRUE(s.wrappedKey.Allocate(128));
    std::memset(s.wrappedKey.data(), 0xAB, 32);
    s.wrappedKeyLength = 32;
    s.chunkSizeMB = 1.5;
}

Bytes Written(CTovwinDoc& doc)
{
    auto ar = ArchiveStream::ForWriting();
    // EXPECT rather than ASSERT, because the fatal form needs a function that returns void.
    EXPECT_EQ(doc.WriteSecureHeader(*ar), 1);
    return ar->MemoryBytes();
}

int32_t I32(const Bytes& b, std::size_t at)
{
    // Little-endian: 18 FC FF FF gives 0xFFFFFC18, which is -1000. The top byte is made unsigned
    // first, because a byte of 0x80 or more shifted by 24 would reach the sign bit of an int.
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

void ExpectSameHeader(const CTovwinDoc& a, const CTovwinDoc& b)
{
    const SecureState& x = a.m_Secure;
    const SecureState& y = b.m_Secure;
    EXPECT_EQ(x.compress, y.compress);
    EXPECT_EQ(x.printProtect, y.printProtect);
    EXPECT_EQ(x.editPassword, y.editPassword);
    EXPECT_EQ(x.openPassword, y.openPassword);
    EXPECT_EQ(x.reserved, y.reserved);
    EXPECT_EQ(0, std::memcmp(x.openDigest, y.openDigest, 32));
    EXPECT_EQ(0, std::memcmp(x.editDigest, y.editDigest, 32));
    EXPECT_EQ(x.wrappedKeyLength, y.wrappedKeyLength);
    EXPECT_EQ(0, std::memcmp(x.wrappedKey.data(), y.wrappedKey.data(), 32));
    // The chunk count here and the stored size below are fatal checks: the indexing and the memcmp
    // after them rely on both sides being equally long.
    ASSERT_EQ(x.chunks.size(), y.chunks.size());
    for (std::size_t i = 0; i < x.chunks.size(); ++i) {
        EXPECT_EQ(x.chunks[i].compressed, y.chunks[i].compressed) << i;
        EXPECT_EQ(x.chunks[i].plainSize, y.chunks[i].plainSize) << i;
        ASSERT_EQ(x.chunks[i].storedSize, y.chunks[i].storedSize) << i;
        EXPECT_EQ(0, std::memcmp(x.chunks[i].bytes.data(), y.chunks[i].bytes.data(), x.chunks[i].storedSize)) << i;
        // Only b is checked for the 100 spare bytes, so the document that was read back has to be
        // the second argument.
        EXPECT_EQ(y.chunks[i].bytes.size(), static_cast<std::size_t>(y.chunks[i].storedSize) + 100);
    }
}

TEST(SecureHeader, OneChunkWrittenAndReadBack)
{
    ScopedEngineSettings settings;
    auto doc = Doc();
    Fill(*doc);
    AddChunk(doc->m_Secure, 1, 5000, "sixteen bytes!!!");
    const Bytes bytes = Written(*doc);
    // 122 bytes of fixed header, two 4-byte sizes and 16 stored bytes make 146. Being fatal, the
    // check also keeps the indexing below in range.
    ASSERT_EQ(bytes.size(), 122u + 8 + 16);
    EXPECT_EQ(I32(bytes, 0), 1);
    EXPECT_EQ(I32(bytes, 4), 1);
    EXPECT_EQ(bytes[10], 1);      // print protection
    EXPECT_EQ(bytes[12], 1);      // edit password
    EXPECT_EQ(bytes[22], 0);      // the open-password verifier at 22
    EXPECT_EQ(bytes[54], 0x80);   // the edit-password verifier at 54
    EXPECT_EQ(I32(bytes, 86), 32);
    EXPECT_EQ(bytes[90], 0xAB);
    EXPECT_EQ(I32(bytes, 122), 5000);
    EXPECT_EQ(I32(bytes, 126), 16);

    auto back = Doc();
    auto ar = ArchiveStream::ForReading(bytes.data(), bytes.size());
    ASSERT_EQ(back->ReadProtectedHeader(*ar), 1);
    ExpectSameHeader(*doc, *back);
    // The one-chunk form holds a plain and a stored size but no compression mark for the chunk, so
    // the reader has to derive it.
    EXPECT_EQ(back->m_Secure.chunks[0].compressed, 1);  // from the compression switch
    EXPECT_EQ(ar->Remaining(), 0u);
}

TEST(SecureHeader, ChunksWrittenAndReadBack)
{
    ScopedEngineSettings settings;
    auto doc = Doc();
    Fill(*doc);
    doc->m_Secure.flags = 1;
    // Three shapes of chunk: compressed, stored as it is with equal sizes, and empty, where a
    // stored size of 0 has to survive the round trip.
    AddChunk(doc->m_Secure, 1, 1048576, std::string(32, 'a'));
    AddChunk(doc->m_Secure, 0, 48, std::string(48, 'b'));
    AddChunk(doc->m_Secure, 1, 0, "");
    const Bytes bytes = Written(*doc);
    EXPECT_EQ(bytes[18], 1);
    // In the chunked form 0 and -1000 stand where the one-chunk form has its plain and stored
    // size. The chunk count, the chunk size as a double and the chunks themselves follow, from
    // 130, 134 and 142.
    EXPECT_EQ(I32(bytes, 122), 0);
    EXPECT_EQ(I32(bytes, 126), -1000);
    EXPECT_EQ(I32(bytes, 130), 3);
    double size;
    // Copied out because offset 134 is not aligned for a double.
    std::memcpy(&size, bytes.data() + 134, 8);
    EXPECT_EQ(size, 1.5);
    // Each chunk adds 12 bytes of its own values, and the stored bytes are 32 + 48 + 0 = 80, which
    // makes 258 in all.
    EXPECT_EQ(bytes.size(), 142u + 3 * 12 + 80);

    auto back = Doc();
    auto ar = ArchiveStream::ForReading(bytes.data(), bytes.size());
    ASSERT_EQ(back->ReadProtectedHeader(*ar), 1);
    ExpectSameHeader(*doc, *back);
    EXPECT_EQ(back->m_Secure.chunkSizeMB, 1.5);
    EXPECT_EQ(back->m_Secure.flags, 1);

    // An archive older than version 9 writes the one-chunk form with flags
    // 0; the document's own flags stay set.
    auto one = Doc();
    Fill(*one);
    one->m_Secure.flags = 1;
    AddChunk(one->m_Secure, 1, 10, std::string(16, 'c'));
    // Stays in force to the end of the test, which is why doc, written without trouble above,
    // throws below.
    engineSettings.m_nSaveVersion = 4;  // version word 8
    const Bytes old = Written(*one);
    EXPECT_EQ(old[18], 0);
    EXPECT_EQ(one->m_Secure.flags, 1);
    EXPECT_EQ(old.size(), 122u + 8 + 16);
    // Several chunks cannot be written in that form.
    auto ar2 = ArchiveStream::ForWriting();
    EXPECT_THROW(doc->WriteSecureHeader(*ar2), ArchiveException);
}

TEST(SecureHeader, MinorVersionZeroReadsOneChunkAndNewerVersionsAreRefused)
{
    auto doc = Doc();
    Fill(*doc);
    doc->m_Secure.flags = 1;
    // Differs from the default of 1, so the chunk's compressed value of 0 below can only come from
    // the header that was read.
    doc->m_Secure.compress = 0;
    AddChunk(doc->m_Secure, 0, 3, std::string(16, 'd'));
    ScopedEngineSettings settings;
    engineSettings.m_nSaveVersion = 4;  // the one-chunk form ...
    Bytes bytes = Written(*doc);
    bytes[4] = 0;   // ... under minor version 0 ...
    // Under minor version 1 this bit announces the chunked form; under 0 the reader has to ignore
    // it and take the two sizes at 122.
    bytes[18] = 1;  // ... with the chunk flag set
    auto back = Doc();
    auto ar = ArchiveStream::ForReading(bytes.data(), bytes.size());
    ASSERT_EQ(back->ReadProtectedHeader(*ar), 1);
    ASSERT_EQ(back->m_Secure.chunks.size(), 1u);
    EXPECT_EQ(back->m_Secure.chunks[0].plainSize, 3);
    EXPECT_EQ(back->m_Secure.chunks[0].compressed, 0);

    struct Case {
        int32_t major, minor;
    };
    // One case has only the major number too high, one only the minor, one both. Patching the low
    // byte is enough, since the upper three bytes of each number are already 0.
    for (const Case c : {Case{2, 0}, Case{1, 2}, Case{7, 7}}) {
        Bytes newer = bytes;
        newer[0] = static_cast<uint8_t>(c.major);
        newer[4] = static_cast<uint8_t>(c.minor);
        auto refused = Doc();
        // A new document has flags 0, so without this the check for 0 below would pass even if the
        // reader reset nothing.
        refused->m_Secure.flags = 1;  // reset first
        auto in = ArchiveStream::ForReading(newer.data(), newer.size());
        EXPECT_EQ(refused->ReadProtectedHeader(*in), 0);
        EXPECT_EQ(refused->m_nLastError, 0x10021);
        // Two 4-byte version numbers and four 2-byte switches make 16.
        EXPECT_EQ(in->GetPosition(), 16u);  // nothing after the four switches
        EXPECT_EQ(refused->m_Secure.flags, 0);
        EXPECT_TRUE(refused->m_Secure.chunks.empty());
    }
}

TEST(SecureHeader, DamagedSizesAreRefusedBeforeAnythingIsAllocated)
{
    ScopedEngineSettings settings;
    auto doc = Doc();
    Fill(*doc);
    doc->m_Secure.flags = 1;
    AddChunk(doc->m_Secure, 1, 100, std::string(32, 'e'));
    const Bytes good = Written(*doc);
    // Takes the image by value, so each case patches its own copy and good stays whole. The value
    // goes in little-endian through unsigned, so -3 becomes FD FF FF FF.
    auto put = [](Bytes b, std::size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
        int error;  // 0: an exception of the archive
    };
    // Offsets in the chunked form: 86 wrapped key length, 130 chunk count, 146 and 150 the plain
    // and stored size of the first chunk. Cutting one byte leaves 31 of the 32 stored bytes, which
    // the size check catches; cutting at 40 ends inside the first verifier, where the archive
    // itself throws.
    const Case cases[] = {
        {"wrapped key longer than stored", put(good, 86, 33), 0x10001},
        {"negative wrapped key", put(good, 86, -1), 0x10001},
        {"chunk count past the stream", put(good, 130, 0x7FFFFFFF), 0x10001},
        {"negative chunk count", put(good, 130, -3), 0x10001},
        {"stored size past the stream", put(good, 150, 0x7FFFFFFF), 0x10001},
        {"negative stored size", put(good, 150, -1), 0x10001},
        {"negative plain size", put(good, 146, -1), 0x10001},
        {"cut short", Bytes(good.begin(), good.end() - 1), 0x10001},
        {"cut in the digests", Bytes(good.begin(), good.begin() + 40), 0},
    };
    for (const Case& c : cases) {
        auto back = Doc();
        auto ar = ArchiveStream::ForReading(c.bytes.data(), c.bytes.size());
        if (c.error == 0) {
            EXPECT_THROW(back->ReadProtectedHeader(*ar), ArchiveException) << c.what;
            continue;
        }
        EXPECT_EQ(back->ReadProtectedHeader(*ar), 0) << c.what;
        EXPECT_EQ(back->m_nLastError, c.error) << c.what;
        EXPECT_TRUE(back->m_Secure.chunks.empty()) << c.what;
    }

    // Memory that cannot be had for the chunks.
    for (long nth = 1; nth <= 3; ++nth) {
        auto back = Doc();
        auto ar = ArchiveStream::ForReading(good.data(), good.size());
        // Armed only once the document and the archive exist, and disarmed with 0 before the
        // checks, so the failure falls inside the read. Each of the first three allocations has to
        // end in the no-memory number, not the one for a damaged header.
        engine::FailAllocation(nth);
        const int result = back->ReadProtectedHeader(*ar);
        engine::FailAllocation(0);
        EXPECT_EQ(result, 0) << nth;
        EXPECT_EQ(back->m_nLastError, 0x10002) << nth;
    }
}

TEST(SecureHeader, ResetGivesTheDefaults)
{
    auto doc = Doc();
    Fill(*doc);
    doc->m_Secure.flags = 1;
    doc->m_bSecured = 1;
    AddChunk(doc->m_Secure, 1, 1, "x");
    doc->ResetSecureHeader();
    const SecureState& s = doc->m_Secure;
    EXPECT_EQ(doc->m_bSecured, 0);
    EXPECT_EQ(s.versionMajor, 1);
    EXPECT_EQ(s.versionMinor, 1);
    EXPECT_EQ(s.compress, 1);
    // The fields are unsigned and summed as int, so the sum is 0 only if each of them is 0.
    EXPECT_EQ(s.printProtect + s.editPassword + s.openPassword + s.thumbnail + s.flags + s.reserved, 0);
    // Index 1, because Fill stores 0 in openDigest[0] and a check there would prove nothing.
    EXPECT_EQ(s.openDigest[1] + s.editDigest[1], 0);
    EXPECT_TRUE(s.wrappedKey.empty());
    EXPECT_EQ(s.wrappedKeyLength, 0);
    EXPECT_EQ(s.chunkSizeMB, 10.0);
    EXPECT_TRUE(s.chunks.empty());
}

}  // namespace

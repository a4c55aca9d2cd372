// Password-protected Gys files: every password combination in both chunk
// forms, the lock, the error numbers and an independent decoding.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "cmake/test_needs.h"
#include "engine/api/app/engine_app.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/record_dump.h"
#include "engine/document/record_test_support.h"
#include "engine/support/codecs/archive_stream.h"
#include "engine/formats/archive/gyz_files.h"
#include "engine/formats/protection/gys_files.h"
#include "platform/process/sanitizer_build.h"
#include "platform/storage/compound_file.h"
#include "platform/system/test_support.h"

namespace {

using engine_test::NewDoc;
using platform::test::ScratchFolder;

const uint8_t kTestWrappingKey[32] = {0x5A, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA,
                                      0xBB, 0xCC, 0xDD, 0xEE, 0xF0, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
                                      0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10};

std::unique_ptr<CTovwinDoc> DrawingDoc(int lines = 200)
{
    auto doc = NewDoc();
    for (int i = 0; i < lines; ++i) doc->AddLine(i, 0, i + 10.5, 20, 0, 0);
    return doc;
}

struct PasswordCase {
    std::string open, edit;
};

std::vector<PasswordCase> PasswordCases()
{
    return {{"", ""},
            {"a", ""},
            {std::string(16, 'b'), ""},
            {std::string(20, 'c'), ""},
            {std::string(32, 'd'), ""},
            {std::string(40, 'e'), ""},
            {"", "edit-only"},
            {"both-open", "both-edit"}};
}

TEST(SecureArchive, EveryPasswordCombinationInBothFormsRoundTrips)
{
    ScopedEngineSettings settings;
    engineSettings.SetFileKeyWrappingKey(kTestWrappingKey, 32);
    ScratchFolder dir;
    for (int chunked = 0; chunked < 2; ++chunked) {
        for (const PasswordCase& c : PasswordCases()) {
            SCOPED_TRACE(std::to_string(chunked) + " open " + std::to_string(c.open.size()) + " edit " + c.edit);
            auto doc = DrawingDoc();
            doc->SetSecurePasswords(c.open, c.edit);
            if (chunked) {
                doc->m_Secure.flags = 1;
                doc->m_Secure.chunkSizeMB = 4.0 / 1024;  // 4 KB: several chunks
            }
            const std::string path = dir / "plan.gys";
            ASSERT_EQ(SaveGysFile(*doc, path.c_str()), 1) << std::hex << doc->m_nLastError;
            // No plain stream in the file.
            auto storage = platform::CompoundFile::open(path);
            ASSERT_TRUE(storage);
            EXPECT_EQ(storage->stream_names(), std::vector<std::string>{"SecureContents"});
            const auto* stream = reinterpret_cast<const uint8_t*>(storage->stream("SecureContents")->data());
            EXPECT_EQ(LoadU16LE(stream + 18), chunked);
            if (chunked) { EXPECT_GT(LoadI32LE(stream + 130), 2); }  // the chunk count

            auto back = NewDoc();
            back->SetSuppliedPasswords(c.open, c.edit);
            ASSERT_EQ(OpenGysFile(*back, path.c_str()), 1) << std::hex << back->m_nLastError;
            EXPECT_EQ(record_dump(*back), record_dump(*doc));
            EXPECT_EQ(back->m_bSecured, 0);

            if (!c.open.empty()) {
                auto none = NewDoc();
                EXPECT_EQ(OpenGysFile(*none, path.c_str()), 0);
                EXPECT_EQ(none->m_nLastError, 0x10017);
                auto wrong = NewDoc();
                wrong->SetSuppliedPasswords("wrong", c.edit);
                EXPECT_EQ(OpenGysFile(*wrong, path.c_str()), 0);
                EXPECT_EQ(wrong->m_nLastError, 0x1001D);
                EXPECT_EQ(wrong->m_Secure.openPassword, 0);  // the settings reset
            }
            if (!c.edit.empty()) {
                // Without the edit password the drawing opens locked.
                auto locked = NewDoc();
                locked->SetSuppliedPasswords(c.open, "");
                ASSERT_EQ(OpenGysFile(*locked, path.c_str()), 1);
                EXPECT_EQ(locked->m_bSecured, 1);
                EXPECT_EQ(record_dump(*locked), record_dump(*doc));
                for (const char* name : {"x.gys", "x.gyz", "x.gyx", "x.gyw"}) {
                    EXPECT_EQ(locked->OnSaveDocument((dir / name).c_str()), 0) << name;
                    EXPECT_EQ(locked->m_nLastError, 0x20017) << name;
                }
                EXPECT_EQ(SaveGysFile(*locked, (dir / "y.gys").c_str()), 0);
                EXPECT_EQ(locked->m_nLastError, 0x20017);
            }
            // The opened drawing keeps its passwords for the next protected save.
            ASSERT_EQ(back->OnSaveDocument((dir / "again.gys").c_str()), 1);
            auto again = NewDoc();
            again->SetSuppliedPasswords(c.open, c.edit);
            ASSERT_EQ(OpenGysFile(*again, (dir / "again.gys").c_str()), 1);
            EXPECT_EQ(again->m_Secure.openPassword, c.open.empty() ? 0 : 1);
            EXPECT_EQ(again->m_Secure.editPassword, c.edit.empty() ? 0 : 1);
            EXPECT_EQ(again->m_bSecured, 0);
            // Any other save forgets them.
            ASSERT_EQ(again->OnSaveDocument((dir / "plain.gyz").c_str()), 1);
            EXPECT_EQ(again->m_Secure.openPassword, 0);
            EXPECT_EQ(again->m_Secure.editPassword, 0);
        }
    }
}

TEST(SecureArchive, ChunksOfTwoMegabytesAndOfRandomContents)
{
    ScopedEngineSettings settings;
    engineSettings.SetFileKeyWrappingKey(kTestWrappingKey, 32);
    std::mt19937 random(7);
    const std::size_t mb2 = 2u << 20;
    struct Case {
        std::size_t size;
        bool randomBytes;
        std::size_t chunks;
    };
    const Case cases[] = {{mb2, false, 2}, {mb2 + 1, false, 3}, {mb2, true, 2}, {mb2 + 1, true, 3}};
    for (const Case& k : cases) {
        for (const PasswordCase& p : {PasswordCase{"", ""}, PasswordCase{"pw", ""}, PasswordCase{"", "edit"}}) {
            SCOPED_TRACE(std::to_string(k.size) + (k.randomBytes ? " random " : " text ") + p.open + "/" + p.edit);
            std::vector<uint8_t> contents(k.size);
            for (std::size_t i = 0; i < k.size; ++i)
                contents[i] = k.randomBytes ? static_cast<uint8_t>(random()) : static_cast<uint8_t>("TOVCAD "[i % 7]);
            for (int chunked = 0; chunked < 2; ++chunked) {
                auto doc = NewDoc();
                doc->SetSecurePasswords(p.open, p.edit);
                doc->m_Secure.flags = static_cast<uint16_t>(chunked);
                doc->m_Secure.chunkSizeMB = 1.0;
                ASSERT_EQ(GysEncodeChunks(*doc, contents), 1);
                EXPECT_EQ(doc->m_Secure.chunks.size(), chunked ? k.chunks : 1u);
                // Random bytes do not shrink: the single form keeps them plain.
                if (!chunked) { EXPECT_EQ(doc->m_Secure.compress, k.randomBytes ? 0 : 1); }
                for (const SecureChunk& c : doc->m_Secure.chunks) {
                    // A last chunk of one byte does not shrink either.
                    EXPECT_EQ(c.compressed, k.randomBytes || c.plainSize == 1 ? 0 : 1);
                    if (!p.open.empty() || !p.edit.empty()) { EXPECT_EQ(c.storedSize % 16, 0); }
                }
                // Through the header and back.
                auto ar = ArchiveStream::ForWriting();
                doc->WriteSecureHeader(*ar);
                auto back = NewDoc();
                auto in = ArchiveStream::ForReading(ar->MemoryBytes().data(), ar->MemoryBytes().size());
                ASSERT_EQ(back->ReadProtectedHeader(*in), 1);
                back->SetSuppliedPasswords(p.open, p.edit);
                platform::SecretBytes key, edit;
                ASSERT_EQ(back->CheckPasswords(key, edit), 1);
                std::vector<uint8_t> plain;
                ASSERT_EQ(GysDecodeChunks(*back, key, plain), 1);
                EXPECT_TRUE(plain == contents);
            }
        }
    }
}

TEST(SecureArchive, KeysVerifiersVersionsAndSettings)
{
    ScopedEngineSettings settings;
    engineSettings.SetFileKeyWrappingKey(kTestWrappingKey, 32);
    ScratchFolder dir;
    // A 40-byte password is its first 32 bytes.
    auto a = DrawingDoc(3), b = DrawingDoc(3);
    a->SetSecurePasswords(std::string(32, 'p') + "12345678", "");
    b->SetSecurePasswords(std::string(32, 'p'), "");
    ASSERT_EQ(SaveGysFile(*a, (dir / "a.gys").c_str()), 1);
    ASSERT_EQ(SaveGysFile(*b, (dir / "b.gys").c_str()), 1);
    EXPECT_EQ(std::memcmp(a->m_Secure.openDigest, b->m_Secure.openDigest, 32), 0);
    auto byPrefix = NewDoc();
    byPrefix->SetSuppliedPasswords(std::string(32, 'p'), "");
    EXPECT_EQ(OpenGysFile(*byPrefix, (dir / "a.gys").c_str()), 1);
    // The same through the open dispatch, and a wrong password there.
    auto viaDispatch = NewDoc();
    viaDispatch->SetSuppliedPasswords(std::string(32, 'p'), "");
    ASSERT_EQ(viaDispatch->OnOpenDocument((dir / "a.gys").c_str()), 1);
    EXPECT_EQ(viaDispatch->m_nUsedCells, 3);
    viaDispatch->SetSuppliedPasswords("nope", "");
    EXPECT_EQ(viaDispatch->OnOpenDocument((dir / "a.gys").c_str()), 0);
    EXPECT_EQ(viaDispatch->m_nLastError, 0x1001D);

    // An edit password alone: no password opens it; another wrapping key
    // does not, and without a key nothing is saved.
    auto edit = DrawingDoc(3);
    edit->SetSecurePasswords("", "lock");
    ASSERT_EQ(SaveGysFile(*edit, (dir / "edit.gys").c_str()), 1);
    auto open = NewDoc();
    ASSERT_EQ(OpenGysFile(*open, (dir / "edit.gys").c_str()), 1);
    EXPECT_EQ(open->m_bSecured, 1);
    uint8_t other[32];
    std::memcpy(other, kTestWrappingKey, 32);
    other[0] ^= 0xFF;
    engineSettings.SetFileKeyWrappingKey(other, 32);
    auto foreign = NewDoc();
    EXPECT_EQ(OpenGysFile(*foreign, (dir / "edit.gys").c_str()), 0);
    EXPECT_EQ(foreign->m_nLastError, 0x10019);
    engineSettings.ClearFileKeyWrappingKey();
    auto noKey = DrawingDoc(3);
    noKey->SetSecurePasswords("", "lock");
    EXPECT_EQ(SaveGysFile(*noKey, (dir / "nokey.gys").c_str()), 0);
    EXPECT_EQ(noKey->m_nLastError, 0x20018);
    EXPECT_FALSE(platform::CompoundFile::is_compound_file(dir / "nokey.gys"));
    engineSettings.SetFileKeyWrappingKey(kTestWrappingKey, 32);

    // A newer secure header: 0x10021 and the settings at their defaults.
    auto storage = platform::CompoundFile::open(dir / "b.gys");
    std::string stream = *storage->stream("SecureContents");
    stream[4] = 2;
    storage->set_stream("SecureContents", stream);
    ASSERT_TRUE(storage->commit());
    auto newer = NewDoc();
    newer->SetSuppliedPasswords(std::string(32, 'p'), "");
    EXPECT_EQ(OpenGysFile(*newer, (dir / "b.gys").c_str()), 0);
    EXPECT_EQ(newer->m_nLastError, 0x10021);
    EXPECT_EQ(newer->m_Secure.openPassword, 0);
    EXPECT_EQ(newer->m_Secure.compress, 1);
    EXPECT_EQ(newer->m_Secure.chunkSizeMB, 10.0);

    // A version-8 archive is written in the single form whatever the flags.
    engineSettings.m_nSaveVersion = 4;
    auto v8 = DrawingDoc(3);
    v8->m_Secure.flags = 1;
    v8->m_Secure.chunkSizeMB = 0.001;
    ASSERT_EQ(SaveGysFile(*v8, (dir / "v8.gys").c_str()), 1);
    auto v8file = platform::CompoundFile::open(dir / "v8.gys");
    EXPECT_EQ(LoadU16LE(reinterpret_cast<const uint8_t*>(v8file->stream("SecureContents")->data()) + 18), 0);
    engineSettings.m_nSaveVersion = 0;
    // A chunk size of 0 refuses the save, leaving nothing at the path.
    auto zero = DrawingDoc(3);
    zero->m_Secure.chunkSizeMB = 0;
    EXPECT_EQ(zero->OnSaveDocument((dir / "zero.gys").c_str()), 0);
    EXPECT_EQ(zero->m_nLastError, 0x20022);
    EXPECT_FALSE(platform::CompoundFile::is_compound_file(dir / "zero.gys"));

    // Files that are no protected drawings.
    auto plain = DrawingDoc(3);
    ASSERT_EQ(SaveGyzFile(*plain, (dir / "plain.gyz").c_str()), 1);
    auto notSecure = NewDoc();
    EXPECT_EQ(OpenGysFile(*notSecure, (dir / "plain.gyz").c_str()), 0);
    EXPECT_EQ(notSecure->m_nLastError, 0x10001);
    // The overlay open refuses protected files; the probe reads the header.
    engineSettings.m_bOverlayOpen = 1;
    auto overlay = NewDoc();
    EXPECT_EQ(OpenGysFile(*overlay, (dir / "edit.gys").c_str()), 0);
    EXPECT_EQ(overlay->m_nLastError, 0x10020);
    EXPECT_EQ(OpenGysFile(*overlay, (dir / "a.gys").c_str()), 0);
    EXPECT_EQ(overlay->m_nLastError, 0x10017);
    engineSettings.m_bOverlayOpen = 0;
    engineSettings.m_bSecureProbe = 1;
    auto probe = NewDoc();
    EXPECT_EQ(OpenGysFile(*probe, (dir / "edit.gys").c_str()), 1);
    EXPECT_EQ(probe->m_Secure.editPassword, 1);
    EXPECT_EQ(probe->m_nUsedCells, 0);
}

#if !QV_ADDRESS_SANITIZER
// Opens a protected file in a child process whose address space is what it
// uses now and 64 MB more: the low byte of the open's error number, 0 when
// it opened, 2 when memory was short, or -1 when the child did not end by
// itself.
int OpenSecureWithLittleMemory(const std::string& path, const std::string& password)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        const rlim_t limit = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (64u << 20);
        const struct rlimit rl = {limit, limit};
        if (pages <= 0 || ::setrlimit(RLIMIT_AS, &rl) != 0) ::_exit(254);
        auto doc = NewDoc();
        doc->SetSuppliedPasswords(password, "");
        const int opened = OpenGysFile(*doc, path.c_str());
        ::_exit(opened ? 0 : doc->m_nLastError == kErrOpenNoMemory ? 2 : doc->m_nLastError & 0xFF);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
#endif

// A plain size is a claim of the file: one that the chunk's stored bytes
// cannot give is refused before the plain buffer is reserved, so that a
// file of a few kilobytes claiming 1.75 GB is refused at once, in little
// memory, for what it is, not for want of memory.
TEST(SecureArchive, PlainSizesTheStoredBytesCannotGiveAreRefusedBeforeAnythingIsReserved)
{
    ScopedEngineSettings settings;
    engineSettings.SetFileKeyWrappingKey(kTestWrappingKey, 32);
    ScratchFolder dir;
    struct Case {
        const char* what;
        int chunked, compress;
        const char* open;
        int chunk;  // whose plain size is raised
        int error;
    };
    const Case cases[] = {
        {"one compressed chunk", 0, 1, "", 0, 0x1001C},
        {"one plain chunk", 0, 0, "", 0, 0x10001},
        {"one enciphered compressed chunk", 0, 1, "pw", 0, 0x1001C},
        {"the second of several chunks", 1, 1, "", 1, 0x1001C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = DrawingDoc(300);
        doc->SetSecurePasswords(c.open, "");
        doc->m_Secure.flags = static_cast<uint16_t>(c.chunked);
        doc->m_Secure.chunkSizeMB = 4.0 / 1024;
        doc->m_Secure.compress = static_cast<uint16_t>(c.compress);
        const std::string path = dir / "claims.gys";
        ASSERT_EQ(SaveGysFile(*doc, path.c_str()), 1);
        auto storage = platform::CompoundFile::open(path);
        ASSERT_TRUE(storage);
        std::string stream = *storage->stream("SecureContents");
        std::size_t at = 122;  // the plain size of the one chunk
        if (c.chunked) {
            const int32_t n = LoadI32LE(reinterpret_cast<const uint8_t*>(stream.data()) + 130);
            ASSERT_GT(n, c.chunk);
            at = 142 + 4 * static_cast<std::size_t>(n) + 4 * static_cast<std::size_t>(c.chunk);
        }
        const uint32_t claim = 0x70000000;
        std::memcpy(stream.data() + at, &claim, 4);
        storage->set_stream("SecureContents", stream);
        ASSERT_TRUE(storage->commit());

        auto back = NewDoc();
        back->SetSuppliedPasswords(c.open, "");
        EXPECT_EQ(OpenGysFile(*back, path.c_str()), 0);
        EXPECT_EQ(back->m_nLastError, c.error) << std::hex << back->m_nLastError;
        EXPECT_EQ(back->m_nUsedCells, 0);
        EXPECT_EQ(back->m_Secure.openPassword, 0);  // the settings reset
#if !QV_ADDRESS_SANITIZER
        EXPECT_EQ(OpenSecureWithLittleMemory(path, c.open), c.error & 0xFF);
#endif
    }
}

// Raw deflate of bytes ended by a full flush: byte-aligned blocks that
// refer to nothing before them, so that such pieces follow each other in
// one stream.
std::string BombDeflatePiece(const uint8_t* bytes, std::size_t size)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&z, static_cast<uLong>(size)) + 64, '\0');
    z.next_in = const_cast<Bytef*>(bytes);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FULL_FLUSH), Z_OK);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
}

// A zlib stream of the contents followed by zeros bytes of zeros, made of
// one deflated piece of 16 MB of zeros repeated: a 1.75 GB stream in
// 1.8 MB, made in a moment.
std::string BombZlibStream(const std::vector<uint8_t>& contents, std::size_t zeros)
{
    constexpr std::size_t kPiece = 16u << 20;
    const std::vector<uint8_t> block(kPiece, 0);
    const std::string piece = BombDeflatePiece(block.data(), kPiece);
    std::string out("\x78\xDA", 2);
    out += BombDeflatePiece(contents.data(), contents.size());
    uLong adler = adler32(1, contents.data(), static_cast<uInt>(contents.size()));
    for (std::size_t left = zeros; left > 0;) {
        const std::size_t n = left < kPiece ? left : kPiece;
        out += n == kPiece ? piece : BombDeflatePiece(block.data(), n);
        adler = adler32(adler, block.data(), static_cast<uInt>(n));
        left -= n;
    }
    out += std::string("\x03\x00", 2);  // the last block, empty
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((adler >> shift) & 0xFF);
    return out;
}

// Writes a one-chunk Gys of the drawing whose chunk is the contents padded
// with zeros bytes of zeros, deflated; its size.
std::size_t WriteGysBomb(CTovwinDoc& doc, const std::string& path, std::size_t zeros)
{
    doc.SetSecurePasswords("", "");
    doc.m_Secure.flags = 0;
    doc.m_Secure.compress = 1;
    EXPECT_EQ(SaveGysFile(doc, path.c_str()), 1);
    std::vector<uint8_t> contents;
    EXPECT_TRUE(GyzContentsBytes(doc, contents));
    const std::string bomb = BombZlibStream(contents, zeros);
    auto storage = platform::CompoundFile::open(path);
    EXPECT_TRUE(storage);
    std::string stream = storage->stream("SecureContents")->substr(0, 122);
    const int32_t sizes[2] = {static_cast<int32_t>(contents.size() + zeros), static_cast<int32_t>(bomb.size())};
    stream.append(reinterpret_cast<const char*>(sizes), sizeof sizes);
    stream += bomb;
    storage->set_stream("SecureContents", stream);
    EXPECT_TRUE(storage->commit());
    return bomb.size();
}

// A deflate bomb: a file of 1.8 MB whose one chunk is a drawing and 1.75 GB
// of zeros is refused for what it claims, before anything is inflated; a
// drawing padded within the budget opens whole, with the notice that the
// file held more than its drawing.  Time and memory: bench/.
TEST(SecureArchive, ADeflateBombIsRefusedAndADrawingPaddedWithZerosOpensWithTheDamagedNotice)
{
    ScopedEngineSettings settings;
    ScratchFolder dir;
    auto doc = DrawingDoc(300);
    const std::string bombPath = dir / "bomb.gys";
    const std::size_t stored = WriteGysBomb(*doc, bombPath, 1750u << 20);
    EXPECT_GT(stored, 1500000u);
    EXPECT_LT(stored, 2000000u);
    auto refused = NewDoc();
    EXPECT_EQ(OpenGysFile(*refused, bombPath.c_str()), 0);
    EXPECT_EQ(refused->m_nLastError, kErrOpenPastBudget) << std::hex << refused->m_nLastError;
    EXPECT_EQ(refused->m_nUsedCells, 0);
#if !QV_ADDRESS_SANITIZER
    EXPECT_EQ(OpenSecureWithLittleMemory(bombPath, ""), kErrOpenPastBudget & 0xFF);
#endif

    const std::string paddedPath = dir / "padded.gys";
    WriteGysBomb(*doc, paddedPath, 4u << 20);
    auto padded = NewDoc();
    ASSERT_EQ(OpenGysFile(*padded, paddedPath.c_str()), 1);
    EXPECT_EQ(padded->m_nOpenNotice & kOpenNoticeDamaged, kOpenNoticeDamaged);
    EXPECT_EQ(record_dump(*padded), record_dump(*doc));

    // The same drawing as a save writes it opens without a notice.
    const std::string plainPath = dir / "plain.gys";
    ASSERT_EQ(SaveGysFile(*doc, plainPath.c_str()), 1);
    auto plain = NewDoc();
    ASSERT_EQ(OpenGysFile(*plain, plainPath.c_str()), 1);
    EXPECT_EQ(plain->m_nOpenNotice, 0);
}

// The stream decoded by another program: olefile takes "SecureContents",
// Python parses the header, openssl deciphers and zlib inflates each chunk.
TEST(SecureArchive, AnIndependentDecodingGivesTheGyzContents)
{
    if (std::system("/usr/bin/python3 -c 'import olefile' >/dev/null 2>&1") != 0 ||
        std::system("openssl version >/dev/null 2>&1") != 0)
        QV_TEST_MISSING(QvTestNeed::package) << "python3-olefile or openssl is not installed";
    ScopedEngineSettings settings;
    ScratchFolder dir;
    const std::string script = std::string(QV_SOURCE_DIR) + "/engine/formats/protection/testdata/gys_decode.py";
    for (int chunked = 0; chunked < 2; ++chunked) {
        for (const std::string& password : {std::string(), std::string("secret"), std::string(20, 'x'), std::string(32, 'y')}) {
            SCOPED_TRACE(password);
            auto doc = DrawingDoc(500);
            doc->SetSecurePasswords(password, "");
            doc->m_Secure.flags = static_cast<uint16_t>(chunked);
            doc->m_Secure.chunkSizeMB = 8.0 / 1024;
            ASSERT_EQ(SaveGysFile(*doc, (dir / "plan.gys").c_str()), 1);
            std::vector<uint8_t> contents;
            ASSERT_TRUE(GyzContentsBytes(*doc, contents));
            std::ofstream(dir / "password.txt", std::ios::binary) << password;
            const std::string command = "/usr/bin/python3 '" + script + "' '" + (dir / "plan.gys") + "' '" +
                                        (dir / "password.txt") + "' '" + (dir / "out.bin") + "'";
            ASSERT_EQ(std::system(command.c_str()), 0);
            std::ifstream in(dir / "out.bin", std::ios::binary);
            const std::string decoded((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(decoded.substr(0, 18), "TOVCAD for Windows");
            EXPECT_TRUE(decoded == std::string(contents.begin(), contents.end()));
        }
    }
}

// With QV_WRITE_ARCHIVE_FIXTURES=1: the seed corpus of the Gys fuzz target
// (its fixed passwords and wrapping key), one file of each form.
TEST(SecureArchive, TheSeedsOfTheFuzzTarget)
{
    const char* write = std::getenv("QV_WRITE_ARCHIVE_FIXTURES");
    if (write == nullptr || std::string(write) != "1") GTEST_SKIP() << "only when writing fixtures";
    ScopedEngineSettings settings;
    engineSettings.SetFileKeyWrappingKey(kTestWrappingKey, 32);
    const std::string folder = std::string(QV_SOURCE_DIR) + "/fuzz/corpus/engine_gys/";
    struct Seed {
        const char* name;
        const char* open;
        const char* edit;
        int chunked;
    };
    const Seed seeds[] = {{"plain_single.gys", "", "", 0},      {"plain_chunked.gys", "", "", 1},
                          {"open_single.gys", "fuzz-open", "", 0}, {"edit_chunked.gys", "", "fuzz-edit", 1},
                          {"both_single.gys", "fuzz-open", "fuzz-edit", 0}, {"wrong_open.gys", "other", "", 0}};
    for (const Seed& seed : seeds) {
        auto doc = DrawingDoc(20);
        doc->SetSecurePasswords(seed.open, seed.edit);
        doc->m_Secure.flags = static_cast<uint16_t>(seed.chunked);
        doc->m_Secure.chunkSizeMB = 1.0 / 1024;
        ASSERT_EQ(SaveGysFile(*doc, (folder + seed.name).c_str()), 1);
    }
}

}  // namespace

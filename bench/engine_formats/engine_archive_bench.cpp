// The engine's own files with a 1,000,000-record drawing (64 MB of records):
// a Gyz save and load through the compound file beside its twin, the same
// Contents bytes written and read as a plain file, the two taken in turn in
// one run (counter ratio_to_plain_file; aim: 3 or less, and the twin with
// the same durability as the save, fsync before the rename, as
// ratio_to_durable_file);
// the same drawing as a protected Gys file beside zlib's compress2 and
// uncompress and libcrypto's AES-256-ECB on the same Contents bytes (aim:
// 1.15 or less); and the share of the reader's check pass in a load.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/document/contents/gyz_file_header.h"
#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/archive_stream.h"
#include "engine/formats/archive/gyz_archive.h"
#include "engine/formats/archive/gyz_files.h"
#include "engine/formats/protection/gys_files.h"
#include "platform/files/file_system.h"
#include "platform/files/regular_file_read.h"

namespace {

constexpr int kArchiveBenchRecords = 1000000;

std::unique_ptr<CTovwinDoc> ArchiveBenchDoc()
{
    auto doc = CTovwinDoc::CreateObject();
    // Room for the million records with 2000 cells to spare.
    doc->ResetDocument(kArchiveBenchRecords + 2000);
    std::vector<Cgyz> cells(kArchiveBenchRecords);
    for (int i = 0; i < kArchiveBenchRecords; ++i) {
        Cgyz& c = cells[i];
        c = Cgyz{};
        c.bytes[kCellType] = kPrimLine;
        PrimSetCellCount(&c, 1);
        SetCellU16(&c, 2, static_cast<uint16_t>(1 + i % 20));
        // Record 1000 runs from (250, 34.5) to (260, 37.5): x grows by 0.25 a record, while y
        // starts again every 977 records.
        SetCellF64(&c, 16, i * 0.25);
        SetCellF64(&c, 24, (i % 977) * 1.5);
        SetCellF64(&c, 32, i * 0.25 + 10);
        SetCellF64(&c, 40, (i % 977) * 1.5 + 3);
    }
    doc->AppendRecords(kArchiveBenchRecords, cells.data());
    return doc;
}

// Built on first use and shared by the benchmarks in this file. It is not const because the
// protected save sets passwords on it.
CTovwinDoc& SharedArchiveDoc()
{
    static std::unique_ptr<CTovwinDoc> doc = ArchiveBenchDoc();
    return *doc;
}

const std::vector<uint8_t>& SharedContents()
{
    // Taken from the shared document once; later changes to the document do not reach these bytes,
    // so the twins keep working on the same data.
    static const std::vector<uint8_t> contents = [] {
        std::vector<uint8_t> bytes;
        GyzContentsBytes(SharedArchiveDoc(), bytes);
        return bytes;
    }();
    return contents;
}

std::string ArchiveBenchPath(const char* name) { return platform::private_temp_folder() + "/" + name; }

// One pass over the Contents bytes per iteration is counted, though the bytes are both written and
// read. The same size is used for the packed formats, so the rates can be compared directly.
void ArchiveBenchBytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(SharedContents().size()));
}

// The plain-file twin once: the Contents bytes written (made durable first
// when asked, as a save makes its file) and read back.
bool ArchivePlainFileRound(const std::string& path, const std::vector<uint8_t>& contents, bool durable)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size();
    // The call stands left of the && so that it runs even after a failure; the same goes for the
    // fsync and the fclose, and the file is closed on every path past the open.
    ok = std::fflush(f) == 0 && ok;
    // This has to follow fflush: fsync makes durable what the kernel holds, and bytes still in the
    // stdio buffer would be left out.
    if (durable) ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    std::string bytes;
    // Nothing is read back after a failed write, since ok is tested first. UINT64_MAX as the limit
    // leaves the size open.
    ok = ok && platform::read_regular_file(path, UINT64_MAX, bytes) == platform::FileReadStatus::kOk;
    benchmark::DoNotOptimize(bytes.data());
    return ok;
}

void BM_ArchiveGyzSaveAndLoad(benchmark::State& state)
{
    const std::string path = ArchiveBenchPath("bench_archive.gyz");
    const std::string twin = ArchiveBenchPath("bench_archive_twin.bin");
    CTovwinDoc& doc = SharedArchiveDoc();
    const std::vector<uint8_t>& contents = SharedContents();
    double gyzSeconds = 0, saveSeconds = 0, plainSeconds = 0, durableSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // SkipWithError does not leave the loop body: the rest of this iteration still runs, and
        // no further one is started.
        if (!SaveGyzFile(doc, path.c_str())) state.SkipWithError("save");
        saveSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        auto back = CTovwinDoc::CreateObject();
        back->ResetDocument(3000);
        if (!OpenGyzFile(*back, path.c_str())) state.SkipWithError("load");
        benchmark::DoNotOptimize(back->m_nUsedCells);
        // Freed before the clock is read, so that tearing the document down counts as part of the
        // load and its memory is back before the twins run.
        back.reset();
        const auto t1 = std::chrono::steady_clock::now();
        // The twins run in the same iteration as the save and load, so a slow or busy disk weighs
        // on all three and disturbs the ratios less.
        if (!ArchivePlainFileRound(twin, contents, false)) state.SkipWithError("twin");
        const auto t2 = std::chrono::steady_clock::now();
        if (!ArchivePlainFileRound(twin, contents, true)) state.SkipWithError("durable twin");
        const auto t3 = std::chrono::steady_clock::now();
        const double gyz = std::chrono::duration<double>(t1 - t0).count();
        gyzSeconds += gyz;
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        durableSeconds += std::chrono::duration<double>(t3 - t2).count();
        // The twins' time is kept out of the reported one; this goes together with UseManualTime
        // in the registration.
        state.SetIterationTime(gyz);
    }
    std::remove(path.c_str());
    std::remove(twin.c_str());
    state.counters["save_ms"] = 1000 * saveSeconds / static_cast<double>(state.iterations());
    // The load is what remains after the save, creating and freeing the document included: 0.9 s
    // in all with 0.5 s of saving over 5 iterations gives 80 ms.
    state.counters["load_ms"] = 1000 * (gyzSeconds - saveSeconds) / static_cast<double>(state.iterations());
    state.counters["plain_file_ms"] = 1000 * plainSeconds / static_cast<double>(state.iterations());
    state.counters["durable_file_ms"] = 1000 * durableSeconds / static_cast<double>(state.iterations());
    state.counters["ratio_to_plain_file"] = plainSeconds > 0 ? gyzSeconds / plainSeconds : 0;
    state.counters["ratio_to_durable_file"] = durableSeconds > 0 ? gyzSeconds / durableSeconds : 0;
    ArchiveBenchBytes(state);
}
BENCHMARK(BM_ArchiveGyzSaveAndLoad)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// Twin: the same Contents bytes as a plain file, written and read.
void BM_ArchiveGyzPlainFileTwin(benchmark::State& state)
{
    const std::string path = ArchiveBenchPath("bench_archive.bin");
    const std::vector<uint8_t>& contents = SharedContents();
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr || std::fwrite(contents.data(), 1, contents.size(), f) != contents.size())
            state.SkipWithError("write");
        // A file that was opened is closed even when the write came up short. The close also
        // flushes the buffer, so it has to come before the read.
        if (f) std::fclose(f);
        std::string bytes;
        if (platform::read_regular_file(path, UINT64_MAX, bytes) != platform::FileReadStatus::kOk)
            state.SkipWithError("read");
        benchmark::DoNotOptimize(bytes.data());
    }
    std::remove(path.c_str());
    ArchiveBenchBytes(state);
}
BENCHMARK(BM_ArchiveGyzPlainFileTwin)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ArchiveGysSaveAndLoad(benchmark::State& state)
{
    const std::string path = ArchiveBenchPath("bench_archive.gys");
    CTovwinDoc& doc = SharedArchiveDoc();
    // Called for its effect: the bytes are made before the timed loop and before passwords are set
    // on the document. ArchiveBenchBytes needs their size afterwards.
    SharedContents();
    for (auto _ : state) {
        doc.SetSecurePasswords(std::string(32, 'k'), "");
        if (!SaveGysFile(doc, path.c_str())) state.SkipWithError("save");
        auto back = CTovwinDoc::CreateObject();
        back->ResetDocument(3000);
        // The reading document is given the same passwords as the saving one, and before the open.
        back->SetSuppliedPasswords(std::string(32, 'k'), "");
        if (!OpenGysFile(*back, path.c_str())) state.SkipWithError("load");
        benchmark::DoNotOptimize(back->m_nUsedCells);
    }
    std::remove(path.c_str());
    ArchiveBenchBytes(state);
}
BENCHMARK(BM_ArchiveGysSaveAndLoad)->Unit(benchmark::kMillisecond)->Iterations(2);

// Twin: zlib's compress2 and uncompress and AES-256-ECB both ways on the
// same Contents bytes.
void BM_ArchiveGysLibrariesTwin(benchmark::State& state)
{
    const std::vector<uint8_t>& contents = SharedContents();
    // 32 bytes, the key length AES-256 requires; the same characters as the password in the
    // engine's run.
    const uint8_t key[32] = {'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k',
                             'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k', 'k'};
    for (auto _ : state) {
        // packedLength goes in as the capacity, here zlib's worst case, and comes out of compress2
        // as the true packed size, which the lines below rely on.
        uLongf packedLength = compressBound(contents.size());
        std::vector<uint8_t> packed(packedLength);
        compress2(packed.data(), &packedLength, contents.data(), contents.size(), Z_DEFAULT_COMPRESSION);
        // Rounded up to whole AES blocks of 16 bytes: 100 becomes 112, and 96 stays 96.
        const std::size_t blocks = (packedLength + 15) / 16 * 16;
        packed.resize(blocks, 0);
        std::vector<uint8_t> sealed(blocks), opened(blocks);
        int n = 0;
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, key, nullptr);
        // The input is whole blocks, so without padding the update call writes everything and no
        // final call is needed. With padding on, the decrypting update would hold back the last
        // block.
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_EncryptUpdate(ctx, sealed.data(), &n, packed.data(), static_cast<int>(blocks));
        EVP_DecryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, key, nullptr);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_DecryptUpdate(ctx, opened.data(), &n, sealed.data(), static_cast<int>(blocks));
        EVP_CIPHER_CTX_free(ctx);
        uLongf plainLength = contents.size();
        std::vector<uint8_t> plain(plainLength);
        // Given the packed length and not the rounded one, so the filler after the zlib stream is
        // left out. plainLength must hold the full original size beforehand, as uncompress does
        // not grow the buffer.
        uncompress(plain.data(), &plainLength, opened.data(), packedLength);
        benchmark::DoNotOptimize(plain.data());
    }
    ArchiveBenchBytes(state);
}
BENCHMARK(BM_ArchiveGysLibrariesTwin)->Unit(benchmark::kMillisecond)->Iterations(2);

// The check pass against the whole read of the same archive in memory:
// its share of the load time.
void BM_ArchiveCheckShare(benchmark::State& state)
{
    const std::vector<uint8_t>& contents = SharedContents();
    double checkSeconds = 0, loadSeconds = 0;
    for (auto _ : state) {
        // A new stream in each iteration, so that the check starts at the first byte again.
        auto ar = ArchiveStream::ForReading(contents.data(), contents.size());
        GyzFileHeader header;
        const auto t0 = std::chrono::steady_clock::now();
        if (CheckGyzArchive(*ar, header, 2, 255) != ArchiveCheck::Ok) state.SkipWithError("check");
        const auto t1 = std::chrono::steady_clock::now();
        // Creating the document falls between t1 and t2, so it belongs neither to the check nor to
        // the load.
        auto back = CTovwinDoc::CreateObject();
        back->ResetDocument(3000);
        const auto t2 = std::chrono::steady_clock::now();
        if (!LoadGyzContents(*back, contents.data(), static_cast<int>(contents.size()))) state.SkipWithError("load");
        const auto t3 = std::chrono::steady_clock::now();
        checkSeconds += std::chrono::duration<double>(t1 - t0).count();
        loadSeconds += std::chrono::duration<double>(t3 - t2).count();
    }
    // A check of 0.03 s against a load of 0.3 s gives 0.1. The benchmark's own reported time
    // covers the whole loop body, both steps and the document's creation.
    state.counters["check_share"] = loadSeconds > 0 ? checkSeconds / loadSeconds : 0;
    ArchiveBenchBytes(state);
}
BENCHMARK(BM_ArchiveCheckShare)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// The paths symbol, overlay and image records name come from files: with
// "..", network paths, drive letters, device names, overlong or broken
// Shift-JIS names, resolution and re-basing must open nothing but ordinary
// files named by absolute paths, and never crash.
//
// Input: four texts separated by zero bytes: the file name, the absolute
// folder, the relative folder and the base path; byte 0 of the input picks
// the record type (symbol, overlay, image).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/document/references/reference_rules.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/reference_paths.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/win_paths.h"

#define REFERENCE_PATHS_CHECK(condition)                                                     \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__,     \
                         __LINE__);                                                          \
            __builtin_trap();                                                                \
        }                                                                                    \
    } while (0)

namespace {

// What a successful resolution hands on must be an ordinary file by a
// stored absolute path.
void ReferencePathsCheckFound(const char* out)
{
    REFERENCE_PATHS_CHECK(std::strlen(out) < kPathBufferBytes);
    REFERENCE_PATHS_CHECK(ReferenceFileExists(out) == 1);
    const std::string posix = platform::resolve_stored_path(ReferenceStoredForm(out));
    REFERENCE_PATHS_CHECK(!posix.empty() && posix[0] == '/' && platform::is_regular_file(posix));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const uint8_t types[3] = {kPrimSymbol, kPrimOverlay, kPrimImage};
    const uint8_t type = types[data[0] % 3];
    std::string parts[4];
    int k = 0;
    for (std::size_t i = 1; i < size && k < 4; ++i) {
        if (data[i] == 0) {
            ++k;
            continue;
        }
        if (parts[k].size() < 400) parts[k] += static_cast<char>(data[i]);
    }
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(200)) return 0;

    // A record with those path cells, as a reader would have stored them.
    std::vector<Cgyz> rec(static_cast<std::size_t>(kReferenceRecordRoom + 16));
    const int pathCells = WritePathRecord(rec.data() + 4, parts[0].c_str(), parts[1].c_str(), parts[2].c_str());
    REFERENCE_PATHS_CHECK(pathCells > 0 && pathCells <= kReferenceRecordRoom + 12);
    rec[0].bytes[kCellType] = type;
    PrimSetCellCount(&rec[0], 4 + pathCells);
    for (int c = 1; c < 3; ++c) rec[static_cast<std::size_t>(c)].bytes[kCellType] = kKindContinue;
    rec[3].bytes[kCellType] = type == kPrimImage ? kKindContinue : kKindLayerMask;

    char absolutePath[kPathBufferBytes] = {}, relativePath[kPathBufferBytes] = {}, out[kPathBufferBytes] = {};
    GetReferencePaths(rec.data(), absolutePath, relativePath);
    const char* base = parts[3].empty() ? nullptr : parts[3].c_str();
    if (doc->ResolveReferencePath(base, absolutePath, relativePath, out)) ReferencePathsCheckFound(out);
    if (doc->ResolveSymbolPath(base, absolutePath, relativePath, out)) ReferencePathsCheckFound(out);
    if (doc->ResolveOverlayPath(base, absolutePath, relativePath, out)) ReferencePathsCheckFound(out);
    if (doc->ResolveImagePath(base, absolutePath, relativePath, out)) ReferencePathsCheckFound(out);
    doc->MakeRelativePath(base, absolutePath, out);
    doc->MakeAbsolutePath(base, relativePath, out);

    // Re-based in the document, at the top and inside a package.
    if (doc->AppendRecords(4 + pathCells, rec.data()) < 0) return 0;
    Cgyz pkg = {};
    pkg.bytes[kCellType] = kPrimPackage;
    PrimSetCellCount(&pkg, 5 + pathCells);
    const int p = doc->AppendRecords(1, &pkg);
    if (p < 0 || doc->AppendRecords(4 + pathCells, rec.data()) < 0) return 0;
    doc->RebaseSymbols(base, 0);
    doc->RebaseOverlays(base, 0);
    doc->RebaseImages(base, 0);
    REFERENCE_PATHS_CHECK(PrimType(doc->Records() + doc->m_nUsedCells) == kPrimEnd);
    REFERENCE_PATHS_CHECK(PrimCellCount(doc->Records() + p) <= doc->m_nUsedCells - p);
    return 0;
}

// Helpers of the jww tests: bytes written by an archive at a version,
// archives over bytes, the drawings of a test and the real sample files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "cmake/test_dirs.h"
#include "engine/formats/jww/jww_archive.h"
#include "engine/formats/jww/jww_doc.h"
#include "engine/formats/jww/jww_head.h"
#include "engine/formats/jww/jww_records.h"

namespace jww_test {

inline const std::uint32_t kVersions[] = {230, 300, 351, 420, 600};

// What a storing archive at the version makes of f.
inline std::string Store(std::uint32_t version, const std::function<void(JwwArchive&)>& f)
{
    std::unique_ptr<JwwArchive> ar = JwwArchive::ForWriting();
    ar->SetFileVersion(version);
    f(*ar);
    ar->Close();
    return ar->Bytes();
}

// A loading archive over bytes the caller keeps, at the version.
inline std::unique_ptr<JwwArchive> Load(const std::string& bytes, std::uint32_t version = 420)
{
    std::unique_ptr<JwwArchive> ar =
        JwwArchive::ForReading(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ar->SetFileVersion(version);
    return ar;
}

inline std::string Body(CData& record, std::uint32_t version)
{
    return Store(version, [&](JwwArchive& ar) { record.Serialize(ar); });
}

inline std::string HeadBytes(CJwwHead& head)
{
    return Store(head.version, [&](JwwArchive& ar) { head.Serialize(ar); });
}

// A whole drawing: the header at the version and the two lists.
inline std::string DrawingBytes(std::uint32_t version, JwwRecordList records, JwwBlockList blocks = {})
{
    CJwwHead head;
    head.version = version;
    return Store(version, [&](JwwArchive& ar) { SerializeJwwDrawing(ar, head, records, blocks); });
}

inline std::string Hex(const std::string& bytes)
{
    std::string out;
    char b[4];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02X ", c);
        out += b;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

// The bytes of a hexadecimal text ("FF FF 01 00").
inline std::string Raw(const char* hex)
{
    std::string out;
    unsigned v;
    int used;
    while (std::sscanf(hex, " %2x%n", &v, &used) == 1) {
        out += static_cast<char>(v);
        hex += used;
    }
    return out;
}

inline std::uint32_t Dword(const std::string& b, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

template <class T>
std::shared_ptr<T> As(const std::shared_ptr<CData>& record)
{
    return std::dynamic_pointer_cast<T>(record);
}

// The folder of the real jww files written by JW-CAD, or "" when this
// checkout has none beside it.
inline std::string SamplesFolder()
{
    const std::string root = QV_SOURCE_DIR;
    for (const char* up : {"/../shared/samples/jww", "/../../shared/samples/jww"}) {
        struct stat st {};
        const std::string folder = root + up;
        if (::stat((folder + "/SOURCES.txt").c_str(), &st) == 0) return folder;
    }
    return "";
}

}  // namespace jww_test

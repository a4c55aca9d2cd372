// Helpers of the round-trip tests: the engine started as its library
// starts it, scratch folders, pictures, picture records and what a reopened
// drawing holds of them, the current folder moved for a scope and a
// settings file of the test's own.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/record_test_support.h"
#include "engine/document/text/text_hooks.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/records/reference_paths.h"
#include "engine/support/codecs/dib_bitmap.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/image_dc.h"
#include "platform/system/test_support.h"

namespace round_trip_test {

// The engine's view, texts and DWG/DXF converter, as the library has them.
struct EngineForRoundTrips {
    EngineForRoundTrips()
    {
        InstallEngineView();
        InstallEngineTexts();
        RegisterDwgImport();
        RegisterDwgExport();
    }
    ScopedEngineSettings settings;
};

inline std::string ReadBytes(const std::string& posix)
{
    std::ifstream in(posix, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& posix, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(posix).parent_path());
    std::ofstream(posix, std::ios::binary) << bytes;
}

inline std::string Stored(const std::string& posix) { return platform::to_stored_path(posix); }

// A scratch folder; at() names a path inside it (its folders made).
class Scratch {
public:
    std::string at(const std::string& name) const
    {
        const std::string path = dir_.path() + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        return path;
    }
    const std::string& path() const { return dir_.path(); }

private:
    platform::test::ScratchFolder dir_;
};

// The current folder moved to a folder (made) for the scope.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& posix)
    {
        char here[4096] = {};
        if (::getcwd(here, sizeof here)) kept_ = here;
        std::filesystem::create_directories(posix);
        if (::chdir(posix.c_str()) != 0) kept_.clear();
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;
    ~CurrentFolder()
    {
        if (!kept_.empty() && ::chdir(kept_.c_str()) != 0) kept_.clear();
    }

private:
    std::string kept_;
};

// The engine's settings file for the scope (sections and keys as lines).
class WriteSettings {
public:
    explicit WriteSettings(const std::string& lines)
    {
        path_ = folder_.at("GYZCAD.INI");
        WriteBytes(path_, lines);
        theApp.m_strInitPath = path_;
    }

private:
    ScopedEngineSettings settings_;
    Scratch folder_;
    std::string path_;
};

// A 24-bit bitmap of the size.
inline void WritePicture(const std::string& posix, int width, int height)
{
    std::filesystem::create_directories(std::filesystem::path(posix).parent_path());
    platform::ImageDC dc(1, 1);
    CDIBitmap b;
    b.CreateBlank(&dc, width, height, 24, 0, 0, 0, 0, 0);
    b.WriteFile(posix);
}

inline std::unique_ptr<CTovwinDoc> NewRoundTripDoc()
{
    auto doc = engine_test::NewDoc();
    doc->InitLayoutLimits();
    doc->SetUpLayouts();
    return doc;
}

// A picture record of the file at (x, y), width by height drawing units.
inline void AddPicture(CTovwinDoc& doc, const std::string& posix, double x, double y, double width, double height)
{
    std::vector<Cgyz> c(3, Cgyz{});
    c[0] = engine_test::Cell(kPrimImage, 3);
    c[1] = engine_test::Cell(kKindContinue);
    c[2] = engine_test::Cell(kKindContinue);
    SetCellF64(c.data(), 80, x);
    SetCellF64(c.data(), 88, y);
    SetCellF64(c.data(), 104, 1);
    SetCellF64(c.data(), 112, 1);
    SetCellF64(c.data(), 120, 1);
    SetCellF64(c.data(), 144, width);
    SetCellF64(c.data(), 152, height);
    const std::string stored = Stored(posix);
    const int n = ReferencePathCellCount(stored.c_str(), "");
    c.resize(3 + static_cast<size_t>(n));
    SetReferencePaths(c.data() + 3, stored.c_str(), "");
    PrimSetCellCount(c.data(), static_cast<int>(c.size()));
    doc.ApplyCurrentAttribute(&c[0]);
    SetCellU8(c.data(), kCellType, kPrimImage);
    PrimSetCellCount(c.data(), static_cast<int>(c.size()));
    const int at = engine_test::Append(doc, c);
    // The size factors follow from the size where the picture can be read,
    // as the engine's own makers keep them.
    if (at >= 0) doc.UpdateImageSize(doc.Records() + at);
}

// A picture record as a reopened drawing holds it.
struct PictureSeen {
    std::string absolute, relative;
    double x = 0, y = 0, width = 0, height = 0;
};

// The picture records of the document's top level, in order.
inline std::vector<PictureSeen> PicturesOf(const CTovwinDoc& doc)
{
    std::vector<PictureSeen> out;
    const Cgyz* a = doc.Records();
    for (int i = 0; a && i < doc.m_nUsedCells && PrimType(a + i) != kPrimEnd; i += PrimCellCount(a + i)) {
        if (PrimCellCount(a + i) < 1) break;
        if (PrimType(a + i) != kPrimImage) continue;
        char absolute[kPathBufferBytes] = {}, relative[kPathBufferBytes] = {};
        GetReferencePaths(a + i, absolute, relative);
        out.push_back({absolute, relative, CellF64(a + i, 80), CellF64(a + i, 88), CellF64(a + i, 144),
                       CellF64(a + i, 152)});
    }
    return out;
}

}  // namespace round_trip_test

// The export's DWG files opened by two other programs' readers: the reader
// LibreCAD opens DWG files with (libdxfrw's dwg2dxf) and LibreDWG's
// dwgread.  Both are built outside the project into $QV_ORACLES or
// ~/.cache/qv-oracles; without them these tests skip with a message.  The
// checks of our own bytes that make those readers succeed run always.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/dwg_groups.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"
#include "engine/records/reference_paths.h"
#include "engine/support/codecs/dib_bitmap.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/image_dc.h"

namespace {

using namespace dwg_export_test;

struct ExportPeersVersion {
    int setting;  // the "DwgVersion" key
    const char* code;
};
constexpr ExportPeersVersion kExportPeersVersions[] = {
    {2, "AC1012"}, {3, "AC1014"}, {4, "AC1015"}, {5, "AC1018"}, {6, "AC1021"},
};

// The folder of the other programs' readers, or empty.
std::string exportpeers_oracles()
{
    std::string dir;
    if (const char* v = std::getenv("QV_ORACLES"); v && *v) dir = v;
    else if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) dir = std::string(x) + "/qv-oracles";
    else if (const char* h = std::getenv("HOME"); h && *h) dir = std::string(h) + "/.cache/qv-oracles";
    std::error_code ec;
    if (dir.empty() || !std::filesystem::exists(dir + "/libdxfrw/dwg2dxf", ec) ||
        !std::filesystem::exists(dir + "/libredwg/dwgread", ec))
        return {};
    return dir;
}

// Where the files go: a fresh folder, or the one $QV_DWG_PEERS_KEEP names
// (kept, to open the files in LibreCAD by hand).
std::string exportpeers_folder(const kit_oracle::Folder& fresh)
{
    const char* keep = std::getenv("QV_DWG_PEERS_KEEP");
    return keep && *keep ? std::string(keep) : fresh.path;
}

// The exit status and the output (both streams) of a command.
int exportpeers_run(const std::string& command, std::string* output)
{
    output->clear();
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) output->append(buffer, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string exportpeers_read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A drawing of one line, exported under the version's settings and
// written as its DWG.
std::string exportpeers_one_line(const ExportPeersVersion& v)
{
    ScopedWriteProfile profile("DwgVersion=" + std::to_string(v.setting) + "\n");
    ExportRun run;
    run.doc->AddLine(0, 0, 100, 50, 0, 0);
    EXPECT_EQ(run.Run(), 1) << v.code;
    return kitWriteDwg(run.db(), v.code);
}

// A picture record of the bitmap at x, 20 by 10 units.
void exportpeers_add_image(CTovwinDoc& doc, const std::string& posix, double x)
{
    std::vector<Cgyz> c(3, Cgyz{});
    c[0] = engine_test::Cell(kPrimImage, 3);
    c[1] = engine_test::Cell(kKindContinue);
    c[2] = engine_test::Cell(kKindContinue);
    SetCellF64(c.data(), 80, x);
    SetCellF64(c.data(), 144, 20);
    SetCellF64(c.data(), 152, 10);
    const std::string stored = platform::to_stored_path(posix);
    const int n = ReferencePathCellCount(stored.c_str(), "");
    c.resize(3 + static_cast<size_t>(n));
    SetReferencePaths(c.data() + 3, stored.c_str(), "");
    PrimSetCellCount(c.data(), static_cast<int>(c.size()));
    doc.ApplyCurrentAttribute(&c[0]);
    engine_test::Append(doc, c);
}

// A line and two pictures of one bitmap (one definition, two images),
// exported under the version's settings and written as its DWG.
std::string exportpeers_line_and_images(const ExportPeersVersion& v, const std::string& folder)
{
    const std::string bitmap = folder + "/plan.bmp";
    {
        platform::ImageDC dc(1, 1);
        CDIBitmap b;
        b.CreateBlank(&dc, 20, 10, 24, 0, 0, 0, 0, 0);
        b.WriteFile(bitmap);
    }
    ScopedWriteProfile profile("DwgVersion=" + std::to_string(v.setting) + "\n");
    ExportRun run;
    run.dwg.fileName = platform::to_stored_path(folder + "/plan.dwg");
    run.doc->AddLine(0, 0, 100, 50, 0, 0);
    exportpeers_add_image(*run.doc, bitmap, 0);
    exportpeers_add_image(*run.doc, bitmap, 40);
    EXPECT_EQ(run.Run(), 1) << v.code;
    EXPECT_EQ(run.Model<OdDbRasterImage>().size(), 2u) << v.code;
    return kitWriteDwg(run.db(), v.code);
}

// Both readers open the file without an error; libdxfrw's DXF of it holds
// the line.
void exportpeers_expect_opened(const std::string& oracles, const std::string& folder, const char* name,
                               const std::string& bytes)
{
    const std::string path = folder + "/" + name + ".dwg";
    const std::string dxf = folder + "/" + name + ".dxf";
    kit_oracle::write_bytes(path, bytes);
    std::string out;
    const int drw = exportpeers_run("'" + oracles + "/libdxfrw/dwg2dxf' '" + path + "' -y -v2000 '" + dxf + "'", &out);
    EXPECT_EQ(drw, 0) << name << ": libdxfrw\n" << out.substr(0, 2000);
    EXPECT_NE(exportpeers_read(dxf).find("LINE"), std::string::npos) << name << ": libdxfrw wrote no line\n" << out.substr(0, 2000);
    const int redwg = exportpeers_run("'" + oracles + "/libredwg/dwgread' -v3 '" + path + "'", &out);
    EXPECT_EQ(redwg, 0) << name << ": LibreDWG\n" << out.substr(0, 2000);
    EXPECT_EQ(out.find("Invalid obj->size"), std::string::npos) << name << ": LibreDWG\n" << out.substr(0, 2000);
}

TEST(DwgExportPeers, OneLineOpensInLibdxfrwAndLibreDwgInEveryVersion)
{
    const std::string oracles = exportpeers_oracles();
    if (oracles.empty()) GTEST_SKIP() << "the DWG oracles are not built (../shared/oracles/build)";
    kit_oracle::Folder folder;
    for (const ExportPeersVersion& v : kExportPeersVersions)
        exportpeers_expect_opened(oracles, exportpeers_folder(folder), v.code, exportpeers_one_line(v));
}

TEST(DwgExportPeers, PicturesOpenInLibdxfrwAndLibreDwgFromR2000On)
{
    const std::string oracles = exportpeers_oracles();
    if (oracles.empty()) GTEST_SKIP() << "the DWG oracles are not built (../shared/oracles/build)";
    kit_oracle::Folder folder;
    for (const ExportPeersVersion& v : kExportPeersVersions) {
        if (v.setting < 4) continue;
        const std::string at = exportpeers_folder(folder);
        exportpeers_expect_opened(oracles, at, (std::string(v.code) + "_image").c_str(),
                                  exportpeers_line_and_images(v, at));
    }
}

// An image definition written without reactors of its own lists one made
// for its image, owned by the image, which refers to it.
TEST(DwgExportPeers, AnImageDefinitionListsAReactorOfItsImage)
{
    kit_oracle::Folder folder;
    for (const ExportPeersVersion& v : kExportPeersVersions) {
        if (v.setting < 4) continue;
        const std::string bytes = exportpeers_line_and_images(v, folder.path);
        auto back = kitReadDwg(bytes.data(), bytes.size());
        ASSERT_TRUE(back) << v.code;
        int reactors = 0;
        for (const OdDbObject* o : back->objects()) reactors += o->dxfName() == "IMAGEDEF_REACTOR";
        EXPECT_EQ(reactors, 2) << v.code;
        auto* model = kitCast<OdDbBlockTableRecord>(back->getModelSpaceId().openObject());
        ASSERT_TRUE(model);
        int images = 0;
        for (const OdDbEntity* e : model->entities()) {
            if (e->dxfName() != "IMAGE") continue;
            ++images;
            const DwgScope s = dwgScopeAfter(e, u"AcDbRasterImage");
            const OdDbObject* def = back->objectOf(kitHandleFromText(s.text(340)));
            const uint64_t reactor = kitHandleFromText(s.text(360));
            const OdDbObject* r = back->objectOf(reactor);
            ASSERT_TRUE(def && r) << v.code;
            EXPECT_EQ(r->dxfName(), "IMAGEDEF_REACTOR") << v.code;
            EXPECT_EQ(r->ownerId().getHandle(), e->handle()) << v.code;
            EXPECT_EQ(dwgReactorsOf(def), std::vector<uint64_t>{reactor}) << v.code;
        }
        EXPECT_EQ(images, 2) << v.code;
    }
}

// The class list of a drawing the engine made: every version declares the
// standard classes (readers refuse a file with none), and each class once.
TEST(DwgExportPeers, EveryVersionDeclaresTheStandardClasses)
{
    for (const ExportPeersVersion& v : kExportPeersVersions) {
        const std::string bytes = exportpeers_one_line(v);
        auto back = kitReadDwg(bytes.data(), bytes.size());
        ASSERT_TRUE(back) << v.code;
        std::vector<std::string> names;
        for (const OdDbObject* c : back->kitClassesView()) names.push_back(kitUtf8(c->text(1)));
        for (const char* want : {"ACDBDICTIONARYWDFLT", "ACDBPLACEHOLDER", "DICTIONARYVAR"})
            EXPECT_EQ(std::count(names.begin(), names.end(), want), 1) << v.code << " " << want;
        const bool r2000 = std::string(v.code) >= "AC1015";
        EXPECT_EQ(std::count(names.begin(), names.end(), "LAYOUT"), r2000 ? 1 : 0) << v.code;
        EXPECT_EQ(std::count(names.begin(), names.end(), "XRECORD"), r2000 ? 0 : 1) << v.code;
    }
}

}  // namespace

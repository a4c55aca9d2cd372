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
#include "engine/exchange/dxf/testing/kit_oracle.h"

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
        exportpeers_expect_opened(oracles, folder.path, v.code, exportpeers_one_line(v));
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

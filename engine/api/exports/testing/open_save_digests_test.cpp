// Every drawing the project keeps (the shared samples of other programs,
// when they lie beside the checkout, and the seed corpora of the engine's
// file readers) opened and saved as an outside program does it through the
// library, and each result reduced to a digest: the records opened (their
// canonical dump), the open notice, and the bytes of the saves to Gyz, DXF,
// DWG (R2000) and jww with their save notices.  The digests are kept in
// open_save_digests.txt beside this file, so a change that means to leave
// what the engine reads and writes as it is (a new walk over the records, a
// faster import) shows at once where it did not.
//
// A change that means to change a result writes the list anew:
//   QV_WRITE_DIGESTS=1 tests/qv_engine_api_tests --gtest_filter=OpenSaveDigests.*
// and the difference of the list shows, drawing by drawing, what changed
// (QV_DIGEST_DUMPS=FOLDER keeps each drawing's record dump there, to
// compare two trees' dumps line by line).
//
// A digest says nothing of the machine: not where its temporary files go
// (TMPDIR), nor HOME, nor where the checkout lies (ctest runs the list a
// second time with both elsewhere, qv_engine_api_tests.elsewhere in
// cmake/Quorvel.cmake).  The shared folder is not the checkout's: a sample
// that appears there without a digest is named as new and compared from
// the day the list keeps its line; a seed of the tree's own corpora without
// one fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/api/exports/gyzcad.h"
#include "engine/document/record_dump.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_export_test_support.h"
#include "cmake/test_needs.h"
#include "engine/api/app/engine_formats.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/crypto/signatures.h"
#include "platform/files/win_paths.h"

namespace {

namespace fs = std::filesystem;

struct DigestInput {
    std::string key;   // the name in the list: "samples/dwg/x.dwg", "corpus/engine_dwg_file/y"
    std::string path;  // where it lies
    std::string ext;   // the extension it is opened under
};

std::string DigestShort(const std::string& bytes) { return platform::sha256_hex(bytes).substr(0, 16); }

std::string DigestReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// An SXF file names itself and the time it was written in its header;
// neither says anything of the drawing.
std::string DigestSteadySxf(std::string text)
{
    const std::size_t at = text.find("FILE_NAME(");
    if (at == std::string::npos) return text;
    const std::size_t first = text.find('\n', at);
    const std::size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    if (second == std::string::npos) return text;
    return text.substr(0, at) + text.substr(second);
}

// Paths of the test's own folders that a drawing comes to hold (the
// folder a picture of a jww file is unpacked into, the folder a save
// names its pictures by) say nothing of the drawing: each stands as a
// name of its own, in stored form and as the dump writes it.
std::string DigestWithoutFolders(std::string text, const std::vector<std::pair<std::string, std::string>>& folders)
{
    for (const auto& [folder, name] : folders) {
        if (folder.empty()) continue;
        std::string dumped;
        for (char c : folder) dumped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        for (const std::string& needle : {dumped, folder}) {
            for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + name.size()))
                text.replace(at, needle.size(), name);
        }
    }
    // The same folders named relative to another: the process's private
    // temporary folder and the document's folder in it.
    if (text.find("quorvel-") != std::string::npos) {
        static const std::regex privateFolder(R"(quorvel-[A-Za-z0-9]{6}(\\\\|\\|/)[A-Za-z0-9]{8})");
        text = std::regex_replace(text, privateFolder, "<private>");
    }
    return text;
}

// The extension a seed of a reader's corpus is opened under: the reader's
// own, or for the whole open road's corpus what its first bytes say.
std::string DigestExtensionOfSeed(const std::string& target, const std::string& path)
{
    static const std::map<std::string, std::string> byTarget = {
        {"engine_dwg_file", "dwg"},       {"engine_dwg2007_container", "dwg"}, {"engine_dxf_import", "dxf"},
        {"engine_dxf_kit", "dxf"},        {"engine_jww_import", "jww"},        {"engine_jwc_file", "jwc"},
        {"engine_drawing_gyw", "gyw"},    {"engine_drawing_gyp", "gyp"},       {"engine_gyz_compound", "gyz"},
        {"engine_sxf_import", "sfc"},
    };
    const std::string head = DigestReadFile(path).substr(0, 16);
    const auto starts = [&](const char* magic) { return head.rfind(magic, 0) == 0; };
    if (target == "engine_sxf_import") return starts("ISO-10303-21") ? "p21" : "sfc";
    if (const auto it = byTarget.find(target); it != byTarget.end()) return it->second;
    if (starts("JwwData.")) return "jww";
    if (starts("AC1")) return "dwg";
    if (starts("\xD0\xCF\x11\xE0") || starts("TOVCAD")) return "gyz";
    return "dxf";
}

// The keys of the shared samples begin so; the others are the tree's own.
constexpr const char* kDigestSharedKey = "samples/";

std::vector<DigestInput> DigestInputs(bool* sharedFound)
{
    std::vector<DigestInput> inputs;
    const fs::path source(QV_SOURCE_DIR);
    *sharedFound = false;
    for (const char* up : {"../shared/samples", "../../shared/samples"}) {
        const fs::path samples = source / up;
        if (!fs::is_directory(samples)) continue;
        *sharedFound = true;
        for (const char* kind : {"dwg", "jww"}) {
            if (!fs::is_directory(samples / kind)) continue;
            for (const auto& e : fs::directory_iterator(samples / kind)) {
                std::string ext = e.path().extension().string();
                if (ext.empty()) continue;
                ext = ext.substr(1);
                std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
                if (ext != "dwg" && ext != "dxf" && ext != "jww" && ext != "jwc") continue;
                inputs.push_back({std::string(kDigestSharedKey) + kind + "/" + e.path().filename().string(),
                                  e.path().string(), ext});
            }
        }
        break;
    }
    for (const char* target : {"engine_open_path", "engine_dwg_file", "engine_dwg2007_container", "engine_dxf_import",
                               "engine_dxf_kit", "engine_jww_import", "engine_jwc_file", "engine_drawing_gyw",
                               "engine_drawing_gyp", "engine_gyz_compound", "engine_sxf_import"}) {
        const fs::path corpus = source / "fuzz/corpus" / target;
        if (!fs::is_directory(corpus)) continue;
        for (const auto& e : fs::directory_iterator(corpus)) {
            if (!e.is_regular_file()) continue;
            inputs.push_back({std::string("corpus/") + target + "/" + e.path().filename().string(), e.path().string(),
                              DigestExtensionOfSeed(target, e.path().string())});
        }
    }
    std::sort(inputs.begin(), inputs.end(), [](const DigestInput& a, const DigestInput& b) { return a.key < b.key; });
    return inputs;
}

// The folders a drawing's pictures are unpacked into, one for the drawing
// opened and one for its Gyz save opened again, made for one drawing and
// removed with it.  The records keep the pictures' paths relative to the
// drawing too, so where the unpacked files lie shows in the records (and in
// their cell counts): not in the process's private temporary folder, which
// lies wherever TMPDIR says, but in a folder of its shape under /tmp, where
// the drawing's own folder lies too (dwg_export_test::ScopedWriteProfile).
class DigestUnpackFolders {
public:
    DigestUnpackFolders()
    {
        char name[] = "/tmp/quorvel-XXXXXX";
        if (::mkdtemp(name) == nullptr) return;
        root_ = name;
        std::error_code ec;
        fs::create_directory(root_ + "/unpacked", ec);
        fs::create_directory(root_ + "/reopened", ec);
    }
    ~DigestUnpackFolders()
    {
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    DigestUnpackFolders(const DigestUnpackFolders&) = delete;
    DigestUnpackFolders& operator=(const DigestUnpackFolders&) = delete;

    // A new document (the library's own) that unpacks into the folder.
    GyzDocument* NewDocument(const char* folder) const
    {
        GyzDocument* doc = GyzNew();
        if (doc == nullptr || root_.empty()) return doc;
        const std::string stored = platform::to_stored_path(root_ + "/" + folder);
        char* into = reinterpret_cast<CTovwinDoc*>(doc)->m_szOutputFolder;
        std::snprintf(into, sizeof(CTovwinDoc::m_szOutputFolder), "%s", stored.c_str());
        return doc;
    }

private:
    std::string root_;
};

// One drawing's line of the list.
std::string DigestLineOf(const DigestInput& input, const std::string& scratch)
{
    std::ostringstream line;
    line << input.key;
    const std::string in = scratch + "/in." + input.ext;
    fs::copy_file(input.path, in, fs::copy_options::overwrite_existing);
    const DigestUnpackFolders unpack;
    GyzDocument* doc = unpack.NewDocument("unpacked");
    if (doc == nullptr) return line.str() + " no-document";
    if (GyzRead(doc, in.c_str()) != 1) {
        line << " refused=" << std::hex << GyzGetErrorNo();
        GyzDelete(doc);
        return line.str();
    }
    const CTovwinDoc& opened = *reinterpret_cast<CTovwinDoc*>(doc);
    const std::vector<std::pair<std::string, std::string>> folders = {
        {std::string(opened.m_szOutputFolder), "<unpacked>"},
        {platform::to_stored_path(scratch), "<scratch>"},
        {scratch, "<scratch>"},
    };
    const std::string dump = DigestWithoutFolders(record_dump(opened), folders);
    if (const char* dumps = std::getenv("QV_DIGEST_DUMPS")) {
        std::string name = input.key;
        std::replace(name.begin(), name.end(), '/', '_');
        std::ofstream(std::string(dumps) + "/" + name + ".txt", std::ios::binary) << dump;
    }
    line << " open=" << DigestShort(dump) << "/" << GyzGetOpenNotice();
    const bool privateFiles = dump.find("<unpacked>") != std::string::npos || dump.find("<private>") != std::string::npos;
    for (const char* ext : {"gyz", "dxf", "dwg", "jww", "sfc"}) {
        const std::string out = scratch + "/out." + ext;
        fs::remove(out);
        line << " " << ext << "=";
        if (GyzWrite(doc, out.c_str()) != 1) {
            line << "refused" << std::hex << GyzGetErrorNo() << std::dec;
            continue;
        }
        const int notice = GyzGetSaveNotice();
        std::string bytes = DigestReadFile(out);
        if (std::strcmp(ext, "sfc") == 0) bytes = DigestSteadySxf(bytes);
        bytes = DigestWithoutFolders(bytes, folders);
        // A Gyz archive packs the names of the files it carries, so where
        // the drawing names files of the private temporary folder its bytes
        // differ from run to run: what it opens to stands for them.
        if (std::strcmp(ext, "gyz") == 0 && privateFiles) {
            GyzDocument* again = unpack.NewDocument("reopened");
            const bool read = again != nullptr && GyzRead(again, out.c_str()) == 1;
            bytes = read ? "reopened " + DigestWithoutFolders(record_dump(*reinterpret_cast<CTovwinDoc*>(again)), folders)
                         : "not reopened";
            if (again) GyzDelete(again);
        }
        line << DigestShort(bytes) << "/" << notice;
    }
    GyzDelete(doc);
    return line.str();
}

std::string DigestListPath() { return (std::filesystem::path(QV_SOURCE_DIR) / "engine/api/exports/testing/open_save_digests.txt").string(); }

TEST(OpenSaveDigests, EveryKeptDrawingOpensAndSavesAsItDidBefore)
{
    InstallEngineView();
    InstallEngineFormats();
    // The saves' settings pinned, so that a changed default shows in its
    // own tests and not here.
    dwg_export_test::ScopedWriteProfile profile("DwgVersion=4\nbExplodeHatch=1\n");
    ASSERT_EQ(GyzLoadProfile(), 1);
    const std::string scratch = profile.folder() + "/digests";
    fs::create_directories(scratch);

    std::map<std::string, std::string> kept;
    {
        std::ifstream in(DigestListPath());
        std::string text;
        while (std::getline(in, text)) {
            if (text.empty() || text[0] == '#') continue;
            kept[text.substr(0, text.find(' '))] = text;
        }
    }
    const bool write = std::getenv("QV_WRITE_DIGESTS") != nullptr;
    bool sharedFound = false;
    const std::vector<DigestInput> inputs = DigestInputs(&sharedFound);
    std::map<std::string, std::string> lines;
    std::vector<std::string> fresh;
    int compared = 0;
    for (const DigestInput& input : inputs) {
        const std::string line = DigestLineOf(input, scratch);
        lines[input.key] = line;
        if (write) continue;
        const auto it = kept.find(input.key);
        if (it != kept.end()) {
            EXPECT_EQ(line, it->second) << "what " << input.key << " opens to or saves as changed";
            ++compared;
        } else if (input.key.rfind(kDigestSharedKey, 0) == 0) {
            // The shared folder gained a drawing: compared once the list
            // keeps its line.
            fresh.push_back(input.key);
        } else {
            ADD_FAILURE() << "no digest kept for " << input.key << " (write the list anew)";
        }
    }
    for (const std::string& key : fresh)
        std::printf("OpenSaveDigests: %s is new in the shared folder, not compared until the list keeps it "
                    "(QV_WRITE_DIGESTS=1)\n", key.c_str());
    if (write) {
        // The lines of shared samples this machine lacks are kept as they were.
        for (const auto& [key, line] : kept)
            if (key.rfind(kDigestSharedKey, 0) == 0 && lines.count(key) == 0) lines[key] = line;
        std::ostringstream list;
        list << "# Digests of the kept drawings opened and saved through the library\n"
                "# (open_save_digests_test.cpp says how to write them anew).\n";
        for (const auto& entry : lines) list << entry.second << "\n";
        std::ofstream(DigestListPath(), std::ios::binary) << list.str();
        GTEST_SKIP() << "wrote " << DigestListPath();
    }
    EXPECT_GT(compared, 50);
    if (!sharedFound) QV_TEST_MISSING(QvTestNeed::samples) << "only the tree's own corpora were compared";
}

}  // namespace

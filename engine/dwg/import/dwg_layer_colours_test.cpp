// Layers keep their colours through the engine: a drawing of layers of
// every colour index and one of true colours (with a layer that is off, a
// locked one and layer "0" of its own colour), made by ezdxf, and the
// samples of other programs, opened and saved as DXF and as DWG, and the
// DWG opened and saved again.  ezdxf reads the layers of every DXF,
// LibreDWG's DXF of every DWG (where it is built; the kit's reading of the
// DWG file always): each layer of the source has its colour index, its
// true colour and its state.  Without ezdxf the tests are skipped.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_export_test_support.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/testing/dwg_oracles.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"
#include "engine/exchange/od_error.h"

namespace {

// make_indices PATH: layers C1..C255 of colour 1..255 and layer "0" of
// colour 3 (with Defpoints, 257 layers: as many as the engine has); on
// each a line by layer (from x 0) and a line of the layer's colour of its
// own (from x 20).
// make_true PATH: an R2004 drawing (the first version of true colours)
// of layers of true colours (beside the index 7 ezdxf writes, or an index
// of their own), one off, one locked, and layer "0" of colour 30.
// layers PATH...: "=== PATH", then "NAME index truecolour hidden locked"
// a layer (the true colour -1 when there is none; hidden when it is off or
// frozen, which the engine's layers do not tell apart).
// lines PATH: "LAYER x colour" a line of model space.
const char kLayerColoursScript[] = R"PY(
import sys
import ezdxf
from ezdxf import recover
mode = sys.argv[1]
if mode == 'make_indices':
    d = ezdxf.new('R2000')
    d.layers.get('0').dxf.color = 3
    for i in range(1, 256):
        d.layers.new('C%d' % i, dxfattribs={'color': i})
    m = d.modelspace()
    for i in range(1, 256):
        m.add_line((0, i), (10, i), dxfattribs={'layer': 'C%d' % i})
        m.add_line((20, i), (30, i), dxfattribs={'layer': 'C%d' % i, 'color': i})
    d.saveas(sys.argv[2])
elif mode == 'make_true':
    d = ezdxf.new('R2004')
    d.layers.get('0').dxf.color = 30
    a = d.layers.new('TRUE_A')
    a.rgb = (18, 52, 86)
    b = d.layers.new('TRUE_B', dxfattribs={'color': 1})
    b.rgb = (250, 30, 20)
    c = d.layers.new('BLACK', dxfattribs={'color': 250})
    c.rgb = (0, 0, 0)
    d.layers.new('OFF', dxfattribs={'color': 5}).off()
    d.layers.new('LOCKED', dxfattribs={'color': 6}).lock()
    m = d.modelspace()
    for n in ('0', 'TRUE_A', 'TRUE_B', 'BLACK', 'OFF', 'LOCKED'):
        m.add_line((0, 0), (10, 0), dxfattribs={'layer': n})
    d.saveas(sys.argv[2])
elif mode == 'lines':
    doc, auditor = recover.readfile(sys.argv[2])
    for e in doc.modelspace().query('LINE'):
        print(e.dxf.layer.upper(), round(min(e.dxf.start.x, e.dxf.end.x)), e.dxf.color)
else:
    for path in sys.argv[2:]:
        print('=== ' + path)
        try:
            doc, auditor = recover.readfile(path)
        except Exception as e:
            print('unreadable', type(e).__name__, e)
            continue
        for l in doc.layers:
            tc = l.dxf.get('true_color')
            print(l.dxf.name.upper(), abs(l.dxf.color), -1 if tc is None else tc & 0xFFFFFF,
                  int(l.is_off() or l.is_frozen()), int(l.is_locked()))
)PY";

using LayerColours = std::map<std::string, std::string>;  // NAME -> "index truecolour off locked"

LayerColours layercolours_parse(const std::string& text)
{
    LayerColours out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find(' ');
        if (at != std::string::npos) out[line.substr(0, at)] = line.substr(at + 1);
    }
    return out;
}

// ezdxf's layers of each DXF file.
std::map<std::string, LayerColours> layercolours_of(const std::string& script, const std::vector<std::string>& files)
{
    std::string command = "/usr/bin/python3 '" + script + "' layers";
    for (const std::string& f : files) command += " '" + f + "'";
    std::string out;
    std::map<std::string, LayerColours> seen;
    if (dwg_oracles::run(command, &out) != 0) {
        ADD_FAILURE() << out.substr(0, 2000);
        return seen;
    }
    std::istringstream in(out);
    std::string line, current, part;
    auto flush = [&] {
        if (!current.empty()) seen[current] = layercolours_parse(part);
        part.clear();
    };
    while (std::getline(in, line)) {
        if (line.rfind("=== ", 0) == 0) {
            flush();
            current = line.substr(4);
            continue;
        }
        part += line + "\n";
    }
    flush();
    return seen;
}

// The kit's reading of a DWG file's layers, in the script's form.
LayerColours layercolours_of_dwg(const std::string& path)
{
    LayerColours out;
    const std::string bytes = kit_oracle::read_bytes(path);
    std::unique_ptr<OdDbDatabase> db;
    try {
        db = kitReadDwg(bytes.data(), bytes.size());
    } catch (const OdError& e) {
        ADD_FAILURE() << path << ": " << e.what();
        return out;
    }
    if (!db) return out;
    auto* table = kitCast<OdDbSymbolTable>(db->getLayerTableId().openObject());
    if (!table) return out;
    for (const OdDbSymbolTableRecord* r : table->records()) {
        const auto* l = kitCast<OdDbLayerTableRecord>(r);
        if (!l || l->isErased()) continue;
        std::string name = kitUtf8(l->getName());
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        out[name] = std::to_string(l->colorIndex()) + " " + std::to_string(l->trueColor()) + " " +
                    std::to_string(l->isOff() || l->isFrozen() ? 1 : 0) + " " + std::to_string(l->isLocked() ? 1 : 0);
    }
    return out;
}

// LibreDWG's DXF gives a layer of a true colour the colour's method byte
// above it and the colour's low byte for index (its own DWG files of the
// same drawing read back so): of such layers the true colour is compared,
// not the index.
LayerColours layercolours_true_alone(LayerColours layers)
{
    for (auto& [name, colour] : layers) {
        std::istringstream in(colour);
        std::string index, rgb, rest;
        in >> index >> rgb;
        std::getline(in, rest);
        if (rgb != "-1") colour = "- " + rgb + rest;
    }
    return layers;
}

// Each layer of the source as the source has it in the written file.
void layercolours_expect_kept(const LayerColours& source, const LayerColours& written, const std::string& what)
{
    ASSERT_FALSE(source.empty()) << what;
    int differ = 0;
    for (const auto& [name, colour] : source) {
        const auto it = written.find(name);
        if (it == written.end()) {
            ADD_FAILURE() << what << ": layer " << name << " is missing";
            ++differ;
        } else if (it->second != colour && ++differ <= 12) {
            ADD_FAILURE() << what << ": layer " << name << " is \"" << it->second << "\", was \"" << colour << "\"";
        }
    }
    EXPECT_EQ(differ, 0) << what;
}

// The file opened through the document's open and saved through its save.
bool layercolours_pass(const std::string& from, const std::string& to)
{
    auto doc = engine_test::NewDoc();
    if (doc->OnOpenDocument(from.c_str()) != 1) {
        ADD_FAILURE() << from << ": open error " << std::hex << doc->m_nLastError;
        return false;
    }
    if (doc->OnSaveDocument(to.c_str()) != 1) {
        ADD_FAILURE() << to << ": save error " << std::hex << doc->m_nLastError;
        return false;
    }
    return true;
}

// LibreDWG's dwg2dxf, or empty.
std::string layercolours_libredwg()
{
    return dwg_oracles::program({"libredwg/dwg2dxf", "libredwg-build/dwg2dxf"});
}

class DwgLayerColours : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not installed";
        script = folder.path + "/layers.py";
        kit_oracle::write_bytes(script, kLayerColoursScript);
    }
    std::string at(const std::string& name) const { return folder.path + "/" + name; }

    dwg_export_test::ScopedWriteProfile profile;
    kit_oracle::Folder folder;
    std::string script;
};

TEST_F(DwgLayerColours, EveryIndexAndTrueColourComesBackThroughDxfAndDwg)
{
    const std::string libredwg = layercolours_libredwg();
    for (const char* kind : {"indices", "true"}) {
        SCOPED_TRACE(kind);
        // The true colours are saved as R2004, where a layer has them.
        const bool truecolours = std::string(kind) == "true";
        dwg_export_test::ScopedWriteProfile version(truecolours ? "DwgVersion=5\n" : "");
        const std::string source = at(std::string(kind) + ".dxf");
        ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' make_" + kind + " '" + source + "'").c_str()), 0);
        const std::string dxf = at(std::string(kind) + "_once.dxf"), dwg = at(std::string(kind) + "_once.dwg"),
                          dwg2 = at(std::string(kind) + "_twice.dwg"), dxf2 = at(std::string(kind) + "_twice.dxf");
        ASSERT_TRUE(layercolours_pass(source, dxf));
        ASSERT_TRUE(layercolours_pass(source, dwg));
        ASSERT_TRUE(layercolours_pass(dwg, dwg2));
        ASSERT_TRUE(layercolours_pass(dxf, dxf2));
        std::vector<std::string> files = {source, dxf, dxf2};
        const std::size_t ours = files.size();  // then LibreDWG's DXF of the DWG files
        if (!libredwg.empty()) {
            for (const std::string& d : {dwg, dwg2}) {
                std::string out;
                EXPECT_EQ(dwg_oracles::run("'" + libredwg + "' -y -o '" + d + ".dxf' '" + d + "'", &out), 0) << out;
                files.push_back(d + ".dxf");
            }
        }
        const auto seen = layercolours_of(script, files);
        ASSERT_TRUE(seen.count(source));
        const LayerColours& want = seen.at(source);
        EXPECT_EQ(want.size(), truecolours ? 7u : 257u);
        if (truecolours) {
            EXPECT_EQ(want.count("TRUE_A") ? want.at("TRUE_A") : "", "7 1193046 0 0");  // 0x123456
            EXPECT_EQ(want.count("TRUE_B") ? want.at("TRUE_B") : "", "1 16391700 0 0");  // 0xFA1E14
            EXPECT_EQ(want.count("BLACK") ? want.at("BLACK") : "", "250 0 0 0");
        }
        for (std::size_t k = 1; k < files.size(); ++k) {
            const LayerColours written = seen.count(files[k]) ? seen.at(files[k]) : LayerColours();
            if (k < ours) layercolours_expect_kept(want, written, files[k]);
            else layercolours_expect_kept(layercolours_true_alone(want), layercolours_true_alone(written), files[k]);
        }
        layercolours_expect_kept(want, layercolours_of_dwg(dwg), dwg + " (kit)");
        layercolours_expect_kept(want, layercolours_of_dwg(dwg2), dwg2 + " (kit)");
    }
    if (libredwg.empty())
        QV_TEST_MISSING(QvTestNeed::oracles) << "LibreDWG's dwg2dxf is not built: its reading of the DWG files was not checked";
}

// The samples of other programs beside this checkout (skipped without
// them): each DXF opened and saved as DXF, each DWG opened and saved as
// DWG (of the default version), keep their layers' colours.
TEST_F(DwgLayerColours, TheSamplesKeepTheirLayerColours)
{
    std::string samples;
    for (const char* up : {"/../shared/samples/dwg", "/../../shared/samples/dwg"})
        if (std::filesystem::exists(std::string(QV_SOURCE_DIR) + up + "/SOURCES.txt"))
            samples = std::string(QV_SOURCE_DIR) + up;
    if (samples.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    std::vector<std::string> dxf_sources, dxf_written;
    int dwgs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(samples)) {
        const std::string path = entry.path().string(), name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if (ext == ".dxf") {
            const std::string to = at(name);
            if (!layercolours_pass(path, to)) continue;
            dxf_sources.push_back(path);
            dxf_written.push_back(to);
        } else if (ext == ".dwg") {
            // Versions after R2007 the engine does not read.
            if (kit_oracle::read_bytes(path).substr(0, 6) > "AC1021") continue;
            const std::string to = at(name);
            if (!layercolours_pass(path, to)) continue;
            layercolours_expect_kept(layercolours_of_dwg(path), layercolours_of_dwg(to), name);
            ++dwgs;
        }
    }
    EXPECT_GE(dwgs, 10);
    std::vector<std::string> files = dxf_sources;
    files.insert(files.end(), dxf_written.begin(), dxf_written.end());
    const auto seen = layercolours_of(script, files);
    EXPECT_GE(dxf_sources.size(), 8u);
    for (std::size_t k = 0; k < dxf_sources.size(); ++k)
        layercolours_expect_kept(seen.count(dxf_sources[k]) ? seen.at(dxf_sources[k]) : LayerColours(),
                                 seen.count(dxf_written[k]) ? seen.at(dxf_written[k]) : LayerColours(),
                                 dxf_written[k]);
}

// By default ("bUseByLayerColor" on), a line by layer and a line of its
// layer's colour come back by layer on a layer of any colour index, also
// where the engine's colours hold that index as one with others (the
// colour maps back to another index).
TEST_F(DwgLayerColours, LinesByLayerStayByLayerOnLayersOfEveryColour)
{
    dwg_export_test::ScopedWriteProfile byDefault("");
    const std::string source = at("indices.dxf"), saved = at("indices_by_layer.dxf");
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' make_indices '" + source + "'").c_str()), 0);
    ASSERT_TRUE(layercolours_pass(source, saved));
    std::string out;
    ASSERT_EQ(dwg_oracles::run("/usr/bin/python3 '" + script + "' lines '" + saved + "'", &out), 0) << out;
    std::map<std::string, int> byLayerLine, ownLine;
    std::istringstream in(out);
    std::string layer;
    for (int x = 0, colour = 0; in >> layer >> x >> colour;) (x == 0 ? byLayerLine : ownLine)[layer] = colour;
    ASSERT_EQ(byLayerLine.size(), 255u);
    ASSERT_EQ(ownLine.size(), 255u);
    int followLayer = 0;
    for (int i = 1; i <= 255; ++i) {
        const std::string name = "C" + std::to_string(i);
        EXPECT_EQ(byLayerLine[name], ownLine[name]) << name;
        followLayer += byLayerLine[name] == 256;
    }
    EXPECT_EQ(followLayer, 255);
}

}  // namespace

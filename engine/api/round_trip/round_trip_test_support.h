// Helpers of the round-trip tests: the engine started as its library
// starts it, scratch folders, pictures, picture records and what a reopened
// drawing holds of them, the current folder moved for a scope and a
// settings file of the test's own.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/record_dump.h"
#include "engine/document/record_test_support.h"
#include "engine/document/text/text_hooks.h"
#include "engine/api/app/engine_formats.h"
#include "engine/formats/drawings/drawing_profile.h"
#include "engine/geometry/builders/layout_record.h"
#include "engine/records/reference_paths.h"
#include "engine/records/style_tables.h"
#include "engine/support/codecs/dib_bitmap.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/image_dc.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"
#include "cmake/test_dirs.h"

namespace round_trip_test {

// The engine's view, texts and DWG/DXF converter, as the library has them.
struct EngineForRoundTrips {
    EngineForRoundTrips()
    {
        InstallEngineView();
        InstallEngineTexts();
        InstallEngineFormats();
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

// The engine's settings file for the scope (sections and keys as lines),
// its profile loaded; every setting is put back afterwards.
class WriteSettings {
public:
    explicit WriteSettings(const std::string& lines) : exchange_(drawing_exchange_settings())
    {
        path_ = folder_.at("GYZCAD.INI");
        WriteBytes(path_, lines);
        theApp.m_strInitPath = path_;
        theApp.LoadProfile();
    }
    ~WriteSettings() { drawing_exchange_settings() = exchange_; }
    WriteSettings(const WriteSettings&) = delete;
    WriteSettings& operator=(const WriteSettings&) = delete;

private:
    DrawingExchangeSettings exchange_;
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

// Full-width letters, digits, signs and blanks (U+FF01..U+FF5E, U+3000, as
// a format of full-width texts writes them) as their ASCII forms.
inline std::string HalfWidth(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xEF && i + 2 < utf8.size()) {
            const auto b = static_cast<unsigned char>(utf8[i + 1]), d = static_cast<unsigned char>(utf8[i + 2]);
            const int code = ((c & 0x0F) << 12) | ((b & 0x3F) << 6) | (d & 0x3F);
            if (code >= 0xFF01 && code <= 0xFF5E) {
                out += static_cast<char>(code - 0xFF01 + 0x21);
                i += 2;
                continue;
            }
        }
        if (c == 0xE3 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
            static_cast<unsigned char>(utf8[i + 2]) == 0x80) {
            out += ' ';  // the full-width blank
            i += 2;
            continue;
        }
        out += static_cast<char>(c);
    }
    return out;
}

// What a reopened drawing holds, as text (full-width signs as ASCII): the records of the model and of
// every block definition (record_dump), each paper-space layout's records
// after a line "layout NAME", each named layer of the table as
// "layertable N name=NAME hidden=0|1", each block definition as
// "blocktable N name=NAME" and each colour as "colortable N
// rgb=RRGGBB" (its screen colour).
inline std::string DocumentText(const CTovwinDoc& doc)
{
    std::string out = record_dump(doc);
    for (int k = 1; k < kLayoutEntryCount; ++k) {
        const LayoutEntry& entry = doc.m_Layouts[k];
        if (entry.number == 0) continue;
        out += "layout " + platform::cp932_to_utf8(entry.name) + "\n";
        const LayoutCellSlot& slot = doc.m_LayoutCells[k];
        if (!slot.cells.empty()) out += record_dump(slot.cells.data(), slot.usedCells);
    }
    for (int i = 0; i < kLayerCount; ++i) {
        const uint8_t* layer = doc.LayerEntry(i);
        const std::string name = platform::cp932_to_utf8(FixedText(layer + layer_entry::kName, layer_entry::kNameBytes));
        if (name.empty()) continue;
        out += "layertable " + std::to_string(i) + " name=" + name +
               " hidden=" + std::to_string(layer[layer_entry::kFlags] & kLayerHidden ? 1 : 0) + "\n";
    }
    for (int b = 0; b < doc.m_nBlocks; ++b)
        out += "blocktable " + std::to_string(b) + " name=" + platform::cp932_to_utf8(doc.m_Blocks[b].Name()) + "\n";
    for (int c = 0; c < kColorCount; ++c) {
        char line[48];
        std::snprintf(line, sizeof line, "colortable %d rgb=%06X\n", c,
                      static_cast<unsigned>(LoadI32LE(doc.ColorEntry(c) + color_entry::kDisplay)) & 0xFFFFFFu);
        out += line;
    }
    return HalfWidth(out);
}

// The numbers of a value ("(20,15)", "25", "1e-3") in order; empty when it
// holds none.
inline std::vector<double> NumbersOf(const std::string& value)
{
    std::vector<double> out;
    const char* p = value.c_str();
    while (*p) {
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        if (end != p && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '.')) {
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// One line of the text that begins with the word (after its indentation;
// "*" any word) and holds every key with a value that matches: numbers each
// within the tolerance (relative to their size, at least 1) of the wanted
// ones, "~text" a value holding the text, other values as they stand.
// Wanted values are written as the dump writes them: {"center", "(20,15)"}.
struct Shape {
    std::string word;
    std::vector<std::pair<std::string, std::string>> keys;
    double tolerance = 1e-6;
    bool absolute = false;  // the tolerance in drawing units, not relative
};

// How far a writer moved the drawing (a format whose coordinates count from
// its sheet): added to the points of the wanted shapes.
struct Moved {
    double dx = 0, dy = 0;
};

inline bool ShapeKeyIsPoint(const std::string& key)
{
    return key == "start" || key == "end" || key == "center" || key == "coordinate" || key == "basepoint" ||
           key == "at";
}

inline bool LineHasShape(const std::string& line, const Shape& shape, const Moved& moved = {})
{
    std::size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos) return false;
    if (shape.word != "*" && line.compare(at, shape.word.size() + 1, shape.word + " ") != 0) return false;
    for (const auto& [key, want] : shape.keys) {
        const std::size_t k = line.find(" " + key + "=");
        if (k == std::string::npos) return false;
        const std::size_t from = k + key.size() + 2;
        std::size_t to = from;
        // A value runs to the next blank outside brackets and quotes.
        int depth = 0;
        bool quoted = false;
        for (; to < line.size(); ++to) {
            const char c = line[to];
            if (c == '"') quoted = !quoted;
            else if (!quoted && c == '(') ++depth;
            else if (!quoted && c == ')') --depth;
            else if (!quoted && depth == 0 && c == ' ') break;
        }
        const std::string got = line.substr(from, to - from);
        if (!want.empty() && want[0] == '~') {
            if (got.find(want.substr(1)) == std::string::npos) return false;
            continue;
        }
        const std::vector<double> g = NumbersOf(got);
        std::vector<double> w = NumbersOf(want);
        if (ShapeKeyIsPoint(key) && w.size() >= 2) {
            w[0] += moved.dx;
            w[1] += moved.dy;
        }
        const bool numeric = !w.empty() && (want[0] == '(' || std::isdigit(static_cast<unsigned char>(want[0])) ||
                                            want[0] == '-');
        if (!numeric) {
            if (got != want) return false;
            continue;
        }
        if (g.size() != w.size()) return false;
        for (std::size_t i = 0; i < w.size(); ++i)
            if (std::fabs(g[i] - w[i]) > shape.tolerance * (shape.absolute ? 1.0 : std::max(1.0, std::fabs(w[i]))))
                return false;
    }
    return true;
}

inline bool TextHasShape(const std::string& text, const Shape& shape, const Moved& moved = {})
{
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (LineHasShape(line, shape, moved)) return true;
    return false;
}

// ---- the other programs' readers ----

inline std::string OracleScript()
{
    return std::string(QV_SOURCE_DIR) + "/engine/api/round_trip/testing/round_trip_oracle.py";
}

inline bool HaveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

// The independent reader of jww files (written from the format's public
// description, not from the engine's reader).
inline std::string JwwReaderScript()
{
    return std::string(QV_SOURCE_DIR) + "/engine/formats/jww/testing/jww_reader.py";
}

// The facts ezdxf reads of each DXF file (one call for all), by file; with
// script, the facts that reader reads of its files.
inline std::map<std::string, std::string> OracleFacts(const std::vector<std::string>& files, const std::string& folder,
                                                      const std::string& script = OracleScript())
{
    std::map<std::string, std::string> out;
    if (files.empty()) return out;
    std::string command = "/usr/bin/python3 '" + script + "' facts";
    for (const std::string& f : files) command += " '" + f + "'";
    const std::string list = folder + "/facts.txt";
    command += " > '" + list + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return out;
    std::istringstream in(ReadBytes(list));
    std::string line, current;
    while (std::getline(in, line)) {
        if (line.rfind("=== ", 0) == 0) {
            current = line.substr(4);
            out[current];
            continue;
        }
        out[current] += line + "\n";
    }
    return out;
}

}  // namespace round_trip_test

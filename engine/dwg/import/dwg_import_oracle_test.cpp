// The import against ezdxf: a drawing ezdxf writes (layers, line types,
// nested blocks, arcs across 0 degrees, circles, arcs and ellipses under
// every kind of normal, points) is imported, and every entity ezdxf lists
// is a record at ezdxf's world coordinates.  Skipped without python3-ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/records/text_record_strings.h"
#include "cmake/test_needs.h"
#include "engine/records/text_record_fields.h"
#include "engine/dwg/import/dwg_import_test_support.h"
#include "engine/exchange/dxf/testing/kit_oracle.h"
#include "engine/geometry/plane/angles.h"
#include "platform/text/cp932.h"

namespace {

using namespace dwg_import_test;

// Absolute and in drawing units, so it does not widen with large coordinates. The exploded
// entities further down are matched with the looser 1e-7 of oracle_near().
constexpr double kOracleTol = 1e-9;
constexpr double kOraclePi = 3.14159265358979323846;

struct OracleVec {
    double x = 0, y = 0, z = 0;
};

// Takes the next three numbers of a listing line and moves the stream on, so calls must follow the
// order in which the script prints its vectors. Numbers past the end of the line stay 0.
OracleVec oracle_read(std::istringstream& in)
{
    OracleVec v;
    in >> v.x >> v.y >> v.z;
    return v;
}

OracleVec oracle_sub(OracleVec a, OracleVec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double oracle_dot(OracleVec a, OracleVec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double oracle_len(OracleVec a) { return std::sqrt(oracle_dot(a, a)); }
// The vector must not be zero: the division would give NaN, and no EXPECT_NEAR accepts NaN.
OracleVec oracle_unit(OracleVec a)
{
    const double l = oracle_len(a);
    return {a.x / l, a.y / l, a.z / l};
}
// Right-handed: (1,0,0) by (0,1,0) gives (0,0,1). The ellipse check relies on this for the
// direction of its minor axis.
OracleVec oracle_cross(OracleVec a, OracleVec b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
bool oracle_flat(OracleVec n) { return std::fabs(n.x) < 1e-10 && std::fabs(n.y) < 1e-10; }

// The end points of the 3D line cells of a record.
std::vector<OracleVec> oracle_points(const Cgyz* rec)
{
    std::vector<OracleVec> out;
    // Starts at the head cell and goes by the cell type, so whatever else the record holds is
    // passed over.
    for (int i = 0; i < PrimCellCount(rec); ++i) {
        const Cgyz* c = rec + i;
        if (CellU8(c, kCellType) != kPrimLine3D) continue;
        // A 3D line cell keeps x, y, z of one end and then of the other, unlike a plain line,
        // whose single z stands at 48 after both x, y pairs. Each cell adds two points, so front()
        // is the start of the first chord and back() the end of the last.
        out.push_back({CellF64(c, 16), CellF64(c, 24), CellF64(c, 32)});
        out.push_back({CellF64(c, 40), CellF64(c, 48), CellF64(c, 56)});
    }
    return out;
}

void oracle_expect_near(OracleVec a, OracleVec b, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, kOracleTol) << what;
    EXPECT_NEAR(a.y, b.y, kOracleTol) << what;
    EXPECT_NEAR(a.z, b.z, kOracleTol) << what;
}

// The script writes the drawing and prints one line per entity. The drawing is imported and the
// lines are then walked in step with the record heads, so the n-th line must describe the n-th
// record. It returns void because the ASSERT macros need that, and a failed one leaves only this
// function.
void oracle_check_drawing(const std::string& version)
{
    kit_oracle::Folder folder;
    const std::string dxf = folder.path + "/oracle.dxf";
    const std::string listing = folder.path + "/listing.txt";
    const std::string command = "/usr/bin/python3 " + std::string(QV_SOURCE_DIR) +
                                "/engine/dwg/import/testing/import_oracle.py " + dxf + " " + version + " > " + listing;
    // Both tests ask for ezdxf before they come here, so a non-zero exit counts as a failure and
    // not as a skipped test.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ScopedProfile profile;
    auto run = std::make_unique<ImportRun>();
    // The document gets its limits and layouts first, then the file is read, and only then is the
    // reader bound to both and run. The drawing comes from disk through ReadFile() and not from a
    // database built in memory.
    run->doc->InitLayoutLimits();
    run->doc->SetUpLayouts();
    run->dwg.Init(0);
    ASSERT_EQ(run->dwg.ReadFile(dxf.c_str()), 1) << run->dwg.reason();
    run->reader.Bind(*run->doc, run->dwg);
    ASSERT_EQ(run->reader.Import(), 1);
    const CTovwinDoc& doc = *run->doc;
    const auto heads = Heads(doc);
    std::istringstream lines(kit_oracle::read_bytes(listing));
    std::string line;
    size_t k = 0;
    // Counts the entities whose geometry is compared; k also counts the INSERT lines.
    int checked = 0;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string type, layer;
        int colour = 0;
        in >> type >> layer >> colour;
        // Keeps heads[k] within range when the listing has more lines than the import made
        // records. The opposite case is caught by comparing k with heads.size() after the loop.
        ASSERT_LT(k, heads.size()) << line;
        const Cgyz* rec = heads[k++];
        // A reference is checked for its type and block name only. The name has to be OUTER, so a
        // reference to another block added to the script needs a change here.
        if (type == "INSERT") {
            char name[300];
            EXPECT_EQ(CellU8(rec, kCellType), kPrimBlock) << line;
            EXPECT_STREQ(run->doc->GetRecordLongName(rec, name), "OUTER");
            continue;
        }
        const std::string what = version + ": " + line;
        ++checked;
        if (type == "LINE") {
            // The two initialisers run from left to right, so s takes the first three numbers and
            // e the next three.
            const OracleVec s = oracle_read(in), e = oracle_read(in);
            ASSERT_EQ(CellU8(rec, kCellType), kPrimLine) << what;
            // A plain line record has one z, at 48, for both ends; it is compared with the start's
            // z, and of the end only x and y are checked.
            oracle_expect_near({CellF64(rec, 16), CellF64(rec, 24), CellF64(rec, 48)}, s, what);
            EXPECT_NEAR(CellF64(rec, 32), e.x, kOracleTol) << what;
            EXPECT_NEAR(CellF64(rec, 40), e.y, kOracleTol) << what;
        } else if (type == "POINT") {
            const OracleVec p = oracle_read(in);
            ASSERT_EQ(CellU8(rec, kCellType), kPrimPoint) << what;
            oracle_expect_near({CellF64(rec, 16), CellF64(rec, 24), CellF64(rec, 48)}, p, what);
        } else if (type == "CIRCLE" || type == "ARC") {
            const OracleVec c = oracle_read(in);
            double r = 0;
            in >> r;
            // Scaled to length 1 so that the dot products below are true distances from the
            // circle's plane.
            const OracleVec n = oracle_unit(oracle_read(in));
            OracleVec s{}, e{};
            // Only an ARC line goes on with two more points after the normal.
            if (type == "ARC") {
                s = oracle_read(in);
                e = oracle_read(in);
            }
            // A circle or arc parallel to the XY plane stays a record of its own type; under any
            // other normal it is expected as a chain of 3D lines.
            if (oracle_flat(n)) {
                ASSERT_EQ(CellU8(rec, kCellType), type == "ARC" ? kPrimArc : kPrimCircle) << what;
                oracle_expect_near({CellF64(rec, 16), CellF64(rec, 24), CellF64(rec, 48)}, c, what);
                EXPECT_NEAR(CellF64(rec, 80), r, kOracleTol) << what;
                if (type == "ARC") {
                    const double a0 = CellF64(rec, 88) * kOraclePi / 180, a1 = CellF64(rec, 96) * kOraclePi / 180;
                    // Counter-clockwise in the world: with -Z the ends change places.
                    const OracleVec first = n.z > 0 ? s : e, last = n.z > 0 ? e : s;
                    // For example, an arc about -Z from 0 to 90 degrees runs in the world from
                    // (-r, 0) to (0, r) about its centre. Counter-clockwise that is 90 to 180
                    // degrees, so the record's first angle belongs to the listed end.
                    oracle_expect_near({c.x + r * std::cos(a0), c.y + r * std::sin(a0), c.z}, first, what + " start");
                    oracle_expect_near({c.x + r * std::cos(a1), c.y + r * std::sin(a1), c.z}, last, what + " end");
                }
            } else {
                const auto points = oracle_points(rec);
                // Points come in pairs, so more than 8 means at least five chords. It also makes
                // front() and back() below valid.
                ASSERT_GT(points.size(), 8u) << what;
                for (const OracleVec& p : points) {
                    // Only the chords' ends can be tested against the radius, since the middle of
                    // a chord lies inside the circle.
                    EXPECT_NEAR(oracle_len(oracle_sub(p, c)), r, kOracleTol) << what;
                    EXPECT_NEAR(oracle_dot(oracle_sub(p, c), n), 0, kOracleTol) << what;
                }
                if (type == "ARC") {
                    // No change of ends here: the chain is expected to run from the listed start
                    // to the listed end whatever the normal.
                    oracle_expect_near(points.front(), s, what + " start");
                    oracle_expect_near(points.back(), e, what + " end");
                }
            }
        } else if (type == "ELLIPSE") {
            const OracleVec c = oracle_read(in), major = oracle_read(in);
            double ratio = 0;
            in >> ratio;
            const OracleVec n = oracle_unit(oracle_read(in));
            const OracleVec s = oracle_read(in), e = oracle_read(in);
            int full = 0;
            in >> full;
            // The major axis is listed as a vector from the centre, so its length is the half axis
            // itself: a length of 4 with ratio 0.5 gives rx 4 and ry 2.
            const double rx = oracle_len(major), ry = rx * ratio;
            if (oracle_flat(n)) {
                ASSERT_EQ(CellU8(rec, kCellType), full ? kPrimEllipse : kPrimEArc) << what;
                EXPECT_NEAR(CellF64(rec, 16), c.x, kOracleTol) << what;
                EXPECT_NEAR(CellF64(rec, 24), c.y, kOracleTol) << what;
                EXPECT_NEAR(CellF64(rec, 32), rx, kOracleTol) << what;
                EXPECT_NEAR(CellF64(rec, 40), ry, kOracleTol) << what;
                if (!full) {
                    double x0, y0, x1, y1;
                    const double rot = CellF64(rec, 80);
                    // The record's two angles are turned into points with the engine's own
                    // function, so the test compares places and need not know how the angles are
                    // measured.
                    EllipsePoint2D(c.x, c.y, rx, ry, rot, CellF64(rec, 88), &x0, &y0);
                    EllipsePoint2D(c.x, c.y, rx, ry, rot, CellF64(rec, 96), &x1, &y1);
                    const OracleVec first = n.z > 0 ? s : e, last = n.z > 0 ? e : s;
                    EXPECT_NEAR(x0, first.x, kOracleTol) << what << " start";
                    EXPECT_NEAR(y0, first.y, kOracleTol) << what << " start";
                    EXPECT_NEAR(x1, last.x, kOracleTol) << what << " end";
                    EXPECT_NEAR(y1, last.y, kOracleTol) << what << " end";
                }
            } else {
                // u, v and n form a right-handed frame in the ellipse's plane. With rx 4 and ry 2,
                // the point 2v from the centre gives pu 0 and pv 1, and so a sum of squares of 1.
                const OracleVec u = oracle_unit(major), v = oracle_cross(n, u);
                const auto points = oracle_points(rec);
                ASSERT_GT(points.size(), 8u) << what;
                for (const OracleVec& p : points) {
                    const OracleVec d = oracle_sub(p, c);
                    EXPECT_NEAR(oracle_dot(d, n), 0, kOracleTol) << what;
                    const double pu = oracle_dot(d, u) / rx, pv = oracle_dot(d, v) / ry;
                    EXPECT_NEAR(pu * pu + pv * pv, 1.0, 1e-9) << what;
                }
                oracle_expect_near(points.front(), s, what + " start");
                oracle_expect_near(points.back(), e, what + " end");
            }
        }
    }
    // Every record was matched with a line, so the import made no entity that ezdxf does not list.
    EXPECT_EQ(k, heads.size());
    // An empty or cut-off listing would pass the loop without checking anything; this makes it
    // fail.
    EXPECT_GT(checked, 30);
    // Layers by name, their colours the file's colour indices.
    EXPECT_EQ(LayerName(doc, 12), "12_Roof");
    // The index of Walls is looked up by name, while 12_Roof must stand at 12. With no match the
    // value stays -1, and the ASSERT below turns down both that and layer 0.
    int walls = -1;
    for (int l = 0; l <= 256; ++l)
        if (LayerName(doc, l) == "Walls") walls = l;
    ASSERT_GT(walls, 0);
    EXPECT_EQ(LoadI16LE(doc.LayerEntry(walls) + layer_entry::kColor), 3);
    EXPECT_EQ(LoadI16LE(doc.LayerEntry(12) + layer_entry::kColor), 5);
    // The red line's colour is red's nearest engine colour; its own line
    // type a new engine line type with the pattern's dashes.
    const Cgyz* red = heads[1];
    // The expected colour is asked of the reader's own search, so the test does not fix an index
    // of the palette. The red line must stay the second entity the script writes.
    EXPECT_EQ(CellU8(red, kCellColor), run->reader.FindNearestColor(255, 0, 0, 1, 7));
    const uint8_t* lt = doc.LineTypeEntry(CellU8(red, kCellLineType));
    EXPECT_EQ(CellU8(red, kCellLineType), 6);
    // The pattern's lengths are 16-bit little-endian words side by side, so the second starts 2
    // bytes after the first.
    EXPECT_EQ(LoadU16LE(lt + line_type_entry::kLengths), 50);
    EXPECT_EQ(LoadU16LE(lt + line_type_entry::kLengths + 2), 25);
    // The nested blocks are defined, INNER referenced from OUTER.
    ASSERT_NE(run->doc->GetBlockDefinition("INNER"), nullptr);
    ASSERT_NE(run->doc->GetBlockDefinition("OUTER"), nullptr);
    // Its reference to INNER (2 cells) and its line.
    EXPECT_EQ(run->doc->GetBlockDefinition("OUTER")->Used(), 3);
}

// The same entities are written in two file versions. DXF text is in the drawing's code page up to
// R2004 and in UTF-8 from R2007 on, so the two files differ in more than their header.
TEST(DwgImportOracle, EveryEntityLiesWhereEzdxfSaysR2000)
{
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    oracle_check_drawing("R2000");
}

TEST(DwgImportOracle, EveryEntityLiesWhereEzdxfSaysR2018)
{
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    oracle_check_drawing("R2018");
}

}  // namespace

namespace {

// Block references exploded, MINSERT arrays, lightweight polylines,
// polyface meshes and multi-line texts against ezdxf's own exploding.
struct OracleSegment {
    bool arc = false;
    double v[7] = {};  // line: x1 y1 x2 y2; arc: cx cy r sx sy ex ey
    // Set once a listed segment has claimed this one, so that two equal segments in the listing
    // need two in the document.
    bool used = false;
};

bool oracle_near(double a, double b) { return std::fabs(a - b) <= 1e-7; }

// Compares without regard to direction: a line from (0,0) to (5,0) equals one from (5,0) to (0,0).
// An arc must first agree in centre and radius, and then its end points are compared in the same
// way.
bool oracle_same_segment(const OracleSegment& a, const OracleSegment& b)
{
    if (a.arc != b.arc) return false;
    // Skips cx, cy and r, so that p and q point at the two ends for arcs and lines alike.
    const int off = a.arc ? 3 : 0;
    if (a.arc && !(oracle_near(a.v[0], b.v[0]) && oracle_near(a.v[1], b.v[1]) && oracle_near(a.v[2], b.v[2])))
        return false;
    const double* p = a.v + off;
    const double* q = b.v + off;
    const bool forward = oracle_near(p[0], q[0]) && oracle_near(p[1], q[1]) && oracle_near(p[2], q[2]) &&
                         oracle_near(p[3], q[3]);
    const bool backward = oracle_near(p[0], q[2]) && oracle_near(p[1], q[3]) && oracle_near(p[2], q[0]) &&
                          oracle_near(p[3], q[1]);
    return forward || backward;
}

// Here references are exploded, and the result is compared by content: lines and arcs may come in
// any order, while faces and texts are taken in the order of the listing.
void oracle_check_entities(const std::string& version)
{
    kit_oracle::Folder folder;
    const std::string dxf = folder.path + "/entities.dxf";
    const std::string listing = folder.path + "/entities.txt";
    const std::string command = "/usr/bin/python3 " + std::string(QV_SOURCE_DIR) +
                                "/engine/dwg/import/testing/entities_oracle.py " + dxf + " " + version + " > " +
                                listing;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ScopedProfile profile("nBlockExplode=1\n");
    auto run = std::make_unique<ImportRun>();
    run->doc->InitLayoutLimits();
    run->doc->SetUpLayouts();
    run->dwg.Init(0);
    ASSERT_EQ(run->dwg.ReadFile(dxf.c_str()), 1) << run->dwg.reason();
    run->reader.Bind(*run->doc, run->dwg);
    ASSERT_EQ(run->reader.Import(), 1);
    // An empty note means the reader reports nothing left out, so a missing segment below is not
    // simply an entity it gave up on.
    EXPECT_EQ(run->reader.DroppedNote(), "");
    const CTovwinDoc& doc = *run->doc;

    // Every line and arc cell of the records, packages and polylines entered.
    std::vector<OracleSegment> mine;
    std::vector<std::vector<OracleVec>> faces;
    std::vector<std::string> texts;
    const Cgyz* a = doc.Records();
    // No step in the loop header: arcs, 3D polylines and texts move i past all their cells, and
    // the rest go on by one cell. That single step is what leads from the head of a package into
    // its members.
    for (int i = 0; i < doc.m_nUsedCells;) {
        const Cgyz* c = a + i;
        const int t = CellU8(c, kCellType);
        if (t == kPrimEnd) break;
        if (t == kPrimLine) {
            OracleSegment s;
            s.v[0] = CellF64(c, 16);
            s.v[1] = CellF64(c, 24);
            s.v[2] = CellF64(c, 32);
            s.v[3] = CellF64(c, 40);
            mine.push_back(s);
        } else if (t == kPrimArc) {
            OracleSegment s;
            s.arc = true;
            const double cx = CellF64(c, 16), cy = CellF64(c, 24), r = CellF64(c, 80);
            const double a0 = CellF64(c, 88) * kOraclePi / 180, a1 = CellF64(c, 96) * kOraclePi / 180;
            // Brings the record's angles into the listing's form. Centre (0,0), radius 2, from 0
            // to 90 degrees becomes 0 0 2, then 2 0, then 0 2.
            const double v[7] = {cx, cy, r, cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1),
                                 cy + r * std::sin(a1)};
            std::copy(v, v + 7, s.v);
            mine.push_back(s);
            // An arc takes two cells; a step of one would read its second cell as a new record.
            i += 2;
            continue;
        } else if (t == kPrimPolyline3D) {
            std::vector<OracleVec> pts;
            // Cell 0 is the head and each later cell holds one corner, so a face of four corners
            // has five cells.
            for (int k = 1; k < PrimCellCount(c); ++k)
                pts.push_back({CellF64(c + k, 16), CellF64(c + k, 24), CellF64(c + k, 32)});
            faces.push_back(pts);
            i += PrimCellCount(c);
            continue;
        } else if (t == kPrimText) {
            // What the text shows (a multi-line text is a long text of its
            // codes), its line breaks as ezdxf gives them.
            std::string s;
            GetTextRecordDisplayString(c, s, nullptr);
            std::string u = platform::cp932_to_utf8(s), plain;
            // Turns "\r\n" and a lone "\r" into "\n": "A\r\nB\rC" becomes "A\nB\nC". Working on
            // bytes is possible because in UTF-8 no byte of a longer character equals "\r".
            for (size_t k = 0; k < u.size(); ++k) {
                if (u[k] == '\r' && k + 1 < u.size() && u[k + 1] == '\n') continue;
                plain += u[k] == '\r' ? '\n' : u[k];
            }
            texts.push_back(plain);
            i += PrimCellCount(c);
            continue;
        }
        ++i;
    }

    std::istringstream lines(kit_oracle::read_bytes(listing));
    std::string line;
    // segments counts how many of the engine's segments the listing accounts for, which is not
    // always the number of listed lines: an arc met by chords counts once for each chord.
    size_t segments = 0, faceIndex = 0, textIndex = 0;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string type;
        in >> type;
        if (type == "LINE" || type == "ARC") {
            OracleSegment s;
            s.arc = type == "ARC";
            for (int k = 0; k < (s.arc ? 7 : 4); ++k) in >> s.v[k];
            ++segments;
            bool found = false;
            for (OracleSegment& m : mine)
                if (!m.used && oracle_same_segment(s, m)) {
                    m.used = found = true;
                    break;
                }
            if (!found && s.arc) {
                // The engine explodes an arc of a polyline under a mirroring
                // reference as chords: they must lie on the arc and join its ends.
                bool start = false, end = false;
                // True for a point on the arc's full circle, whichever part of it the arc covers.
                auto on = [&](double x, double y) {
                    return std::fabs(std::hypot(x - s.v[0], y - s.v[1]) - s.v[2]) <= 1e-7;
                };
                auto at = [](double x, double y, double px, double py) {
                    return oracle_near(x, px) && oracle_near(y, py);
                };
                for (OracleSegment& m : mine) {
                    // Takes every unused line with both ends on the circle and does not stop at
                    // the first, because one arc is replaced by several chords.
                    if (m.used || m.arc || !on(m.v[0], m.v[1]) || !on(m.v[2], m.v[3])) continue;
                    m.used = true;
                    ++segments;
                    // p picks the first or second end of the chord. Either may meet an end of the
                    // arc, as the chords can run in both directions.
                    for (int p = 0; p < 2; ++p) {
                        start = start || at(m.v[2 * p], m.v[2 * p + 1], s.v[3], s.v[4]);
                        end = end || at(m.v[2 * p], m.v[2 * p + 1], s.v[5], s.v[6]);
                    }
                }
                // Takes back the count made for the arc itself. With 8 chords the sum is 1 + 8 - 1
                // = 8, the number of line records used up.
                --segments;
                found = start && end;
            }
            EXPECT_TRUE(found) << version << ": " << line;
        } else if (type == "FACE") {
            int n = 0;
            in >> n;
            ASSERT_LT(faceIndex, faces.size()) << line;
            const auto& pts = faces[faceIndex++];
            ASSERT_EQ(static_cast<int>(pts.size()), n) << line;
            // The corners are compared in order, starting from the same one; a face turned by one
            // corner would fail.
            for (int k = 0; k < n; ++k) oracle_expect_near(pts[static_cast<size_t>(k)], oracle_read(in), line);
        } else if (type == "MTEXT") {
            std::string hex, utf8;
            in >> hex;
            // The script gives the text as hex digits so that blanks and line breaks stay within
            // one word of the line: 410a42 is "A", a line break and "B".
            for (size_t k = 0; k + 1 < hex.size(); k += 2)
                utf8 += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
            ASSERT_LT(textIndex, texts.size()) << line;
            EXPECT_EQ(texts[textIndex++], utf8);
        }
    }
    EXPECT_EQ(segments, mine.size()) << "the engine made segments ezdxf does not";

    EXPECT_GT(segments, 50u);
    // With faceIndex and textIndex equal to the sizes, the import made no extra face or text. The
    // fixed numbers belong to the script's drawing and change with it.
    EXPECT_EQ(faceIndex, faces.size());
    EXPECT_EQ(faceIndex, 2u);
    EXPECT_EQ(textIndex, texts.size());
    EXPECT_EQ(textIndex, 3u);
}

TEST(DwgImportOracle, ExplodedReferencesPolylinesMeshesAndTextsAsEzdxfR2000)
{
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    oracle_check_entities("R2000");
}

TEST(DwgImportOracle, ExplodedReferencesPolylinesMeshesAndTextsAsEzdxfR2018)
{
    if (!kit_oracle::have_ezdxf()) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is missing";
    oracle_check_entities("R2018");
}

}  // namespace

namespace {

// The seven kinds of dimension ezdxf rendered with overrides: kind, points
// and value as worked out from ezdxf's definition points, measurement and
// effective variables; with "bDimBlock" the records of the blocks it drew.
TEST(DwgImportOracle, DimensionsAgreeWithEzdxf)
{
    kit_oracle::Folder folder;
    const std::string dxf = folder.path + "/dimensions.dxf";
    const std::string listing = folder.path + "/dimensions.txt";
    const std::string command = "/usr/bin/python3 " + std::string(QV_SOURCE_DIR) +
                                "/engine/dwg/import/testing/dimension_oracle.py " + dxf + " > " + listing;
    // There is no separate question for ezdxf here: a non-zero exit of the script is itself taken
    // as the missing package.
    if (std::system(command.c_str()) != 0) QV_TEST_MISSING(QvTestNeed::package) << "python3-ezdxf is not available";
    struct Expected {
        int kind;
        // p holds five x, y pairs: the dimension line's two ends, a point of each extension line,
        // and the centre cell. A nan marks a coordinate that is not to be compared.
        double value, p[10], arrowSize, scale;
        int blockEntities;
    };
    std::vector<Expected> want;
    std::istringstream lines(kit_oracle::read_bytes(listing));
    std::string word;
    // Read word by word, not line by line. A BLOCK entry belongs to the DIM before it, and a
    // dimension without one keeps a count of 0.
    while (lines >> word) {
        if (word == "DIM") {
            Expected e{};
            std::string v;
            lines >> e.kind >> e.value;
            for (double& p : e.p) {
                lines >> v;
                // Read as a string first, since extracting "nan" straight into a double fails and
                // would stop all later reads from the stream.
                p = v == "nan" ? NAN : std::stod(v);
            }
            lines >> e.arrowSize >> e.scale;
            want.push_back(e);
        } else if (word == "BLOCK" && !want.empty()) {
            lines >> want.back().blockEntities;
        }
    }
    ASSERT_EQ(want.size(), 8u);
    // Imports the same file afresh under the given settings, which last only until the lambda
    // returns. It uses EXPECT because ASSERT contains a plain return and does not compile in a
    // function that returns a value.
    auto import = [&](const char* settings) {
        auto run = std::make_unique<ImportRun>();
        ScopedProfile profile(settings);
        run->doc->InitLayoutLimits();
        run->doc->SetUpLayouts();
        run->dwg.Init(0);
        EXPECT_EQ(run->dwg.ReadFile(dxf.c_str()), 1) << run->dwg.reason();
        run->reader.Bind(*run->doc, run->dwg);
        EXPECT_EQ(run->reader.Import(), 1);
        EXPECT_EQ(run->reader.DroppedNote(), "");
        return run;
    };
    {
        auto run = import("");
        std::vector<const Cgyz*> dims;
        for (const Cgyz* h : Heads(*run->doc))
            if (CellU8(h, kCellType) == kPrimDimension) dims.push_back(h);
        ASSERT_EQ(dims.size(), want.size());
        for (size_t k = 0; k < want.size(); ++k) {
            const Expected& e = want[k];
            const Cgyz* d = dims[k];
            const std::string what = "dimension " + std::to_string(k);
            EXPECT_EQ(CellU8(d, 16), e.kind) << what;
            // The parts are found by cell type, because which of them exist depends on the kind of
            // dimension; those not found stay null. Of several texts the first is kept.
            const Cgyz *line = nullptr, *arc = nullptr, *arrows = nullptr, *text = nullptr;
            std::vector<const Cgyz*> ext;
            for (int i = 1; i < PrimCellCount(d); ++i) {
                const int t = CellU8(d + i, kCellType);
                if (t == kKindDimLine) line = d + i;
                if (t == kKindDimArc) arc = d + i;
                if (t == kKindDimExt) ext.push_back(d + i);
                if (t == kKindDimArrow) arrows = d + i;
                if ((t == kPrimNumText || t == kPrimText) && !text) text = d + i;
            }
            ASSERT_NE(text, nullptr) << what;
            // The tolerance grows with the value: 2500 may differ by 2.5e-6, while values below 1
            // keep 1e-9.
            EXPECT_NEAR(CellF64(text, text_record::kNumber), e.value, 1e-9 * std::max(1.0, std::fabs(e.value))) << what;
            ASSERT_NE(line, nullptr) << what;
            if (e.kind == 7) {
                // The feature and the leader's end, the origin in the
                // centre cell.
                ASSERT_NE(arc, nullptr) << what;
                const double mine[6] = {CellF64(line, 16), CellF64(line, 24), CellF64(line, 32),
                                        CellF64(line, 40), CellF64(arc, 16),  CellF64(arc, 24)};
                // Where each of the six numbers stands in p: the line's ends come first, and the
                // centre cell is the last pair, 8 and 9. The continue below passes over the
                // extension line and arrow checks for this kind.
                const int theirs[6] = {0, 1, 2, 3, 8, 9};
                for (int i = 0; i < 6; ++i) EXPECT_NEAR(mine[i], e.p[theirs[i]], 1e-9) << what << " coordinate " << i;
                continue;
            }
            // In the same order as p. A part the record lacks gives 0, so the listing must hold
            // nan or 0 there.
            const double mine[10] = {CellF64(line, 16), CellF64(line, 24), CellF64(line, 32), CellF64(line, 40),
                                     ext.size() > 0 ? CellF64(ext[0], 16) : 0, ext.size() > 0 ? CellF64(ext[0], 24) : 0,
                                     ext.size() > 1 ? CellF64(ext[1], 16) : 0, ext.size() > 1 ? CellF64(ext[1], 24) : 0,
                                     arc ? CellF64(arc, 16) : 0, arc ? CellF64(arc, 24) : 0};
            for (int i = 0; i < 10; ++i) {
                // Coordinates 0 to 3 and 8 to 9 are compared for every kind that gets here, unless
                // they are nan. The extension lines' points, 4 to 7, are left out for kinds 4 and
                // 5: with kind 4, index 5 is skipped and index 8 is compared.
                if (!std::isnan(e.p[i]) && (i < 4 || e.kind != 4 || i >= 8) && (i < 4 || e.kind != 5 || i >= 8)) {
                    EXPECT_NEAR(mine[i], e.p[i], 1e-9) << what << " coordinate " << i;
                }
            }
            ASSERT_NE(arrows, nullptr) << what;
            // The arrow cell holds the size already multiplied by the scale: 2.5 at scale 2 is
            // stored as 5.
            if (CellU8(d, 19) == 7) { EXPECT_NEAR(CellF64(arrows, 24), e.arrowSize * e.scale, 1e-12) << what; }
        }
    }
    {
        // With this setting each entity of a dimension's block becomes a record of its own, so the
        // heads must add up to the listed counts and no dimension record may remain.
        auto run = import("bDimBlock=1\n");
        int entities = 0;
        for (const Expected& e : want) entities += e.blockEntities;
        EXPECT_EQ(static_cast<int>(Heads(*run->doc).size()), entities);
        for (const Cgyz* h : Heads(*run->doc)) EXPECT_NE(CellU8(h, kCellType), kPrimDimension);
    }
}

}  // namespace

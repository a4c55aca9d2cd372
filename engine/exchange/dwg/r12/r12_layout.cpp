/*
 * Holds the byte layout of R11/R12 drawing files as constant tables, and gives other code access
 * to them along with small helpers for little-endian numbers. The tables sit in an unnamed
 * namespace, so they are reached through the lookup functions: by enum value for markers and
 * tables, by type or DXF name for entities, and as a pointer with a count for header variables and
 * dimension style fields. An entity row leads on to a field list, whose row order is the order of
 * the values in the record. The Put helpers append to a byte string, while the Set helpers
 * overwrite bytes that are already there. No function changes shared state, so they can be called
 * in any order.
 */
#include "engine/exchange/dwg/r12/r12_layout.h"

#include <cstring>

namespace {

// r12Marker uses the enum value as the row index, so the rows must stay in the order of R12Marker
// and its values must run from 0 to 13. Each row is 16 raw bytes without a terminator. Only the
// opening form is stored, as r12AppendMarker derives the closing one.
const uint8_t kR12Markers[14][16] = {
    {0xC4, 0x6E, 0x68, 0x54, 0xF8, 0x6E, 0x33, 0x30, 0x63, 0x3E, 0xC1, 0x85, 0x2A, 0xDC, 0x94, 0x01},
    {0xDB, 0xEF, 0xB3, 0xF0, 0xC7, 0x3E, 0x6D, 0xA6, 0xC9, 0xB6, 0x24, 0x5C, 0x4C, 0x6F, 0x32, 0xCB},
    {0x0E, 0xC4, 0x64, 0x6F, 0xBB, 0x1D, 0xD3, 0x8B, 0x00, 0x49, 0xC2, 0xEF, 0x18, 0xEA, 0x6F, 0xFB},
    {0xE2, 0x3E, 0xC1, 0x82, 0x43, 0x9F, 0x61, 0x77, 0x50, 0xAB, 0xC7, 0x66, 0x96, 0x00, 0x06, 0x18},
    {0xAC, 0x90, 0x1A, 0xCA, 0x1C, 0xBD, 0x95, 0x15, 0x16, 0x16, 0x4C, 0x14, 0xCE, 0x18, 0x88, 0xAF},
    {0xC1, 0x3C, 0xAA, 0x56, 0x68, 0xF4, 0xB4, 0x1E, 0x4B, 0x74, 0xF4, 0x08, 0x42, 0x4D, 0xBF, 0xA5},
    {0x60, 0x4A, 0xFA, 0x3D, 0x84, 0x90, 0xCC, 0x5B, 0xEF, 0xE7, 0xD6, 0xA5, 0x7F, 0x1E, 0x61, 0xCD},
    {0xF6, 0xED, 0x44, 0x61, 0x2A, 0xDC, 0xE4, 0x7B, 0x4E, 0xB9, 0x2B, 0xBB, 0x66, 0x60, 0x63, 0x8D},
    {0xE1, 0x25, 0xC2, 0x50, 0x36, 0x68, 0x6C, 0x0C, 0x3B, 0xD3, 0x5D, 0x56, 0xC1, 0x79, 0x1C, 0x3A},
    {0xB4, 0x18, 0x3E, 0x42, 0xC9, 0x9F, 0xFF, 0xE5, 0xB6, 0xE2, 0xCB, 0xB3, 0x75, 0xC3, 0xC3, 0xB0},
    {0xE0, 0xCA, 0x36, 0x7C, 0xCE, 0xE7, 0x58, 0x6F, 0x2B, 0x7D, 0x74, 0x55, 0x05, 0xF1, 0x44, 0x7F},
    {0x72, 0x2B, 0x7D, 0xEC, 0x3E, 0x8C, 0x88, 0x6C, 0x7A, 0x72, 0x0A, 0xFD, 0xC8, 0x6C, 0x84, 0x26},
    {0xD5, 0xF9, 0xD3, 0xBB, 0x0A, 0xA9, 0x69, 0xA6, 0xCD, 0x1C, 0x87, 0xC7, 0xEE, 0x80, 0x4B, 0x17},
    {0x29, 0x8D, 0xD1, 0x49, 0xA9, 0x73, 0x1F, 0xEA, 0x99, 0xDE, 0x32, 0xF9, 0x4D, 0x0A, 0xE0, 0x19},
};

// Indexed by R12Table, so the row order must match that enum. The second column is where the
// table's header lies: the first five follow each other ten bytes apart from 0x2C and end at 0x5E,
// where $INSBASE starts, and the other five repeat the offsets of the kTableHeader rows in
// kR12HeaderVars, so both places must change together. The two sizes of LAYER, 41 and 37, differ
// by a two-byte RS and a two-byte check value. The number before the marker skips 4, so it can't
// be computed from the row's position.
const R12TableInfo kR12Tables[kR12TableCount] = {
    // R10's records have no RS after the name and no check value; its
    // block records end after the block's address.
    {"BLOCK", 0x2C, 45, 37, 1, R12Marker::kBlockTable},
    {"LAYER", 0x36, 41, 37, 2, R12Marker::kLayerTable},
    {"STYLE", 0x40, 198, 194, 3, R12Marker::kStyleTable},
    {"LTYPE", 0x4A, 191, 187, 5, R12Marker::kLtypeTable},
    {"VIEW", 0x54, 153, 149, 6, R12Marker::kViewTable},
    {"UCS", 0x3EF, 109, 105, 7, R12Marker::kUcsTable},
    {"VPORT", 0x500, 253, 249, 8, R12Marker::kVportTable},
    {"APPID", 0x512, 37, 0, 9, R12Marker::kAppidTable},
    {"DIMSTYLE", 0x522, 324, 0, 10, R12Marker::kDimstyleTable},
    {"VX", 0x69F, 43, 0, 11, R12Marker::kVxTable},
};

// The places of AutoCAD's R11/R12 header, checked against a file of it
// and its DXF twin (its current layer, style and line type by index, its
// dates, handle seed, code page and the five table headers where R10 and
// R11 files have them).
const R12HeaderVar kR12HeaderVars[] = {
    {"$INSBASE", 0x5E, R12VarKind::kPoint3, 10, {0, 0, 0}, 0, ""},
    {"$PLINEGEN", 0x76, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$EXTMIN", 0x78, R12VarKind::kPoint3, 10, {0, 0, 0}, 0, ""},
    {"$EXTMAX", 0x90, R12VarKind::kPoint3, 10, {0, 0, 0}, 0, ""},
    {"$LIMMIN", 0xA8, R12VarKind::kPoint2, 10, {0, 0, 0}, 0, ""},
    {"$LIMMAX", 0xB8, R12VarKind::kPoint2, 10, {0, 0, 0}, 0, ""},
    {"$VIEWCTR", 0xC8, R12VarKind::kPoint2, 10, {0, 0, 0}, 0, ""},
    {"$VIEWSIZE", 0xE0, R12VarKind::kReal, 40, {1, 0, 0}, 0, ""},
    {"$SNAPMODE", 0xE8, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$SNAPUNIT", 0xEA, R12VarKind::kPoint2, 10, {1, 1, 0}, 0, ""},
    {"$SNAPBASE", 0xFA, R12VarKind::kPoint2, 10, {0, 0, 0}, 0, ""},
    {"$SNAPANG", 0x10A, R12VarKind::kAngle, 50, {0, 0, 0}, 0, ""},
    {"$SNAPSTYLE", 0x112, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$SNAPISOPAIR", 0x114, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$GRIDMODE", 0x116, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$GRIDUNIT", 0x118, R12VarKind::kPoint2, 10, {0, 0, 0}, 0, ""},
    {"$ORTHOMODE", 0x128, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$REGENMODE", 0x12A, R12VarKind::kShort, 70, {1, 0, 0}, 0, ""},
    {"$FILLMODE", 0x12C, R12VarKind::kShort, 70, {1, 0, 0}, 0, ""},
    {"$QTEXTMODE", 0x12E, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$DRAGMODE", 0x130, R12VarKind::kShort, 70, {2, 0, 0}, 0, ""},
    {"$LTSCALE", 0x132, R12VarKind::kReal, 40, {1, 0, 0}, 0, ""},
    {"$TEXTSIZE", 0x13A, R12VarKind::kReal, 40, {0.2, 0, 0}, 0, ""},
    {"$TRACEWID", 0x142, R12VarKind::kReal, 40, {0.05, 0, 0}, 0, ""},
    {"$CLAYER", 0x14A, R12VarKind::kLayer, 8, {0, 0, 0}, 0, ""},
    {nullptr, 0x14C, R12VarKind::kLong, 0, {15, 0, 0}, 0, ""},
    {nullptr, 0x150, R12VarKind::kLong, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x154, R12VarKind::kShort, 0, {0, 0, 0}, 0, ""},
    {"$PSLTSCALE", 0x156, R12VarKind::kShort, 70, {1, 0, 0}, 0, ""},
    {"$TREEDEPTH", 0x158, R12VarKind::kShort, 70, {3020, 0, 0}, 0, ""},
    {nullptr, 0x15A, R12VarKind::kShort, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x15C, R12VarKind::kReal, 0, {1.380723, 0, 0}, 0, ""},
    {"$LUNITS", 0x164, R12VarKind::kShort, 70, {2, 0, 0}, 0, ""},
    {"$LUPREC", 0x166, R12VarKind::kShort, 70, {4, 0, 0}, 0, ""},
    {"$AXISMODE", 0x168, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$AXISUNIT", 0x16A, R12VarKind::kPoint2, 10, {0, 0, 0}, 0, ""},
    {"$SKETCHINC", 0x17A, R12VarKind::kReal, 40, {0.1, 0, 0}, 0, ""},
    {"$FILLETRAD", 0x182, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$AUNITS", 0x18A, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$AUPREC", 0x18C, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$TEXTSTYLE", 0x18E, R12VarKind::kStyle, 7, {0, 0, 0}, 0, ""},
    {"$OSMODE", 0x190, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$ATTMODE", 0x192, R12VarKind::kShort, 70, {1, 0, 0}, 0, ""},
    {"$MENU", 0x194, R12VarKind::kText, 1, {0, 0, 0}, 15, "acad"},
    {"$DIMSCALE", 0x1A3, R12VarKind::kReal, 40, {1, 0, 0}, 0, ""},
    {"$DIMASZ", 0x1AB, R12VarKind::kReal, 40, {0.18, 0, 0}, 0, ""},
    {"$DIMEXO", 0x1B3, R12VarKind::kReal, 40, {0.0625, 0, 0}, 0, ""},
    {"$DIMDLI", 0x1BB, R12VarKind::kReal, 40, {0.38, 0, 0}, 0, ""},
    {"$DIMEXE", 0x1C3, R12VarKind::kReal, 40, {0.18, 0, 0}, 0, ""},
    {"$DIMTP", 0x1CB, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$DIMTM", 0x1D3, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$DIMTXT", 0x1DB, R12VarKind::kReal, 40, {0.18, 0, 0}, 0, ""},
    {"$DIMCEN", 0x1E3, R12VarKind::kReal, 40, {0.09, 0, 0}, 0, ""},
    {"$DIMTSZ", 0x1EB, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$DIMTOL", 0x1F3, R12VarKind::kByte, 70, {0, 0, 0}, 0, ""},
    {"$DIMLIM", 0x1F4, R12VarKind::kByte, 70, {0, 0, 0}, 0, ""},
    {"$DIMTIH", 0x1F5, R12VarKind::kByte, 70, {1, 0, 0}, 0, ""},
    {"$DIMTOH", 0x1F6, R12VarKind::kByte, 70, {1, 0, 0}, 0, ""},
    {"$DIMSE1", 0x1F7, R12VarKind::kByte, 70, {0, 0, 0}, 0, ""},
    {"$DIMSE2", 0x1F8, R12VarKind::kByte, 70, {0, 0, 0}, 0, ""},
    {"$DIMTAD", 0x1F9, R12VarKind::kByte, 70, {0, 0, 0}, 0, ""},
    {"$LIMCHECK", 0x1FA, R12VarKind::kByte, 70, {0, 0, 0}, 0, ""},
    {nullptr, 0x1FB, R12VarKind::kText, 0, {0, 0, 0}, 46, ""},
    {"$ELEVATION", 0x229, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$THICKNESS", 0x231, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$VIEWDIR", 0x239, R12VarKind::kPoint3, 10, {0, 0, 1}, 0, ""},
    {nullptr, 0x251, R12VarKind::kPoint3, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x269, R12VarKind::kPoint3, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x281, R12VarKind::kPoint3, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x299, R12VarKind::kPoint3, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x2B1, R12VarKind::kPoint3, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x2C9, R12VarKind::kPoint3, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x2E1, R12VarKind::kShort, 0, {0, 0, 0}, 0, ""},
    {"$BLIPMODE", 0x2E3, R12VarKind::kShort, 70, {1, 0, 0}, 0, ""},
    {"$DIMZIN", 0x2E5, R12VarKind::kByte, 70, {0, 0, 0}, 0, ""},
    {"$DIMRND", 0x2E6, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$DIMDLE", 0x2EE, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$DIMBLK", 0x2F6, R12VarKind::kText, 1, {0, 0, 0}, 33, ""},
    {nullptr, 0x317, R12VarKind::kShort, 0, {100, 0, 0}, 0, ""},
    {"$COORDS", 0x319, R12VarKind::kShort, 70, {1, 0, 0}, 0, ""},
    {"$CECOLOR", 0x31B, R12VarKind::kShort, 62, {256, 0, 0}, 0, ""},
    {"$CELTYPE", 0x31D, R12VarKind::kLinetype, 6, {32767, 0, 0}, 0, ""},
    {"$TDCREATE", 0x31F, R12VarKind::kDate, 40, {0, 0, 0}, 0, ""},
    {"$TDUPDATE", 0x327, R12VarKind::kDate, 40, {0, 0, 0}, 0, ""},
    {"$TDINDWG", 0x32F, R12VarKind::kDate, 40, {0, 0, 0}, 0, ""},
    {"$TDUSRTIMER", 0x337, R12VarKind::kDate, 40, {0, 0, 0}, 0, ""},
    {"$USRTIMER", 0x33F, R12VarKind::kShort, 70, {1, 0, 0}, 0, ""},
    {"$FASTZOOM", 0x341, R12VarKind::kShort, 70, {1, 0, 0}, 0, ""},
    {"$SKPOLY", 0x343, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {nullptr, 0x345, R12VarKind::kShort, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x347, R12VarKind::kShort, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x349, R12VarKind::kShort, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x34B, R12VarKind::kShort, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x34D, R12VarKind::kShort, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x34F, R12VarKind::kShort, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x351, R12VarKind::kShort, 0, {0, 0, 0}, 0, ""},
    {"$ANGBASE", 0x353, R12VarKind::kAngle, 50, {0, 0, 0}, 0, ""},
    {"$ANGDIR", 0x35B, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$PDMODE", 0x35D, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$PDSIZE", 0x35F, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$PLINEWID", 0x367, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$USERI1", 0x36F, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$USERI2", 0x371, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$USERI3", 0x373, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$USERI4", 0x375, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$USERI5", 0x377, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$USERR1", 0x379, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$USERR2", 0x381, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$USERR3", 0x389, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$USERR4", 0x391, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$USERR5", 0x399, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$DIMALT", 0x3A1, R12VarKind::kByte, 70, {0, 0, 0}, 0, ""},
    {"$DIMALTD", 0x3A2, R12VarKind::kByte, 70, {2, 0, 0}, 0, ""},
    {"$DIMASO", 0x3A3, R12VarKind::kByte, 70, {1, 0, 0}, 0, ""},
    {"$DIMSHO", 0x3A4, R12VarKind::kByte, 70, {1, 0, 0}, 0, ""},
    {"$DIMPOST", 0x3A5, R12VarKind::kText, 1, {0, 0, 0}, 16, ""},
    {"$DIMAPOST", 0x3B5, R12VarKind::kText, 1, {0, 0, 0}, 16, ""},
    {"$DIMALTF", 0x3C5, R12VarKind::kReal, 40, {25.4, 0, 0}, 0, ""},
    {"$DIMLFAC", 0x3CD, R12VarKind::kReal, 40, {1, 0, 0}, 0, ""},
    {"$SPLINESEGS", 0x3D5, R12VarKind::kShort, 70, {8, 0, 0}, 0, ""},
    {"$SPLFRAME", 0x3D7, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$ATTREQ", 0x3D9, R12VarKind::kShort, 70, {1, 0, 0}, 0, ""},
    {"$ATTDIA", 0x3DB, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$CHAMFERA", 0x3DD, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$CHAMFERB", 0x3E5, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$MIRRTEXT", 0x3ED, R12VarKind::kShort, 70, {1, 0, 0}, 0, ""},
    {nullptr, 0x3EF, R12VarKind::kTableHeader, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x3F9, R12VarKind::kCodePage, 0, {0, 0, 0}, 0, ""},
    {"$UCSORG", 0x3FB, R12VarKind::kPoint3, 10, {0, 0, 0}, 0, ""},
    {"$UCSXDIR", 0x413, R12VarKind::kPoint3, 10, {1, 0, 0}, 0, ""},
    {"$UCSYDIR", 0x42B, R12VarKind::kPoint3, 10, {0, 1, 0}, 0, ""},
    {nullptr, 0x443, R12VarKind::kPoint3, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x45B, R12VarKind::kReal, 0, {50, 0, 0}, 0, ""},
    {nullptr, 0x463, R12VarKind::kReal, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x46B, R12VarKind::kReal, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x473, R12VarKind::kReal, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x47B, R12VarKind::kShort, 0, {0, 0, 0}, 0, ""},
    {"$DIMTOFL", 0x47D, R12VarKind::kByte, 70, {0, 0, 0}, 0, ""},
    {"$DIMBLK1", 0x47E, R12VarKind::kText, 1, {0, 0, 0}, 33, ""},
    {"$DIMBLK2", 0x49F, R12VarKind::kText, 1, {0, 0, 0}, 33, ""},
    {"$DIMSAH", 0x4C0, R12VarKind::kByte, 70, {0, 0, 0}, 0, ""},
    {"$DIMTIX", 0x4C1, R12VarKind::kByte, 70, {0, 0, 0}, 0, ""},
    {"$DIMSOXD", 0x4C2, R12VarKind::kByte, 70, {0, 0, 0}, 0, ""},
    {"$DIMTVP", 0x4C3, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {nullptr, 0x4CB, R12VarKind::kText, 0, {0, 0, 0}, 33, ""},
    {"$HANDLING", 0x4EC, R12VarKind::kShort, 70, {1, 0, 0}, 0, ""},
    {"$HANDSEED", 0x4EE, R12VarKind::kHandSeed, 5, {0, 0, 0}, 0, ""},
    {"$SURFU", 0x4F6, R12VarKind::kShort, 70, {6, 0, 0}, 0, ""},
    {"$SURFV", 0x4F8, R12VarKind::kShort, 70, {6, 0, 0}, 0, ""},
    {"$SURFTYPE", 0x4FA, R12VarKind::kShort, 70, {6, 0, 0}, 0, ""},
    {"$SURFTAB1", 0x4FC, R12VarKind::kShort, 70, {6, 0, 0}, 0, ""},
    {"$SURFTAB2", 0x4FE, R12VarKind::kShort, 70, {6, 0, 0}, 0, ""},
    {nullptr, 0x500, R12VarKind::kTableHeader, 0, {0, 0, 0}, 0, ""},
    {"$FLATLAND", 0x50A, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$SPLINETYPE", 0x50C, R12VarKind::kShort, 70, {6, 0, 0}, 0, ""},
    {"$UCSICON", 0x50E, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$UCSNAME", 0x510, R12VarKind::kUcs, 2, {-1, 0, 0}, 0, ""},
    {nullptr, 0x512, R12VarKind::kTableHeader, 0, {0, 0, 0}, 0, ""},
    {"$WORLDVIEW", 0x51C, R12VarKind::kShort, 70, {1, 0, 0}, 0, ""},
    {nullptr, 0x51E, R12VarKind::kShort, 0, {5, 0, 0}, 0, ""},
    {nullptr, 0x520, R12VarKind::kShort, 0, {1, 0, 0}, 0, ""},
    {nullptr, 0x522, R12VarKind::kTableHeader, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x52C, R12VarKind::kShort, 0, {-1, 0, 0}, 0, ""},
    {nullptr, 0x52E, R12VarKind::kShort, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x530, R12VarKind::kByte, 0, {0, 0, 0}, 0, ""},
    {"$DIMCLRD", 0x531, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$DIMCLRE", 0x533, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$DIMCLRT", 0x535, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {"$SHADEDGE", 0x537, R12VarKind::kShort, 70, {3, 0, 0}, 0, ""},
    {"$SHADEDIF", 0x539, R12VarKind::kShort, 70, {70, 0, 0}, 0, ""},
    {nullptr, 0x53B, R12VarKind::kShort, 0, {0, 0, 0}, 0, ""},
    {"$UNITMODE", 0x53D, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {nullptr, 0x53F, R12VarKind::kReal, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x547, R12VarKind::kReal, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x54F, R12VarKind::kReal, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x557, R12VarKind::kReal, 0, {0, 0, 0}, 0, ""},
    {nullptr, 0x55F, R12VarKind::kText, 0, {0, 0, 0}, 32, ""},
    {nullptr, 0x57F, R12VarKind::kText, 0, {0, 0, 0}, 32, ""},
    {nullptr, 0x59F, R12VarKind::kText, 0, {0, 0, 0}, 32, ""},
    {nullptr, 0x5BF, R12VarKind::kText, 0, {0, 0, 0}, 32, ""},
    {"$DIMTFAC", 0x5DF, R12VarKind::kReal, 40, {1, 0, 0}, 0, ""},
    {"$PUCSORG", 0x5E7, R12VarKind::kPoint3, 10, {0, 0, 0}, 0, ""},
    {"$PUCSXDIR", 0x5FF, R12VarKind::kPoint3, 10, {1, 0, 0}, 0, ""},
    {"$PUCSYDIR", 0x617, R12VarKind::kPoint3, 10, {0, 1, 0}, 0, ""},
    {"$PUCSNAME", 0x62F, R12VarKind::kUcs, 2, {-1, 0, 0}, 0, ""},
    {"$TILEMODE", 0x631, R12VarKind::kShort, 70, {1, 0, 0}, 0, ""},
    {"$PLIMCHECK", 0x633, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},
    {nullptr, 0x635, R12VarKind::kShort, 0, {0, 0, 0}, 0, ""},
    {"$PEXTMIN", 0x637, R12VarKind::kPoint3, 10, {0, 0, 0}, 0, ""},
    {"$PEXTMAX", 0x64F, R12VarKind::kPoint3, 10, {0, 0, 0}, 0, ""},
    {"$PLIMMIN", 0x667, R12VarKind::kPoint2, 10, {0, 0, 0}, 0, ""},
    {"$PLIMMAX", 0x677, R12VarKind::kPoint2, 10, {12, 9, 0}, 0, ""},
    {"$PINSBASE", 0x687, R12VarKind::kPoint3, 10, {0, 0, 0}, 0, ""},
    {nullptr, 0x69F, R12VarKind::kTableHeader, 0, {0, 0, 0}, 0, ""},
    {"$MAXACTVP", 0x6A9, R12VarKind::kShort, 70, {16, 0, 0}, 0, ""},
    {"$DIMGAP", 0x6AB, R12VarKind::kReal, 40, {0.09, 0, 0}, 0, ""},
    {"$PELEVATION", 0x6B3, R12VarKind::kReal, 40, {0, 0, 0}, 0, ""},
    {"$VISRETAIN", 0x6BB, R12VarKind::kShort, 70, {0, 0, 0}, 0, ""},

};

// Each row gives a DXF group code, a storage letter, a size in bytes and a default. There are no
// offsets, so a field's place follows from the sizes before it, and dropping or reordering a row
// shifts all later ones. The sizes add up to 287, and with the 37 bytes an APPID record takes
// without any fields of its own they make the 324 of the DIMSTYLE row in kR12Tables. The row with
// code -1 has no DXF group but keeps its byte: without it, 146 would be looked for at 270 instead
// of 271.
const R12DimstyleField kR12DimstyleFields[] = {
    {40, 'd', 8, 1},  {41, 'd', 8, 0.18},  {42, 'd', 8, 0.0625},  {43, 'd', 8, 0.38},  {44, 'd', 8, 0.18},  {45, 'd', 8, 0},  {46, 'd', 8, 0},
    {47, 'd', 8, 0},  {48, 'd', 8, 0},  {140, 'd', 8, 0.18}, {141, 'd', 8, 0.09}, {142, 'd', 8, 0}, {143, 'd', 8, 25.4}, {144, 'd', 8, 1},
    {145, 'd', 8, 0}, {71, 'c', 1, 0},  {72, 'c', 1, 0},  {73, 'c', 1, 1},  {74, 'c', 1, 1},  {75, 'c', 1, 0},  {76, 'c', 1, 0},
    {77, 'c', 1, 0},  {78, 'c', 1, 0},  {170, 'c', 1, 0}, {171, 'c', 1, 2}, {172, 'c', 1, 0}, {173, 'c', 1, 0}, {174, 'c', 1, 0},
    {175, 'c', 1, 0}, {3, 't', 16, 0},  {4, 't', 16, 0},  {5, 't', 16, 0},  {6, 't', 16, 0},  {7, 't', 66, 0},  {176, 's', 2, 0},
    {177, 's', 2, 0}, {178, 's', 2, 0}, {-1, 'c', 1, 0},  {146, 'd', 8, 1}, {147, 'd', 8, 0.09},
};

using R12K = R12FieldKind;

// Field rows hold a DXF group code, a storage kind and the bit of the entity's options that says
// whether the value is present; -1 marks a value that is stored without a bit. With options 0 a
// line has just its two points, and with options 1 the vector of group 210 follows them. This list
// serves both kLine and kLine3d.
const R12Field kR12LineFields[] = {{10, R12K::kFlatPoint, -1}, {11, R12K::kFlatPoint, -1}, {210, R12K::kPoint3, 0}};
// The optional 210 is DXF's extrusion direction, which DXF takes as 0,0,1 when it is left out.
const R12Field kR12PointFields[] = {{10, R12K::kFlatPoint, -1}, {210, R12K::kPoint3, 0}};
// The centre is a kElevPoint, which takes two doubles in the record, unlike the three of a
// kPoint3.
const R12Field kR12CircleFields[] = {{10, R12K::kElevPoint, -1}, {40, R12K::kReal, -1}, {210, R12K::kPoint3, 0}};
// Both angles are mandatory here, while the rotation angle of shapes, texts and inserts depends on
// an option bit. The same group 50 therefore can't be given one presence rule for all entities.
const R12Field kR12ArcFields[] = {{10, R12K::kElevPoint, -1}, {40, R12K::kReal, -1}, {50, R12K::kAngle, -1},
                                  {51, R12K::kAngle, -1},     {210, R12K::kPoint3, 0}};
// Group 2 is a name in DXF but a shape number in the record, and group 7 is a reference to a
// style, so both need translating between the two formats.
const R12Field kR12ShapeFields[] = {{10, R12K::kElevPoint, -1}, {40, R12K::kReal, -1}, {2, R12K::kShapeNo, -1},
                                    {50, R12K::kAngle, 0},      {7, R12K::kStyleRef, 1}};
// The three mandatory values come first, then the optional ones by rising bit. Options 0x0A, for
// example, sets bits 1 and 3, so the record goes on with 41 and then 7, and nothing is stored for
// 50 or 51.
const R12Field kR12TextFields[] = {
    {10, R12K::kElevPoint, -1}, {40, R12K::kReal, -1}, {1, R12K::kText, -1},   {50, R12K::kAngle, 0},
    {41, R12K::kReal, 1},       {51, R12K::kAngle, 2}, {7, R12K::kStyleRef, 3}, {71, R12K::kByte, 4},
    {72, R12K::kByte, 5},      {11, R12K::kElevPoint, 6}, {210, R12K::kPoint3, 7}, {73, R12K::kByte, 8},
};
// Attribute definitions and attributes share the optional tail.
#define QV_R12_ATTRIBUTE_TAIL                                                                        \
    {73, R12K::kByte, 0}, {50, R12K::kAngle, 1}, {41, R12K::kReal, 2}, {51, R12K::kAngle, 3}, {7, R12K::kStyleRef, 4}, \
        {71, R12K::kByte, 5}, {72, R12K::kByte, 6}, {11, R12K::kElevPoint, 7}, {210, R12K::kPoint3, 8}, {74, R12K::kByte, 9}
// The tail can't be shared with TEXT, because the bits differ: an attribute has 73 at bit 0, which
// pushes 50 to bit 1 and each following field up by one, where TEXT starts with 50 at bit 0. The
// meaning differs too, since DXF keeps the vertical alignment of a text in 73 but that of an
// attribute in 74.
const R12Field kR12AttdefFields[] = {
    {10, R12K::kElevPoint, -1}, {40, R12K::kReal, -1}, {1, R12K::kText, -1}, {3, R12K::kText, -1}, {2, R12K::kText, -1},
    {70, R12K::kByte, -1},      QV_R12_ATTRIBUTE_TAIL,
};
// Same as the definition except for group 3, the prompt, which an attribute doesn't carry. As the
// texts are stored one after the other, using the wrong one of these two lists would misread
// everything from the second text on.
const R12Field kR12AttribFields[] = {
    {10, R12K::kElevPoint, -1}, {40, R12K::kReal, -1}, {1, R12K::kText, -1}, {2, R12K::kText, -1}, {70, R12K::kByte, -1},
    QV_R12_ATTRIBUTE_TAIL,
};
#undef QV_R12_ATTRIBUTE_TAIL
// Used for both TRACE and SOLID, so a change here affects the two. All four corners are mandatory.
const R12Field kR12QuadFields[] = {{10, R12K::kElevPoint, -1}, {11, R12K::kElevPoint, -1}, {12, R12K::kElevPoint, -1},
                                   {13, R12K::kElevPoint, -1}, {210, R12K::kPoint3, 0}};
// Bit 1 has no row, so group 3 belongs to bit 2 although it is the second optional field. Bits
// have to be read from the rows and not counted from their position.
const R12Field kR12BlockFields[] = {{10, R12K::kElevPoint, -1}, {1, R12K::kText, 0}, {3, R12K::kText, 2}};
// The order is that of the bits and not of the group codes: 43, the Z scale, comes after the
// rotation 50. Options 0x0B sets bits 0, 1 and 3, so 41, 42 and 43 are stored and 50 is absent;
// sorting the rows by code would break this.
const R12Field kR12InsertFields[] = {
    {2, R12K::kBlockRef, -1}, {10, R12K::kElevPoint, -1}, {41, R12K::kReal, 0}, {42, R12K::kReal, 1},
    {50, R12K::kAngle, 2},    {43, R12K::kReal, 3},       {70, R12K::kShort, 4}, {71, R12K::kShort, 5},
    {44, R12K::kReal, 6},     {45, R12K::kReal, 7},       {210, R12K::kPoint3, 8},
};
// The one value is an address in the file and not a DXF value, hence the group code -1.
const R12Field kR12SeqEndFields[] = {{-1, R12K::kAddress, -1}};
// Every field is optional, so with options 0 none of them is stored. Options 0x31 sets bits 0, 4
// and 5 and gives the flags byte of 70 followed by the shorts 71 and 72.
const R12Field kR12PolylineFields[] = {
    {70, R12K::kByte, 0},  {40, R12K::kReal, 1},  {41, R12K::kReal, 2},  {210, R12K::kPoint3, 3}, {71, R12K::kShort, 4},
    {72, R12K::kShort, 5}, {73, R12K::kShort, 6}, {74, R12K::kShort, 7}, {75, R12K::kShort, 8},
};
// Only the position is mandatory. The four shorts 71 to 74 have a bit each, so a vertex can store
// some of them and skip others: 0x1E0 stands for all four, 0x60 for 71 and 72 alone.
const R12Field kR12VertexFields[] = {{10, R12K::kElevPoint, -1}, {40, R12K::kReal, 0}, {41, R12K::kReal, 1},
                                     {42, R12K::kReal, 2},       {70, R12K::kByte, 3}, {50, R12K::kAngle, 4},
                                     {71, R12K::kShort, 5},      {72, R12K::kShort, 6}, {73, R12K::kShort, 7},
                                     {74, R12K::kShort, 8}};
// Group 70 is a short here but a single byte in vertices, polylines and attributes, so the kind
// must be taken from the entity's own list and not from the group code.
const R12Field kR12FaceFields[] = {{10, R12K::kFlatPoint, -1}, {11, R12K::kFlatPoint, -1}, {12, R12K::kFlatPoint, -1},
                                   {13, R12K::kFlatPoint, -1}, {70, R12K::kShort, 0}};
// One form for every kind of dimension, the optional fields in the order
// of their bits.  The points of the dimension's plane (text middle, clone
// insertion point, arc point of an angular dimension) are two doubles, the
// definition points three (an AutoCAD R11 file's aligned dimension:
// options 0x1E, 11 as 16 bytes, then 70, 1, 13 and 14).
const R12Field kR12DimensionFields[] = {
    {2, R12K::kBlockRef, -1}, {10, R12K::kPoint3, -1}, {11, R12K::kElevPoint, -1}, {12, R12K::kElevPoint, 0},
    {70, R12K::kByte, 1},     {1, R12K::kText, 2},     {13, R12K::kPoint3, 3},     {14, R12K::kPoint3, 4},
    {15, R12K::kPoint3, 5},   {16, R12K::kElevPoint, 6}, {40, R12K::kReal, 7},     {50, R12K::kAngle, 8},
    {52, R12K::kAngle, 9},    {53, R12K::kAngle, 10},  {210, R12K::kPoint3, 14},   {3, R12K::kDimstyleRef, 15},
};
// All four values are mandatory, and the point is stored with three doubles.
const R12Field kR12ViewportFields[] = {{10, R12K::kPoint3, -1}, {40, R12K::kReal, -1}, {41, R12K::kReal, -1},
                                       {69, R12K::kShort, -1}};
// C++ has no arrays of length zero, so this list has one row that is there only to give ENDBLK a
// valid pointer. The table below pairs it with a count of 0, which keeps the row from being read
// as a field.
const R12Field kR12NoFields[] = {{0, R12K::kByte, -2}};

// The count comes from sizeof, which works only while the argument is the array itself; a pointer
// to a list would give a wrong count without an error.
#define QV_R12_ENTITY(type, name, flat, fields) \
    {R12EntityType::type, name, flat, fields, sizeof(fields) / sizeof(fields[0])}
// Searched from the top by type or by name, so the rows needn't follow the enum, but the order of
// two rows matters: kLine and kLine3d share the name LINE, and the first one wins a search by
// name. The flag is true for just those entities whose points are of kind kFlatPoint. ENDBLK is
// written out because the macro would count the one row of kR12NoFields.
const R12EntityInfo kR12Entities[] = {
    QV_R12_ENTITY(kLine, "LINE", true, kR12LineFields),
    QV_R12_ENTITY(kPoint, "POINT", true, kR12PointFields),
    QV_R12_ENTITY(kCircle, "CIRCLE", false, kR12CircleFields),
    QV_R12_ENTITY(kShape, "SHAPE", false, kR12ShapeFields),
    QV_R12_ENTITY(kText, "TEXT", false, kR12TextFields),
    QV_R12_ENTITY(kArc, "ARC", false, kR12ArcFields),
    QV_R12_ENTITY(kTrace, "TRACE", false, kR12QuadFields),
    QV_R12_ENTITY(kSolid, "SOLID", false, kR12QuadFields),
    QV_R12_ENTITY(kBlock, "BLOCK", false, kR12BlockFields),
    {R12EntityType::kEndBlock, "ENDBLK", false, kR12NoFields, 0},
    QV_R12_ENTITY(kInsert, "INSERT", false, kR12InsertFields),
    QV_R12_ENTITY(kAttdef, "ATTDEF", false, kR12AttdefFields),
    QV_R12_ENTITY(kAttrib, "ATTRIB", false, kR12AttribFields),
    QV_R12_ENTITY(kSeqEnd, "SEQEND", false, kR12SeqEndFields),
    QV_R12_ENTITY(kPolyline, "POLYLINE", false, kR12PolylineFields),
    QV_R12_ENTITY(kVertex, "VERTEX", false, kR12VertexFields),
    QV_R12_ENTITY(kLine3d, "LINE", true, kR12LineFields),
    QV_R12_ENTITY(kFace3d, "3DFACE", true, kR12FaceFields),
    QV_R12_ENTITY(kDimension, "DIMENSION", false, kR12DimensionFields),
    QV_R12_ENTITY(kViewport, "VIEWPORT", false, kR12ViewportFields),
};
#undef QV_R12_ENTITY

}  // namespace

// Hands out the header table with its length through count, which must not be null. Rows whose
// name is null have no DXF variable, but they carry an offset and a default all the same, so code
// that compares names has to test for null first.
const R12HeaderVar* r12HeaderVars(size_t* count)
{
    *count = sizeof(kR12HeaderVars) / sizeof(kR12HeaderVars[0]);
    // The array has static lifetime, so the caller can keep the pointer and must not free it.
    return kR12HeaderVars;
}

// The rows describe only the part of a DIMSTYLE record that is its own, not the 37 bytes common to
// table records. As above, count must point to a valid size_t.
const R12DimstyleField* r12DimstyleFields(size_t* count)
{
    *count = sizeof(kR12DimstyleFields) / sizeof(kR12DimstyleFields[0]);
    return kR12DimstyleFields;
}

// Returns the bytes a variable takes in the header. Together with its offset this gives where it
// ends: $MENU at 0x194 with 15 bytes reaches 0x1A3, where $DIMSCALE starts, and the last row,
// $VISRETAIN, ends at 0x6BD. Adding up sizes can't replace the offsets, though: $VIEWCTR ends at
// 0xD8 while $VIEWSIZE starts at 0xE0, which leaves eight bytes that no row describes.
size_t r12HeaderVarSize(const R12HeaderVar& v)
{
    switch (v.kind) {
    case R12VarKind::kByte: return 1;
    case R12VarKind::kLong: return 4;
    case R12VarKind::kReal:
    case R12VarKind::kAngle:
    case R12VarKind::kDate:
    // The handle seed is eight bytes as well: it starts at 0x4EE and $SURFU follows at 0x4F6.
    case R12VarKind::kHandSeed: return 8;
    case R12VarKind::kPoint2: return 16;
    case R12VarKind::kPoint3: return 24;
    // Text is the one kind whose length varies from row to row, so textSize must be set there; the
    // rows of other kinds leave it 0.
    case R12VarKind::kText: return v.textSize;
    // The five such rows are ten bytes long, as 0x3EF and the next row at 0x3F9 show.
    case R12VarKind::kTableHeader: return kR12TableHeaderSize;
    // Takes in shorts, the code page and the references to a layer, style, line type or UCS, which
    // are stored as two-byte indexes. A new kind without its own case also ends up here as two
    // bytes, with no warning from this switch.
    default: return 2;
    }
}

// The value isn't checked against the table, so only valid enumerators may be passed. The result
// points at exactly 16 bytes and must be used with that length, as there is no zero at the end and
// one may occur inside.
const uint8_t* r12Marker(R12Marker m) { return kR12Markers[static_cast<int>(m)]; }

// Appends 16 bytes, either as stored or, for the closing marker, with every bit inverted.
void r12AppendMarker(std::string& out, R12Marker m, bool closing)
{
    const uint8_t* p = r12Marker(m);
    // The ~ operator works on an int, so the result has to be cut back to eight bits: 0x01 becomes
    // 0xFFFFFFFE as a 32-bit value and is written as 0xFE.
    for (int i = 0; i < 16; ++i) out.push_back(static_cast<char>(closing ? static_cast<uint8_t>(~p[i]) : p[i]));
}

// Also indexes without a range check, so a table number read from a file must be tested before it
// is cast to R12Table.
const R12TableInfo& r12TableInfo(R12Table t) { return kR12Tables[static_cast<int>(t)]; }

// Takes the raw type byte of a record, which can hold a value that no row has; the result is then
// null, and the caller must test for it before using the fields.
const R12EntityInfo* r12EntityInfo(uint8_t type)
{
    for (const R12EntityInfo& e : kR12Entities)
        if (static_cast<uint8_t>(e.type) == type) return &e;
    return nullptr;
}

// The comparison is exact, so the name must be in capitals as in DXF. A search for LINE never
// gives the kLine3d row, which only the search by type can reach. An unknown or empty name gives
// null.
const R12EntityInfo* r12EntityInfoByName(const std::string& dxf_name)
{
    for (const R12EntityInfo& e : kR12Entities)
        if (dxf_name == e.dxfName) return &e;  // LINE before 3DLINE
    return nullptr;
}

// Needs eight readable bytes at p but no alignment. That matters because many doubles lie at odd
// offsets, such as $DIMSCALE at 0x1A3, where reading through a cast pointer would be undefined
// behaviour.
double r12GetDouble(const uint8_t* p)
{
    double v;
    std::memcpy(&v, p, 8);  // little-endian hosts only, as the rest of the kit
    return v;
}

// Puts the low byte first by shifting, so the result doesn't depend on the host: 32767, the
// default of $CELTYPE, is 0x7FFF and goes out as FF 7F. A negative value must come in as its
// 16-bit pattern, -1 as 0xFFFF.
void r12Put16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void r12Put32(std::string& out, uint32_t v)
{
    // Goes from the lowest byte to the highest, so 0x01020304 is appended as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Copies the double in the host's own byte order, unlike the integer helpers, and so has the same
// limit to little-endian hosts as r12GetDouble.
void r12PutDouble(std::string& out, double v)
{
    char b[8];
    std::memcpy(b, &v, 8);
    // The length has to be given, because most doubles contain zero bytes: 1.0 is six zeros, then
    // F0 3F, and would count as an empty C string.
    out.append(b, 8);
}

// For values known only after later data has been written, such as sizes or addresses: append a
// placeholder first, then fill it in here. The string doesn't grow and the position isn't checked,
// so at + 2 must not exceed its size.
void r12Set16(std::string& out, size_t at, uint16_t v)
{
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>(v >> 8);
}

// The counterpart of r12Put32 with the same byte order; at + 4 must lie within the string.
void r12Set32(std::string& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Relies on std::string keeping its characters in one contiguous block. All eight bytes from at on
// must exist already, since memcpy would write past the end otherwise.
void r12SetDouble(std::string& out, size_t at, double v) { std::memcpy(&out[at], &v, 8); }

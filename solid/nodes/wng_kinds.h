// Node kinds of the winged-edge solids and of the planar figures: the
// 16-bit word every node stores (getFoundation) and the arrays and searches
// select by.
#pragma once

namespace WNGKind {

inline constexpr unsigned short kNone = 0;
inline constexpr unsigned short kVertex = 0x100;   // vertex, vertex root or vertex group
inline constexpr unsigned short kEdge = 0x200;     // one side of a segment
inline constexpr unsigned short kLoop = 0x400;     // closed ring of edges
inline constexpr unsigned short kFace = 0x800;     // planar face
inline constexpr unsigned short kBody = 0x1000;    // body
inline constexpr unsigned short kShiki = 0x2000;   // group of bodies (or of groups)

// Planar figures.
inline constexpr unsigned short kDrawingFamily = 0x880;  // family code, not a node kind
inline constexpr unsigned short kPoint = 0x881;          // one vertex of a figure
inline constexpr unsigned short kPointFigure = 0x882;    // separate points
inline constexpr unsigned short kPolyline = 0x883;       // open path
inline constexpr unsigned short kPolygon = 0x884;        // closed rim
inline constexpr unsigned short kAnnulus = 0x885;        // outer rim and holes
inline constexpr unsigned short kFigureGroup = 0x886;    // union of figures
inline constexpr unsigned short kCanvas = 0x887;         // figures attached to a face
inline constexpr unsigned short kInformation = 0x888;    // solid edge and faces of a point

}  // namespace WNGKind

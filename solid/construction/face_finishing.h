// Small steps the makers share: new vertices in a body's vertex list, faces
// over vertices, and the refresh every made face gets (loop normal, edge
// count and box; plane frame along the first edge; area; face box).
#pragma once

class CVector;
class CWNGBody;
class CWNGFace;
class CWNGLoop;
class CWNGVertex;

namespace construction {

// A new vertex at p (rounded to the vector tolerance), appended to the
// body's vertex list.
CWNGVertex* AddVertex(CWNGBody* body, const CVector& p);

// Appends to loop an edge per vertex, in order, except a vertex that is the
// very object the last added edge or the loop's first edge starts at.
void AddEdgesOver(CWNGLoop* loop, CWNGVertex* const* vertices, int count);

// Refreshes the face's first loop (normal from its vertices, edge count,
// box), sets the plane frame (origin at the first vertex, x along the first
// edge, z along the loop normal), the area (the first loop's, in that frame)
// and the face's box.  False when the loop spans no area.
bool FinishFace(CWNGFace* face);

// A new face of body (its factory slots) over the vertices, finished; the
// body's box is left to the caller.
CWNGFace* AddFaceOver(CWNGBody* body, CWNGVertex* const* vertices, int count);

}  // namespace construction

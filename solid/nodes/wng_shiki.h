// CWNGShiki: a group of bodies, or of further groups (kind 0x2000).  Its
// members are either all bodies or all groups.
#pragma once

#include "solid/geometry/coordinate_frame.h"
#include "solid/base/solid_export.h"
#include "solid/geometry/volume_box.h"
#include "solid/nodes/wng_foundation.h"

class CPlane;
class CWNGBody;
class CWNGDrawing;
class CWNGFace;
struct XY;

class SOLIDCORE_API CWNGShiki : public CWNGFoundation {
public:
    static unsigned short GetIdentifyCode();

    CWNGShiki();  // world frame
    explicit CWNGShiki(const CCoodinate& frame);
    // Copies box, direction and flag; members come with the tree part.
    CWNGShiki(const CWNGShiki& other);
    ~CWNGShiki() override;
    CWNGShiki* copy() const override;  // DupObject
    // Boolean dispatch (see CWNGBody).
    CWNGFoundation* BooleanOperation(Boolean kind, CWNGFoundation* other, int option) override;
    CWNGFoundation* BooleanReverse(Boolean kind, CWNGShiki* first, int option) override;
    CWNGFoundation* BooleanReverse(Boolean kind, CWNGBody* first, int option) override;

    // Factory slots.
    virtual CWNGShiki* NewObject(const CCoodinate& frame) const;
    virtual CWNGShiki* NewObject() const;
    virtual CWNGShiki* DupObject() const;
    // A new empty body appended as the last member of this group.
    virtual CWNGBody* AddObject(const CCoodinate& frame);
    virtual CWNGBody* AddObject();
    virtual CWNGDrawing* MakeDrawing(unsigned short kind) const;

    // Navigation: the first member when it is a body (a group), else null.
    CWNGBody* getChldBody() const;
    CWNGShiki* getChldShiki() const;
    CWNGShiki* getForeShiki() const;
    CWNGShiki* getBackShiki() const;
    CWNGShiki* getEldrShiki() const;
    CWNGShiki* getPrntShiki() const;

    const CVolume& GetVolume() const { return volume; }
    void SetVolume(const CVolume& v) { volume = v; }
    void UnionVolume(const CVolume& v) { volume.Union(v); }
    const CCoodinate& GetDirection() const { return direction; }
    void SetDirection(const CCoodinate& f) { direction = f; }

    void SetMinMaxBox(int deep);
    // Condenses the first body, then separates every member body into its
    // connected parts.
    void Condense();
    // Splits body (a member; null: the first member body) into its connected
    // parts, placed after it; a body without faces is deleted.
    void SeparateBody(CWNGBody* body = nullptr);

    // Booleans of two groups of closed bodies, member by member; a new
    // group owned by the caller, null for an unknown kind.
    CWNGShiki* MakeBoolean(Boolean kind, CWNGShiki* other, int condense);
    // Unites every pair of member bodies that merge into one body, until
    // no pair does.
    void MakeUnionTotal(int option);
    // Moves the bodies whose stored condition lacks the closed bit into a
    // new group; null when all are closed.
    CWNGShiki* SeparateOpenData();
    // Deletes the faces of every body below; the bodies stay.
    void DeleteAllFace();
    // UnitedFace on every body below.
    void UnitedFace();

    // Scaling of every body below (see CWNGBody), then the boxes.
    void Normalize(double scale, const CVector& centre);
    void Restorize(double scale, const CVector& centre);

    // Sections: a new group of section bodies, or the sections of the
    // topmost bodies stored on a new canvas of face.
    CWNGShiki* MakeCrossSectionFace(const CPlane& plane, int inclusion);
    void MakeCrossSectionDraw(CWNGFace* face, int inclusion);

    // Silhouettes of the member bodies united, seen along frame's z axis.
    CWNGDrawing* MakeSilhouette(const CCoodinate& frame, int near_cut);
    CWNGShiki* MakeSilhouetteFace(const CCoodinate& frame, int near_cut);

    // Makers (construction/): deletes the member bodies whose name contains
    // name, then adds a first member body of that name holding a mesh face.
    CWNGBody* makeMeshBody(const CString& name, const CCoodinate& frame, const XY& lower, const XY& upper);

    // Shaping (shaping/).
    // A new group holding, for each height along plane's z axis, a body of
    // the sections of this group's member bodies there.
    CWNGShiki* MakeCrossSection(int count, const double* heights, CPlane plane, int option);
    // Vertex normalization of every body below.
    void Normalization();
    // Fuses collinear edges and coplanar faces of every body below, deletes
    // bodies left without faces and the nested groups left empty.
    void CheckRedundantBody();
    // RoundBy of every body below.
    void RoundBy(double a, double b);
    // Covers every body below and extrudes the cover to frame.
    void ExtrudeFace(const CCoodinate& frame);

protected:
    CVolume volume;
    CCoodinate direction;
};

// CWNGShiki: a group of bodies, or of further groups (kind 0x2000).  Its
// members are either all bodies or all groups.
#pragma once

#include "solid/coordinate_frame.h"
#include "solid/solid_export.h"
#include "solid/volume_box.h"
#include "solid/wng_foundation.h"

class CWNGBody;
class CWNGDrawing;

class SOLIDCORE_API CWNGShiki : public CWNGFoundation {
public:
    static unsigned short GetIdentifyCode();

    CWNGShiki();  // world frame
    explicit CWNGShiki(const CCoodinate& frame);
    // Copies box, direction and flag; members come with the tree part.
    CWNGShiki(const CWNGShiki& other);
    ~CWNGShiki() override;
    CWNGShiki* copy() const override;  // DupObject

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

protected:
    CVolume volume;
    CCoodinate direction;
};

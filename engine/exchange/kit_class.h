// The kit's classes: each descriptor knows its name, its DXF name and its
// parent, so that "is this object of that class" and "the nearest ancestor
// with a protocol extension" are walks up a parent chain.  Protocol
// extensions attach one object per (class, protocol class) pair.
#pragma once

#include <map>
#include <string>

class OdRxClass;

// The root of the kit's objects.
class OdRxObject {
public:
    virtual ~OdRxObject() = default;
    static OdRxClass* desc();
    virtual OdRxClass* isA() const { return desc(); }
    bool isKindOf(const OdRxClass* cls) const;
};

class OdRxClass {
public:
    OdRxClass(std::string name, std::string dxf_name, OdRxClass* parent)
        : name_(std::move(name)), dxf_name_(std::move(dxf_name)), parent_(parent)
    {
    }
    const std::string& name() const { return name_; }
    const std::string& dxfName() const { return dxf_name_; }
    OdRxClass* myParent() const { return parent_; }
    bool isDerivedFrom(const OdRxClass* other) const;

    // The extension object of this class for the protocol class (the
    // previous one or null is returned, the kit keeps no references).
    OdRxObject* addX(const OdRxClass* protocol, OdRxObject* extension);
    OdRxObject* delX(const OdRxClass* protocol);
    // The extension of this class or of its nearest ancestor that has one.
    OdRxObject* getX(const OdRxClass* protocol) const;

private:
    std::string name_;
    std::string dxf_name_;
    OdRxClass* parent_;
    std::map<const OdRxClass*, OdRxObject*> extensions_;
};

// Classes made at run time (the encoders' protocol class): created and
// removed by name.  Creating a name that exists raises 312, removing one
// that does not 254.
OdRxClass* kitNewRxClass(const std::string& name, OdRxClass* parent);
void kitDeleteRxClass(const std::string& name);
// A class by name (the built-in ones included), or null.
OdRxClass* kitClassByName(const std::string& name);

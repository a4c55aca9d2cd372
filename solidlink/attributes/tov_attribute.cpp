// Attribute carriers; see tov_attribute.h.
#include "solidlink/attributes/tov_attribute.h"

namespace {

// Counted from the start of the record: one cell of 64 bytes plus 48 makes 112, so a record of
// this kind must span two cells.
constexpr int kCircleFill = 112;  // second cell, byte 48
constexpr int kPolyFill = 18;

enum class Bearing {
    None,        // no attributes for the interface
    Header,      // header fields only
    CircleFill,  // header fields and the fill of the second cell
    PolyFill,    // header fields and the fill of the head
    Hole3D,      // header fields of the second cell (reading), of the head (writing)
};

// Chooses the layout for both SetData and GetData. A type that is not listed carries nothing:
// reading it returns the carrier to the defaults, and writing leaves the record as it was.
Bearing BearingOf(std::uint8_t type) {
    switch (type) {
    case 3:
    case 7:
        return Bearing::CircleFill;
    case 10:
    case 12:
    case 18:
        return Bearing::PolyFill;
    case 22:
        return Bearing::Hole3D;
    case 1: case 2: case 4: case 5: case 6: case 8: case 19: case 20:
    case 23: case 24: case 25: case 26: case 27: case 32:
    case 48: case 49: case 50: case 51:
    case 65: case 66: case 67: case 68: case 69: case 70: case 71: case 72:
        return Bearing::Header;
    default:
        return Bearing::None;
    }
}

}  // namespace

// Shared by every carrier without data of its own. Such carriers point here, so they follow a
// change of the defaults at once.
TovAttr CTovAttribute::Default = {0, 1, 1, 1, 0, 0, 0};
CTovLayer CTovAttribute::DefaultLayer(1);

CTovLayer::~CTovLayer() = default;

// The pointers are set to the shared defaults before SetData runs, because MakeOwnData and
// EraseOwnData decide by them what to allocate or delete.
CTovAttribute::CTovAttribute(const Cgyz* record) : data(&Default), layer(&DefaultLayer) { SetData(record); }

CTovAttribute::CTovAttribute(const CTovAttribute& other) : data(&Default), layer(&DefaultLayer) { *this = other; }

CTovAttribute::~CTovAttribute() { EraseOwnData(); }

CTovAttribute& CTovAttribute::operator=(const CTovAttribute& other) {
    if (this == &other) return *this;
    // Copying a default carrier yields another default carrier, one that keeps following later
    // changes, not a snapshot of today's values.
    if (other.IsDefault()) {
        EraseOwnData();
        return *this;
    }
    MakeOwnData();
    *data = *other.data;
    layer->SetLayerWord(other.layer->GetLayerWord());
    return *this;
}

// Must run before any write through data or layer, which would otherwise change the shared
// defaults for everyone. The members change only once both allocations have succeeded, so an
// exception leaves the carrier in its default state.
void CTovAttribute::MakeOwnData() {
    if (!IsDefault()) return;
    TovAttr* own = new TovAttr(Default);
    try {
        layer = new CTovLayer(DefaultLayer);
    } catch (...) {
        delete own;
        throw;
    }
    data = own;
}

void CTovAttribute::EraseOwnData() {
    // The shared objects are static and must never reach delete.
    if (IsDefault()) return;
    delete data;
    delete layer;
    data = &Default;
    layer = &DefaultLayer;
}

// The argument's type selects the layer form: unsigned short sets the new one, unsigned char the
// old one. A plain int is ambiguous between the two and needs a cast.
void CTovAttribute::SetLayer(unsigned short value) {
    MakeOwnData();
    layer->SetNewLayer(value);
}

void CTovAttribute::SetLayer(unsigned char value) {
    MakeOwnData();
    layer->SetOldLayer(value);
}

// Like the other setters, this first gives the carrier its own copy of the current defaults; from
// then on changes to the defaults no longer reach it.
void CTovAttribute::SetGroup(unsigned short value) {
    MakeOwnData();
    data->group = value;
}

void CTovAttribute::SetColor(unsigned char value) {
    MakeOwnData();
    data->color = value;
}

void CTovAttribute::SetLineType(unsigned char value) {
    MakeOwnData();
    data->lineType = value;
}

void CTovAttribute::SetWidth(unsigned char value) {
    MakeOwnData();
    data->width = value;
}

void CTovAttribute::SetMaterial(unsigned char value) {
    MakeOwnData();
    data->material = value;
}

void CTovAttribute::SetFillIn(unsigned char value) {
    MakeOwnData();
    data->fillIn = value;
}

// The fill is passed separately because its place depends on the record type, while the header
// fields have the same offsets in every cell.
void CTovAttribute::TakeHeader(const Cgyz* cell, unsigned char fill) {
    MakeOwnData();
    layer->SetLayerWord(CellU16(cell, kCellLayerWord));
    data->group = CellU16(cell, kCellGroup);
    data->color = CellU8(cell, kCellColor);
    data->lineType = CellU8(cell, kCellLineType);
    data->width = CellU8(cell, kCellWidth);
    data->material = CellU8(cell, kCellMaterial);
    data->fillIn = fill;
}

void CTovAttribute::PutHeader(Cgyz* cell) const {
    SetCellU16(cell, kCellLayerWord, layer->GetLayerWord());
    SetCellU16(cell, kCellGroup, data->group);
    SetCellU8(cell, kCellColor, data->color);
    SetCellU8(cell, kCellLineType, data->lineType);
    SetCellU8(cell, kCellWidth, data->width);
    SetCellU8(cell, kCellMaterial, data->material);
}

void CTovAttribute::SetData(const Cgyz* record) {
    if (!record) {
        EraseOwnData();
        return;
    }
    switch (BearingOf(PrimType(record))) {
    case Bearing::CircleFill:
        TakeHeader(record, CellU8(record, kCircleFill));
        break;
    case Bearing::PolyFill:
        TakeHeader(record, CellU8(record, kPolyFill));
        break;
    case Bearing::Hole3D: {
        // The header of the first loop; a hole3d cut short by the end of
        // its run has only its own.
        const Cgyz* second = record + 1;
        // Looking at the next cell relies on the run being closed by an end cell. These records
        // have no fill to read, so the current default is used.
        TakeHeader(PrimType(second) == kPrimEnd ? record : second, Default.fillIn);
        break;
    }
    case Bearing::Header:
        TakeHeader(record, Default.fillIn);
        break;
    case Bearing::None:
        EraseOwnData();
        break;
    }
}

// The record's type must already be set, since it selects the layout. A default carrier writes the
// current defaults.
void CTovAttribute::GetData(Cgyz* record) const {
    if (!record) return;
    switch (BearingOf(PrimType(record))) {
    case Bearing::CircleFill:
        PutHeader(record);
        SetCellU8(record, kCircleFill, data->fillIn);
        break;
    case Bearing::PolyFill:
        PutHeader(record);
        SetCellU8(record, kPolyFill, data->fillIn);
        break;
    case Bearing::Hole3D:
    case Bearing::Header:
        // Neither kind has a place for the fill, so fillIn is not written.
        PutHeader(record);
        break;
    case Bearing::None:
        break;
    }
}

void CTovAttribute::SetDefaultLayer(unsigned short value) { DefaultLayer.SetNewLayer(value); }

void CTovAttribute::SetDefaultLayer(unsigned char value) { DefaultLayer.SetOldLayer(value); }

void CTovAttribute::SetDefaultData(const CTovAttribute& source) {
    // A default source already points at these very values, so there is nothing to copy.
    if (source.IsDefault()) return;
    // Values are copied, not pointers, so source keeps its own data. Carriers without their own
    // see the change immediately; the others are unaffected.
    Default = *source.data;
    DefaultLayer.SetLayerWord(source.layer->GetLayerWord());
}

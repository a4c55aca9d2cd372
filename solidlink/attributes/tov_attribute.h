// Attribute carriers: the drawing attributes (layer, group, colour, line
// type, width, material, fill) that every node the interface library builds
// from engine records keeps, so that the records written back after a
// boolean look like their sources.
//
// A CTovAttribute either shares the two statics Default and DefaultLayer or
// owns a record and a layer object of its own (copy on write: the first
// setter makes the copy).  The statics are also the current attributes of
// the interface: the engine sets them before it converts solids back, and
// nodes that share them read every change at once.
//
// Layer word: the numeric setters keep 12 bits (bits 12-15 cleared), and
// GetNewLayer reads 12 bits.  A carrier made from a record keeps the
// record's whole 16-bit word (layer number and layout number) and writes it
// back whole, so records of every layout come back on their own layout;
// copies keep the whole word as well.
//
// Records are engine cells (engine/records/record_cell.h) in a run that
// ends with an end cell: circles and ellipses keep the fill in their second
// cell and a hole3d its header there.
#pragma once

#include <cstdint>

#include "engine/records/record_cell.h"
#include "solidlink/base/solidlink_export.h"

// The plain attribute record, always copied whole.
struct TovAttr {
    std::uint16_t group;
    std::uint8_t color;     // as stored in a record (0 stands for 256)
    std::uint8_t lineType;
    std::uint8_t width;
    std::uint8_t material;
    std::uint8_t fillIn;    // the record's fill colour index
    std::uint8_t spare;
};
static_assert(sizeof(TovAttr) == 8, "the attribute record is 8 bytes");

class SOLIDLINK_API CTovLayer {
public:
    static constexpr unsigned short kNewMask = 0x0FFF;

    CTovLayer() : layer(0) {}
    explicit CTovLayer(unsigned short value) : layer(value & kNewMask) {}
    CTovLayer(const CTovLayer& other) : layer(other.layer) {}
    CTovLayer& operator=(const CTovLayer& other) {
        layer = other.layer;
        return *this;
    }
    virtual ~CTovLayer();

    // The 12-bit reading and the old 8-bit reading (the low byte).
    unsigned short GetNewLayer() const { return layer & kNewMask; }
    unsigned char GetOldLayer() const { return static_cast<unsigned char>(layer & 0xFF); }
    void SetNewLayer(unsigned short value) { layer = value & kNewMask; }
    void SetOldLayer(unsigned char value) { layer = value; }
    // The whole word, as a record holds it (layer number and layout number).
    unsigned short GetLayerWord() const { return layer; }
    void SetLayerWord(unsigned short word) { layer = word; }

    unsigned short layer;
};

class SOLIDLINK_API CTovAttribute {
public:
    // The current attributes of the interface.  Default starts as group 0,
    // colour 1, line type 1, width 1, material 0, fill 0; DefaultLayer as
    // layer 1.  Other modules may read and write their fields directly.
    static TovAttr Default;
    static CTovLayer DefaultLayer;

    // Shares the defaults, then takes the attributes of the record (null:
    // stays on the defaults).
    explicit CTovAttribute(const Cgyz* record = nullptr);
    CTovAttribute(const CTovAttribute& other);
    CTovAttribute& operator=(const CTovAttribute& other);
    virtual ~CTovAttribute();

    int IsDefault() const { return data == &Default ? 1 : 0; }
    const TovAttr& GetData() const { return *data; }
    const CTovLayer& GetLayer() const { return *layer; }
    unsigned short GetNewLayer() const { return layer->GetNewLayer(); }
    unsigned short GetOldLayer() const { return layer->GetOldLayer(); }
    unsigned short GetLayerWord() const { return layer->GetLayerWord(); }
    unsigned short GetGroup() const { return data->group; }
    unsigned char GetColor() const { return data->color; }
    unsigned char GetLineType() const { return data->lineType; }
    unsigned char GetWidth() const { return data->width; }
    unsigned char GetMaterial() const { return data->material; }
    unsigned char GetFillIn() const { return data->fillIn; }

    // Each setter first makes the data the carrier's own.
    void SetLayer(unsigned short value);  // the new reading (12 bits)
    void SetLayer(unsigned char value);   // the old reading
    void SetGroup(unsigned short value);
    void SetColor(unsigned char value);
    void SetLineType(unsigned char value);
    void SetWidth(unsigned char value);
    void SetMaterial(unsigned char value);
    void SetFillIn(unsigned char value);

    // Takes the attributes of a primitive record; a null record, or one of
    // a type that bears none, puts the carrier back on the defaults.
    void SetData(const Cgyz* record);
    // Writes the attributes into a primitive record by its type (nothing for
    // a null record or a type that bears none).  Type, flag byte and cell
    // count stay.
    void GetData(Cgyz* record) const;

    static void SetDefaultLayer(unsigned short value);  // the new reading
    static void SetDefaultLayer(unsigned char value);   // the old reading
    static void SetDefaultGroup(unsigned short value) { Default.group = value; }
    static void SetDefaultColor(unsigned char value) { Default.color = value; }
    static void SetDefaultLineType(unsigned char value) { Default.lineType = value; }
    static void SetDefaultWidth(unsigned char value) { Default.width = value; }
    static void SetDefaultMaterial(unsigned char value) { Default.material = value; }
    static void SetDefaultFillIn(unsigned char value) { Default.fillIn = value; }
    static const TovAttr& GetDefaultData() { return Default; }
    static const CTovLayer& GetDefaultLayer() { return DefaultLayer; }
    // The defaults take the whole record and layer word of a carrier that
    // owns data; a carrier on the defaults changes nothing.
    static void SetDefaultData(const CTovAttribute& source);

private:
    void MakeOwnData();
    void EraseOwnData();
    // The header fields of one cell, and the chosen fill.
    void TakeHeader(const Cgyz* cell, unsigned char fill);
    void PutHeader(Cgyz* cell) const;

    TovAttr* data;
    CTovLayer* layer;
};

// Building a kit database through setters: new table records, block
// records, entities and objects made with the database's defaults (the
// groups of their DXF form with default values, a handle from the
// database's seed), then added to their table, block record or
// dictionary, which sets their owner.  The typed setters of the classes
// (kit_objects.h) place each value in its subclass, so a database built
// here is written as any file read.  Failures are OdError: a name already
// in its table (eDuplicateRecordName), a value the format cannot hold
// (eInvalidInput).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/exchange/kit_database.h"

// A new object of the class (an entity, a table record or an object of
// the OBJECTS section), not yet owned.  Classes without a form of their
// own here raise eNotImplemented.
OdDbObject* kitCreateObject(OdDbDatabase& db, const OdRxClass* cls);
template <class T>
T* kitCreate(OdDbDatabase& db)
{
    return static_cast<T*>(kitCreateObject(db, T::desc()));
}

// Adds a record to its table (the table of its kind); a block table record
// gets its BLOCK and ENDBLK.  A name already there raises
// eDuplicateRecordName; "*D" (and "*U") names a new anonymous block, which
// the kit numbers.
OdDbObjectId kitAddRecord(OdDbDatabase& db, OdDbSymbolTableRecord* record);
// Appends an entity to a block table record (model space, a layout's
// paper space block, a block).  A viewport is numbered after those of its
// block; the first one put into a layout's paper space comes after the
// layout's own paper viewport (number 1, made then from the layout's
// paper), as other programs read a layout's first viewport as its sheet.
OdDbObjectId kitAppendEntity(OdDbBlockTableRecord* block, OdDbEntity* entity);
// Adds an object to a dictionary under the name (the root dictionary when
// dictionary is null); a name already there raises eDuplicateRecordName.
OdDbObjectId kitAddObject(OdDbDatabase& db, OdDbDictionary* dictionary, const OdString& name, OdDbObject* object);
// The dictionary of the name in the root dictionary, made when missing.
OdDbDictionary* kitNamedDictionary(OdDbDatabase& db, const OdString& name);
// Whether two symbol names are the same, letters in either case.
bool kitSameName(std::u16string_view a, std::u16string_view b);
// A class declaration appended to the database's classes: its DXF name,
// C++ name and application, the proxy flags, whether it was a proxy and
// whether its objects are entities.
void kitAddClass(OdDbDatabase& db, const OdString& dxf, const OdString& cpp, const OdString& app,
                 int64_t proxyFlags, bool wasProxy, bool entity);

// A layout of the name with its own paper space block, put last in the
// tab order (a name already used raises eDuplicateRecordName).
OdDbLayout* kitCreateLayout(OdDbDatabase& db, const OdString& name);

// The vertex appended to a 2D or 3D polyline (or a polygon mesh) before
// its sequence end; the flags of DXF group 70 (0 a simple vertex, 1 a
// control point of the frame ... as the version of the polyline asks).
OdDbVertex* kitAppendVertex(OdDbEntity* polyline, const OdGePoint3d& position, double bulge, int flags);
// An attribute appended to a block reference before its sequence end.
OdDbAttribute* kitAppendAttribute(OdDbBlockReference* reference);

// The names of the code pages of $DWGCODEPAGE by the kit's numbers (22
// "DOS932", 25 "KSC5601", 26 "JOHAB", 38 "ANSI_932", 40 "ANSI_949" ...),
// empty for a number it does not know.
std::string kitCodePageName(int number);

// One line of a hatch pattern: angle (radians), base point, offset and
// dashes (empty: continuous).
struct KitPatternLine {
    double angle = 0;
    double baseX = 0, baseY = 0;
    double offsetX = 0, offsetY = 0;
    std::vector<double> dashes;
};

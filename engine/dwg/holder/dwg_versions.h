// The DWG version table: the version index of the export options chooses
// the kit's version number and the file header code written.
#pragma once

struct DwgVersionRow {
    int kitVersion;
    const char* headerCode;
};

constexpr DwgVersionRow DwgVersionTable[7] = {
    {13, "AC1006"}, {16, "AC1009"}, {19, "AC1012"}, {21, "AC1014"},
    {23, "AC1015"}, {25, "AC1018"}, {27, "AC1021"},
};

// The row of an index; an index outside 0..6 is taken as 4 (AC1015, the
// default).
inline const DwgVersionRow& dwgVersionRow(int index)
{
    return DwgVersionTable[index >= 0 && index <= 6 ? index : 4];
}

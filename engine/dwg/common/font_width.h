// FontWidth definitions: per font its flags, file and face names, a height
// and width factor, four vertical origins and the width of every
// single-byte code, in units of the text height.  They come from the INI
// files of the FontWidth folder (one file a font) or, when that folder is
// missing, from the built-in table of 92 fonts.  The DWG/DXF import and
// export use them to place and size texts whose fonts the engine does not
// draw itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct DwgFontWidthRow;

class DwgFontWidth {
public:
    DwgFontWidth();
    explicit DwgFontWidth(const DwgFontWidthRow& row);
    virtual ~DwgFontWidth() = default;

    // 0 when the INI file (a POSIX path) was read, -1 when it cannot be
    // read as an ordinary file.
    int Load(const std::string& path);
    // Base (0), Bottom (1), Mid (2), Top (3); 0.0 for any other index.
    double GetOrigin(int index) const;

    int bShape = 1;
    int bBigfont = 0;
    int bDBC = 0;
    std::string name;      // CP932, at most 511 bytes each
    std::string FontFile;
    std::string Typeface;
    std::string TrueType;
    double Height = 1.0;
    double Width = 1.0;
    double Base = 0.0, Bottom = 0.0, Mid = 0.0, Top = 0.0;
    double widths[256];
};

class DwgFontWidthList {
public:
    DwgFontWidthList() = default;
    DwgFontWidthList(const DwgFontWidthList&) = delete;
    DwgFontWidthList& operator=(const DwgFontWidthList&) = delete;

    // The INI files of the folder (a stored path, or POSIX), in name order;
    // the built-in table for an empty or missing folder or a path longer
    // than 259 bytes.  The list's count afterwards.
    int LoadFolder(const char* folder);
    // Appends the 92 built-in definitions; the count, or -1 when memory is
    // short (the appending stops there).
    int LoadBuiltIn();
    // The first definition whose field equals the name ignoring ASCII case,
    // or null; FindByFontFile falls back to the name.
    const DwgFontWidth* FindByName(const std::string& name) const;
    const DwgFontWidth* FindByFontFile(const std::string& name) const;
    const DwgFontWidth* FindByTypeface(const std::string& name) const;
    const DwgFontWidth* FindByTrueType(const std::string& name) const;
    void DeleteAll() { items_.clear(); }
    int count() const { return static_cast<int>(items_.size()); }
    const DwgFontWidth& at(int i) const { return *items_[static_cast<size_t>(i)]; }
    void Append(std::unique_ptr<DwgFontWidth> item) { items_.push_back(std::move(item)); }

private:
    std::vector<std::unique_ptr<DwgFontWidth>> items_;
};

// The width of one character cell of the text (CP932): the sum of the
// character widths times the height and the width factor, divided by the
// number of characters (half-width flag 0, or a shape font written
// vertically) or by half the single-byte plus the double-byte characters.
// 0 for an empty text.
double MeasureTextWidthFactor(const DwgFontWidth* main, const DwgFontWidth* big, double height, double factor,
                              int vertical, int halfWidth, const char* text);

// The built-in table.
struct DwgFontWidthRow {
    int bShape, bBigfont, bDBC;
    const char* name;      // UTF-8 in the source
    const char* fontFile;
    const char* typeface;
    const char* trueType;  // UTF-8
    double height, width, base, bottom, mid, top;
    const double* widths;  // 256 values
};
const DwgFontWidthRow* DwgFontWidthBuiltInRows(int* count);

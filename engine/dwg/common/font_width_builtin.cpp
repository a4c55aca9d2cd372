// The built-in FontWidth table, used when no FontWidth folder can be read:
// 92 fonts in a fixed order.  The rows of the fonts drawings most often name
// carry measured values ("txt", "romans", "Arial", "ＭＳ ゴシック", the big
// fonts and the vertical "@" forms); the other fonts take the values of the
// nearest of those by kind (shape font, Latin TrueType face, Japanese face).
#include <cstring>

#include "engine/dwg/common/font_width.h"

namespace {

struct FontWidthBuiltInWidths {
    double ones[256];
    double txt[256];
    double romans[256];
    double arial[256];
    double gothic[256];
    FontWidthBuiltInWidths()
    {
        for (int i = 0; i < 256; ++i) {
            ones[i] = 1.0;
            txt[i] = 1.0;
            romans[i] = 1.0;
            arial[i] = 0.736;
            gothic[i] = 0.65;
        }
        txt['0'] = 0.83;
        romans['A'] = 0.85;
        romans['a'] = 0.9;
        romans[' '] = 1.0;
        arial['A'] = 0.933;
        arial['a'] = 0.776;
        arial[' '] = 0.388;
    }
};

const FontWidthBuiltInWidths& fontwidth_builtin_widths()
{
    static const FontWidthBuiltInWidths w;
    return w;
}

enum FontWidthKind { kShape, kBig, kBigNoDbc, kLatin, kJapanese };

struct FontWidthName {
    const char* name;      // UTF-8
    FontWidthKind kind;
    const char* fontFile;  // TrueType rows: the font's file
    const char* typeface;  // TrueType rows: the English face name
};

// The 92 names in table order.
const FontWidthName kFontWidthNames[] = {
    {"@bigfont", kBig, nullptr, nullptr},
    {"@extfont", kBig, nullptr, nullptr},
    {"@extfont2", kBigNoDbc, nullptr, nullptr},
    {"@HGP創英角ｺﾞｼｯｸUB", kJapanese, "HGSGOTHICE.TTF", "HGPSoeiKakugothicUB"},
    {"@HGP創英角ﾎﾟｯﾌﾟ体", kJapanese, "HGSKYOKASHO.TTF", "HGPSoeiKakupoptai"},
    {"@HGPｺﾞｼｯｸE", kJapanese, "HGRGE.TTC", "HGPGothicE"},
    {"@HGS創英角ｺﾞｼｯｸUB", kJapanese, "HGSGOTHICE.TTF", "HGSSoeiKakugothicUB"},
    {"@HGS創英角ﾎﾟｯﾌﾟ体", kJapanese, "HGSKYOKASHO.TTF", "HGSSoeiKakupoptai"},
    {"@HGSｺﾞｼｯｸE", kJapanese, "HGRGE.TTC", "HGSGothicE"},
    {"@HG丸ｺﾞｼｯｸM-PRO", kJapanese, "HGRSMP.TTF", "HGMaruGothicMPRO"},
    {"@HG創英角ｺﾞｼｯｸUB", kJapanese, "HGSGOTHICE.TTF", "HGSoeiKakugothicUB"},
    {"@HG創英角ﾎﾟｯﾌﾟ体", kJapanese, "HGSKYOKASHO.TTF", "HGSoeiKakupoptai"},
    {"@HG正楷書体-PRO", kJapanese, "HGRSKP.TTF", "HGSeikaishotaiPRO"},
    {"@HGｺﾞｼｯｸE", kJapanese, "HGRGE.TTC", "HGGothicE"},
    {"@MS UI Gothic", kJapanese, "MSGOTHIC.TTC", "MS UI Gothic"},
    {"@ＭＳ ゴシック", kJapanese, "MS Gothic.ttf", "MS Gothic"},
    {"@ＭＳ 明朝", kJapanese, "MS Mincho.ttf", "MS Mincho"},
    {"@ＭＳ Ｐゴシック", kJapanese, "MS PGothic.ttf", "MS PGothic"},
    {"@ＭＳ Ｐ明朝", kJapanese, "MS PMincho.ttf", "MS PMincho"},
    {"Arial Black", kLatin, "ARIBLK.TTF", "Arial Black"},
    {"Arial Narrow", kLatin, "ARIALN.TTF", "Arial Narrow"},
    {"Arial", kLatin, "ARIAL.TTF", "Arial"},
    {"bigfont", kBig, nullptr, nullptr},
    {"Book Antiqua", kLatin, "BKANT.TTF", "Book Antiqua"},
    {"Bookman Old Style", kLatin, "BOOKOS.TTF", "Bookman Old Style"},
    {"Century Gothic", kLatin, "GOTHIC.TTF", "Century Gothic"},
    {"Century", kLatin, "CENTURY.TTF", "Century"},
    {"Comic Sans MS", kLatin, "COMIC.TTF", "Comic Sans MS"},
    {"complex", kShape, nullptr, nullptr},
    {"Courie New", kLatin, "COUR.TTF", "Courier New"},
    {"Courier New", kLatin, "COUR.TTF", "Courier New"},
    {"extfont", kBig, nullptr, nullptr},
    {"extfont2", kBigNoDbc, nullptr, nullptr},
    {"exthalf2", kShape, nullptr, nullptr},
    {"extslim2", kShape, nullptr, nullptr},
    {"Garamond", kLatin, "GARA.TTF", "Garamond"},
    {"gbeitc", kShape, nullptr, nullptr},
    {"gbenor", kShape, nullptr, nullptr},
    {"gdt", kShape, nullptr, nullptr},
    {"Georgia", kLatin, "GEORGIA.TTF", "Georgia"},
    {"gothice", kShape, nullptr, nullptr},
    {"gothicg", kShape, nullptr, nullptr},
    {"gothici", kShape, nullptr, nullptr},
    {"greekc", kShape, nullptr, nullptr},
    {"greeks", kShape, nullptr, nullptr},
    {"Haettenschweiler", kLatin, "HATTEN.TTF", "Haettenschweiler"},
    {"HGP創英角ｺﾞｼｯｸUB", kJapanese, "HGSGOTHICE.TTF", "HGPSoeiKakugothicUB"},
    {"HGP創英角ﾎﾟｯﾌﾟ体", kJapanese, "HGSKYOKASHO.TTF", "HGPSoeiKakupoptai"},
    {"HGPｺﾞｼｯｸE", kJapanese, "HGRGE.TTC", "HGPGothicE"},
    {"HGS創英角ｺﾞｼｯｸUB", kJapanese, "HGSGOTHICE.TTF", "HGSSoeiKakugothicUB"},
    {"HGS創英角ﾎﾟｯﾌﾟ体", kJapanese, "HGSKYOKASHO.TTF", "HGSSoeiKakupoptai"},
    {"HGSｺﾞｼｯｸE", kJapanese, "HGRGE.TTC", "HGSGothicE"},
    {"HG丸ｺﾞｼｯｸM-PRO", kJapanese, "HGRSMP.TTF", "HGMaruGothicMPRO"},
    {"HG創英角ｺﾞｼｯｸUB", kJapanese, "HGSGOTHICE.TTF", "HGSoeiKakugothicUB"},
    {"HG創英角ﾎﾟｯﾌﾟ体", kJapanese, "HGSKYOKASHO.TTF", "HGSoeiKakupoptai"},
    {"HG正楷書体-PRO", kJapanese, "HGRSKP.TTF", "HGSeikaishotaiPRO"},
    {"HGｺﾞｼｯｸE", kJapanese, "HGRGE.TTC", "HGGothicE"},
    {"Impact", kLatin, "IMPACT.TTF", "Impact"},
    {"isocp", kShape, nullptr, nullptr},
    {"isocp2", kShape, nullptr, nullptr},
    {"isocp3", kShape, nullptr, nullptr},
    {"isoct", kShape, nullptr, nullptr},
    {"isoct2", kShape, nullptr, nullptr},
    {"isoct3", kShape, nullptr, nullptr},
    {"italic", kShape, nullptr, nullptr},
    {"italicc", kShape, nullptr, nullptr},
    {"italict", kShape, nullptr, nullptr},
    {"Lucida Console", kLatin, "LUCON.TTF", "Lucida Console"},
    {"Lucida Sans Unicode", kLatin, "L_10646.TTF", "Lucida Sans Unicode"},
    {"Microsoft Sans Serif", kLatin, "MICROSS.TTF", "Microsoft Sans Serif"},
    {"monotxt", kShape, nullptr, nullptr},
    {"Monotype Corsiva", kLatin, "MTCORSVA.TTF", "Monotype Corsiva"},
    {"MS UI Gothic", kJapanese, "MSGOTHIC.TTC", "MS UI Gothic"},
    {"OCRB", kShape, nullptr, nullptr},
    {"Palatino Linotype", kLatin, "PALA.TTF", "Palatino Linotype"},
    {"romanc", kShape, nullptr, nullptr},
    {"romand", kShape, nullptr, nullptr},
    {"romans", kShape, nullptr, nullptr},
    {"romant", kShape, nullptr, nullptr},
    {"scriptc", kShape, nullptr, nullptr},
    {"scripts", kShape, nullptr, nullptr},
    {"simplex", kShape, nullptr, nullptr},
    {"Symbol", kLatin, "SYMBOL.TTF", "Symbol"},
    {"Tahoma", kLatin, "TAHOMA.TTF", "Tahoma"},
    {"Times New Roman", kLatin, "TIMES.TTF", "Times New Roman"},
    {"Trebuchet MS", kLatin, "TREBUC.TTF", "Trebuchet MS"},
    {"txt", kShape, nullptr, nullptr},
    {"Verdana", kLatin, "VERDANA.TTF", "Verdana"},
    {"ＭＳ ゴシック", kJapanese, "MS Gothic.ttf", "MS Gothic"},
    {"ＭＳ 明朝", kJapanese, "MS Mincho.ttf", "MS Mincho"},
    {"ＭＳ Ｐゴシック", kJapanese, "MS PGothic.ttf", "MS PGothic"},
    {"ＭＳ Ｐ明朝", kJapanese, "MS PMincho.ttf", "MS PMincho"},
};
constexpr int kFontWidthRowCount = static_cast<int>(sizeof(kFontWidthNames) / sizeof(kFontWidthNames[0]));
static_assert(kFontWidthRowCount == 92);

struct FontWidthBuiltInTable {
    DwgFontWidthRow rows[kFontWidthRowCount];
    std::string files[kFontWidthRowCount];
    FontWidthBuiltInTable()
    {
        const FontWidthBuiltInWidths& w = fontwidth_builtin_widths();
        for (int i = 0; i < kFontWidthRowCount; ++i) {
            const FontWidthName& n = kFontWidthNames[i];
            DwgFontWidthRow& r = rows[i];
            r.name = n.name;
            const char* plain = n.name[0] == '@' ? n.name + 1 : n.name;
            switch (n.kind) {
            case kShape:
            case kBig:
            case kBigNoDbc:
                files[i] = std::string(plain) + ".shx";
                r = {1, n.kind == kShape ? 0 : 1, n.kind == kBig ? 1 : 0, n.name, files[i].c_str(), "", "",
                     1.34, 0.95, -0.15963, 0.17337, 0, 0.177771, w.romans};
                if (n.kind != kShape) {
                    r.height = r.width = 1.19;
                    r.base = r.bottom = r.top = 0;
                    r.widths = w.ones;
                } else if (std::strcmp(plain, "txt") == 0 || std::strcmp(plain, "monotxt") == 0) {
                    r.width = 1.0;
                    r.widths = w.txt;
                }
                break;
            case kLatin:
                r = {0, 0, 0, n.name, n.fontFile, n.typeface, n.name, 1.55, 0.736, -0.294181, 0, 0, 0.261237,
                     w.arial};
                break;
            case kJapanese:
                r = {0, 0, 1, n.name, n.fontFile, n.typeface, n.name, 1.3, 1.3, -0.184266, -0.184266, 0,
                     0.112684, w.gothic};
                break;
            }
        }
    }
};

}  // namespace

const DwgFontWidthRow* DwgFontWidthBuiltInRows(int* count)
{
    static const FontWidthBuiltInTable table;
    if (count) *count = kFontWidthRowCount;
    return table.rows;
}

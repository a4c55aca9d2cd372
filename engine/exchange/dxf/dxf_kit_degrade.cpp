#include "engine/exchange/dxf/dxf_kit_degrade.h"

namespace {

// The entities of R12 (AC1009); AC1006 files are written in the same form.
const char* const kDegradeR12Entities[] = {
    "LINE", "POINT", "CIRCLE", "ARC", "TEXT", "ATTDEF", "ATTRIB", "SHAPE", "SOLID", "TRACE",
    "3DFACE", "INSERT", "POLYLINE", "VERTEX", "SEQEND", "DIMENSION",
};

}  // namespace

const std::vector<KitDegradeRow>& kitDegradeTable()
{
    static const std::vector<KitDegradeRow> table = {
        {"true colour", "AC1018", KitDegrade::kNearestColorIndex},
        {"colour name", "AC1018", KitDegrade::kDrop},
        {"transparency", "AC1018", KitDegrade::kDrop},
        {"line weight", "AC1015", KitDegrade::kDrop},
        {"plot style", "AC1015", KitDegrade::kDrop},
        {"LAYOUT", "AC1015", KitDegrade::kDrop},
        {"PLOTSETTINGS", "AC1015", KitDegrade::kDrop},
        {"ACDBPLACEHOLDER", "AC1015", KitDegrade::kDrop},
        {"ACDBDICTIONARYWDFLT", "AC1015", KitDegrade::kDrop},
        {"paper space of a further layout", "AC1015", KitDegrade::kLeaveOut},
        {"OBJECTS", "AC1012", KitDegrade::kDrop},
        {"LWPOLYLINE", "AC1012", KitDegrade::kToPolyline},
        {"ELLIPSE", "AC1012", KitDegrade::kToPolyline},
        {"SPLINE", "AC1012", KitDegrade::kToPolyline},
        {"MTEXT", "AC1012", KitDegrade::kToTexts},
        {"LEADER", "AC1012", KitDegrade::kToLinesAndSolid},
        {"HATCH", "AC1012", KitDegrade::kLeaveOut},
        {"IMAGE", "AC1012", KitDegrade::kLeaveOut},
        {"VIEWPORT", "AC1012", KitDegrade::kLeaveOut},
    };
    return table;
}

KitDegrade kitDegradeFor(std::string_view what, std::string_view version)
{
    for (const KitDegradeRow& row : kitDegradeTable())
        if (what == row.what) return version < std::string_view(row.firstVersion) ? row.before : KitDegrade::kKeep;
    if (version >= std::string_view("AC1012")) return KitDegrade::kKeep;
    for (const char* name : kDegradeR12Entities)
        if (what == name) return KitDegrade::kKeep;
    return KitDegrade::kLeaveOut;
}

std::vector<OdString> kitMTextPlainLines(const OdString& s)
{
    std::vector<OdString> lines(1);
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c == u'{' || c == u'}') continue;
        if (c != u'\\' || i + 1 >= s.size()) {
            lines.back() += c;
            continue;
        }
        const char16_t k = s[++i];
        switch (k) {
        case u'P': case u'n': lines.emplace_back(); break;
        case u'~': lines.back() += u' '; break;
        case u'\\': case u'{': case u'}': lines.back() += k; break;
        case u'L': case u'l': case u'O': case u'o': case u'K': case u'k': break;
        case u'U': case u'u': case u'M': case u'm':
            // \U+XXXX and \M+NXXXX stay as they are: the kit's texts keep them.
            lines.back() += u'\\';
            lines.back() += k;
            break;
        case u'S': {
            // A stacked fraction a^b; or a/b; or a#b; reads a/b.
            size_t e = s.find(u';', i + 1);
            if (e == OdString::npos) e = s.size();
            for (size_t m = i + 1; m < e; ++m) lines.back() += s[m] == u'^' || s[m] == u'#' ? u'/' : s[m];
            i = e;
            break;
        }
        default: {
            // Codes with a value up to ';': \A \C \c \F \f \H \Q \T \W \p ...
            const size_t e = s.find(u';', i + 1);
            i = e == OdString::npos ? s.size() : e;
            break;
        }
        }
    }
    return lines;
}

// A jwc drawing into the engine document: paper, memo, layer states, lines,
// arcs, circles, ellipses, points and layer names.  Texts are in
// jwc_text_import.cpp.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jwc/jwc_doc.h"
#include "engine/geometry/plane/angles.h"
#include "platform/text/sjis_chars.h"

namespace {

// A stored angle (degrees x 65536, signed) in degrees.
double JwcImportAngle(int32_t stored) { return static_cast<double>(stored) / 65536.0; }

int JwcClampMap(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

// A jwc line type: the low digit of the byte (higher bits are attribute
// bits), 1 outside 1..9.
int JwcImportLineType(int byte)
{
    const int t = byte & 0x0F;
    return t >= 1 && t <= 9 ? t : 1;
}

}  // namespace

void CJwcDoc::ApplyJwcHeader()
{
    CTovwinDoc& doc = *m_pDoc;
    const JwcImage& im = m_Image;
    // A missing, zero or negative scale reads as 1:100, a missing paper
    // unit count as 518.
    const double s = im.block2[9];
    m_dScaleDenominator = std::isfinite(s) && s > 0 && s < 1e9 ? s : 100.0;
    const double code = im.block2[11];
    m_nPaperCode = std::isfinite(code) && std::fabs(code) < 1e6 ? static_cast<int>(code) : 1;
    const double units = im.block2[30];
    m_nPaperUnits = std::isfinite(units) && units >= 1 && units < 1e6 ? static_cast<int>(units) : 518;
    m_dFactor = JwcPaperLongSide(m_nPaperCode) / static_cast<double>(m_nPaperUnits) * m_dScaleDenominator;
    auto origin = [](double v) { return std::isfinite(v) && std::fabs(v) < 100 ? static_cast<int>(v) : -1; };
    m_nTextOriginH = origin(im.block3[17]);
    m_nTextOriginV = origin(im.block3[18]);

    doc.m_strComment = im.memo;
    doc.m_dScale = 1.0 / m_dScaleDenominator;
    int w = 0, h = 0, type = 0;
    JwcPaperToEngine(m_nPaperCode, &w, &h, &type);
    doc.m_nPaperType = type;
    doc.m_dPaperWidth = w;
    doc.m_dPaperHeight = h;
    doc.m_nPaperDir = 0;
    doc.m_dPaperLeft = 0.0;
    doc.m_dPaperTop = h / doc.m_dScale;
    doc.BuildPaperFrame();
}

void CJwcDoc::ApplyJwcLayerStates()
{
    CTovwinDoc& doc = *m_pDoc;
    const JwcImage& im = m_Image;
    // The states go to engine layer index + 1 whatever the layer map says;
    // they are only set, never cleared.
    for (int i = 0; i < 256; ++i) {
        if (im.layerShow[i] == 0) doc.SetLayerVisible(i + 1, 0);
        if (im.layerEdit[i] == 0) doc.SetLayerLocked(i + 1, 1, 0);
    }
    for (int g = 0; g < 16; ++g)
        for (int k = 1; k <= 16; ++k) {
            if (im.groupShow[g] == 0) doc.SetLayerVisible(16 * g + k, 0);
            if (im.groupEdit[g] == 0) doc.SetLayerLocked(16 * g + k, 1, 0);
        }
}

void CJwcDoc::SetJwcImportAttributes(int layer, int pen, int lineType)
{
    const int p = pen >= 1 && pen <= 16 ? pen : 1;
    SetJwcDimAttributes(layer, -m_Read.penMap[p] - 1, lineType);
}

// A colour below 0 is a mapped pen's colour (-colour - 1); a given colour
// outside 1..256 counts as 1.
void CJwcDoc::SetJwcDimAttributes(int layer, int color, int lineType)
{
    CurrentAttribute& a = m_pDoc->m_CurAttr;
    const int L = (layer & 0xFF) + 1;
    const int t = JwcImportLineType(lineType);
    int c = color < 0 ? -color - 1 : (color >= 1 && color <= 256 ? color : 1);
    a.ltype = static_cast<uint8_t>(JwcClampMap(m_Read.lineTypeMap[t], 0, 255));
    a.width = 1;
    int engineLayer, group;
    if (t == 9) {
        engineLayer = m_Read.layerMap[257];
        group = m_Read.groupMap[17];
        c = m_Read.penMap[7];
    } else {
        engineLayer = m_Read.layerMap[L];
        group = m_Read.groupMap[(L + 15) / 16];
    }
    a.layer = static_cast<uint16_t>(JwcClampMap(engineLayer, 0, 256));
    a.group = static_cast<uint16_t>(JwcClampMap(group, 0, 65535));
    a.color = static_cast<uint16_t>(JwcClampMap(c, 0, 256));
}

void CJwcDoc::ImportJwcLines()
{
    CTovwinDoc& doc = *m_pDoc;
    const double f = m_dFactor;
    for (const JwcLine& l : m_Image.lines) {
        if (m_Read.bDimension && (l.flags & 0x2000)) SetJwcDimAttributes(l.layer, m_Read.Dimline, l.lineType);
        else SetJwcImportAttributes(l.layer, l.pen, l.lineType);
        doc.AddLine(l.x1 * f, l.y1 * f, l.x2 * f, l.y2 * f, 0, 0);
    }
}

void CJwcDoc::ImportJwcArcs()
{
    CTovwinDoc& doc = *m_pDoc;
    const double f = m_dFactor;
    for (const JwcArc& r : m_Image.arcs) {
        if (m_Read.bDimension && (r.flags & 0x0040)) SetJwcDimAttributes(r.layer, m_Read.Dimline, r.lineType);
        else SetJwcImportAttributes(r.layer, r.pen, r.lineType);
        double a = JwcImportAngle(r.start), b = JwcImportAngle(r.end), c = JwcImportAngle(r.tilt);
        const double cx = r.cx * f, cy = r.cy * f, radius = r.radius * f;
        if (r.flatness != 0 && r.flatness != 10000) {
            NormalizeAngleDeg(&a);
            NormalizeAngleDeg(&b);
            NormalizeAngleDeg(&c);
            const double other = radius * r.flatness / 10000.0;
            if (a == b) doc.AddEllipse(cx, cy, radius, other, c, 0, 0);
            else doc.AddEllipticArc(cx, cy, radius, other, c, a, b, 0, 0);
        } else {
            double a2 = a + c, b2 = b + c;
            NormalizeAngleDeg(&a2);
            NormalizeAngleDeg(&b2);
            if (a2 == b2) doc.AddCircle(cx, cy, radius, 0, 0);
            else doc.AddArc(cx, cy, radius, a2, b2, 0, 0);
        }
    }
}

void CJwcDoc::ImportJwcPoints()
{
    CTovwinDoc& doc = *m_pDoc;
    const double f = m_dFactor;
    double radius = m_Read.PointCircleR;
    if (m_Read.bPlotSizePtoC && doc.m_dScale > 0) radius /= doc.m_dScale;
    for (const JwcPoint& q : m_Image.points) {
        if (m_Read.bDimension && (q.flags & 0x0040)) SetJwcDimAttributes(q.layer, m_Read.DimCircle, 1);
        else SetJwcImportAttributes(q.layer, q.pen, 1);
        if (m_Read.bPointCircle) doc.AddCircle(q.x * f, q.y * f, radius, 0, 0);
        else doc.AddPoint(q.x * f, q.y * f, 0, m_Read.nPointType);
    }
}

void CJwcDoc::ApplyJwcLayerNames()
{
    CTovwinDoc& doc = *m_pDoc;
    for (int n = 1; n <= 256; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "%X-%X", (n - 1) / 16, (n - 1) % 16);
        uint8_t* field = doc.LayerEntry(n) + layer_entry::kName;
        std::memset(field, 0, layer_entry::kNameBytes);
        std::memcpy(field, name, std::strlen(name));
    }
    for (int index = 255; index >= 0; --index) {
        // A name field: whole double-byte characters and printable single
        // bytes, up to its NUL; a lead byte without its trail is dropped.
        const uint8_t* raw = m_Image.layerNames[index];
        std::string name;
        for (int k = 0; k < 8 && raw[k] != 0;) {
            const int cls = platform::sjis_byte_class(raw[k]);
            if (cls == platform::SJIS_BYTE_LEAD) {
                if (k + 1 < 8 && raw[k + 1] != 0) name.append(reinterpret_cast<const char*>(raw + k), 2);
                k += 2;
            } else {
                if (cls == platform::SJIS_BYTE_SINGLE && raw[k] != 0xA0) name.push_back(static_cast<char>(raw[k]));
                ++k;
            }
        }
        if (name.empty()) continue;
        const int layer = m_Read.layerMap[index + 1];
        if (layer < 0 || layer > 256) continue;
        uint8_t* field = doc.LayerEntry(layer) + layer_entry::kName;
        std::memset(field, 0, layer_entry::kNameBytes);
        std::memcpy(field, name.data(), name.size());
    }
}

// Helpers of the jwc tests: file images with the header values of a test,
// read into a fresh document, and the records of a document.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/records/text_record_strings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jwc/jwc_doc.h"
#include "main/files/format/codec/jwc_image.h"

namespace jwc_test {

// An image with every layer shown and editable, text types of 3 mm, the
// scale 1:S on paper code `code`, P paper units and the text origin h, v.
inline JwcImage Image(double S = 100, int code = 1, int P = 518, int h = 0, int v = 0)
{
    JwcImage im;
    char b2[256];
    std::snprintf(b2, sizeof b2, "0,0,0,0,0,1,2,1,1,%g,0,%d,2,1,0,0,3,2,100,0,0,0,1,2,3,9.1,9.1,100,100,0,%d,0", S,
                  code, P);
    im.blockText[0] = b2;
    char b3[128];
    std::snprintf(b3, sizeof b3, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,%d,%d,0", h, v);
    im.blockText[1] = b3;
    std::memset(im.groupEdit, 1, 16);
    std::memset(im.groupShow, 1, 16);
    std::memset(im.layerEdit, 1, 256);
    std::memset(im.layerShow, 1, 256);
    for (int k = 0; k <= 10; ++k) {
        im.typePen[k] = 1;
        im.typeWidth[k] = im.typeHeight[k] = 30;
    }
    return im;
}

// The bytes of the image with its counts and area size filled in.
inline std::string Bytes(JwcImage im)
{
    std::string& b2 = im.blockText[0];
    const std::size_t fourth = [&] {
        std::size_t at = 0;
        for (int k = 0; k < 4; ++k) at = b2.find(',', at) + 1;
        return at;
    }();
    char counts[96];
    std::snprintf(counts, sizeof counts, "%zu,%zu,%zu,%zu,", im.lines.size(), im.arcs.size(), im.texts.size(),
                  im.points.size());
    b2 = counts + b2.substr(fourth);
    char b4[64];
    std::snprintf(b4, sizeof b4, "0000:0000,0000:%04X,0,0", static_cast<unsigned>(im.area.size()));
    im.blockText[2] = b4;
    return jwc_image_bytes(im);
}

// A text record of type T at (x1, y1)-(x2, y2) whose string is appended to
// the area.
inline void AddText(JwcImage& im, const std::string& s, float x1, float y1, float x2, float y2, int T = 1,
                    int layer = 0, int flags = 0)
{
    JwcText t;
    t.x1 = x1, t.y1 = y1, t.x2 = x2, t.y2 = y2;
    t.pointer = static_cast<uint32_t>(im.area.size());
    t.type = static_cast<uint8_t>(T);
    t.layer = static_cast<uint8_t>(layer);
    t.flags = static_cast<uint16_t>(flags);
    im.texts.push_back(t);
    im.area.insert(im.area.end(), s.begin(), s.end());
    im.area.push_back(0);
}

struct Read {
    std::unique_ptr<CTovwinDoc> doc = engine_test::NewDoc();
    CJwcDoc jwc;
    int ok = 0;
    std::vector<int> heads;
    const Cgyz* at(std::size_t k) const { return doc->Records() + heads.at(k); }
    std::string text(std::size_t k) const
    {
        std::string s;
        GetTextRecordString(at(k), s, true);
        return s;
    }
};

// Reads the bytes with the settings (defaults unless given).
inline std::unique_ptr<Read> ReadBytes(const std::string& bytes, const JwcReadSettings& settings = JwcReadSettings())
{
    auto r = std::make_unique<Read>();
    r->jwc.m_pDoc = r->doc.get();
    r->jwc.m_Read = settings;
    r->ok = r->jwc.ReadJwcBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    for (int i = 0; i < r->doc->m_nUsedCells; i += PrimCellCount(r->doc->Records() + i)) r->heads.push_back(i);
    return r;
}

inline std::unique_ptr<Read> ReadImage(const JwcImage& im, const JwcReadSettings& settings = JwcReadSettings())
{
    return ReadBytes(Bytes(im), settings);
}

// Writes the document with the settings; the bytes, empty when refused.
inline std::string Export(CTovwinDoc& doc, const JwcWriteSettings& settings = JwcWriteSettings(),
                          CJwcDoc* keep = nullptr)
{
    CJwcDoc own;
    CJwcDoc& jwc = keep ? *keep : own;
    jwc.m_pDoc = &doc;
    jwc.m_Write = settings;
    std::string bytes;
    if (!jwc.ExportJwc(bytes)) bytes.clear();
    return bytes;
}

inline JwcImage ImageOf(const std::string& bytes)
{
    JwcImage im;
    EXPECT_TRUE(read_jwc_image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), im));
    return im;
}

}  // namespace jwc_test

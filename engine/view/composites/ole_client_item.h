// Embedded objects of drawings.  This platform has no object services:
// nothing embeds, activates or updates an object here.  What a drawing
// holds of an object is kept: its data byte for byte as named streams, its
// cached picture (a metafile or a DIB) and its extent, so that the object
// survives an open and a save and the view can draw its picture.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ArchiveStream;
class CTovwinView;
namespace platform {
class DeviceContext;
}

constexpr int kOleAspectContent = 1;
constexpr uint16_t kOleClientItemFormat = 0x4F01;  // our own stored form

enum class OlePictureKind : uint8_t { None = 0, Metafile = 1, Dib = 2 };

class OleClientItem {
public:
    OleClientItem() = default;
    virtual ~OleClientItem() = default;
    OleClientItem(const OleClientItem&) = delete;
    OleClientItem& operator=(const OleClientItem&) = delete;

    // Our own stored form: format word, item number, aspect, extent,
    // picture, streams.  Reading takes no count beyond what the stream
    // holds (ArchiveException EndOfFile) and refuses another format word
    // (ArchiveException Generic).
    virtual void Serialize(ArchiveStream& ar);

    // The extent in 0.01 mm for the aspect: the metafile's frame, else the
    // kept extent; false when neither gives one.
    bool GetExtent(int aspect, int32_t* cx, int32_t* cy) const;
    // The cached picture stretched into the rectangle; false when there is
    // none or it cannot be played (the view then draws the crossed box).
    bool DrawPicture(platform::DeviceContext* dc, int left, int top, int right, int bottom) const;

    uint32_t m_dwItemNumber = 0;
    int32_t m_nDrawAspect = kOleAspectContent;
    int32_t m_nExtentX = 0, m_nExtentY = 0;  // 0.01 mm, 0: not known
    OlePictureKind m_nPictureKind = OlePictureKind::None;
    std::vector<uint8_t> m_Picture;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> m_Streams;
};

// The client item of an OLE record (type 32): where the object sits in the
// drawing, the rectangle it covers on the device and its zoom ratios.
class CRectItem : public OleClientItem {
public:
    CRectItem();

    // The base item's form, then: format word (0x5501 written; 0x5500 and
    // 0x5501 read), item rectangle, size, item number, position, size in
    // drawing units and, from 0x5501, both zooms.  Another word raises the
    // generic archive error once the doubles (and for a word above 0x5500
    // the zooms) were read.
    void Serialize(ArchiveStream& ar) override;
    // Device rectangle and zooms through the view: 1.
    int UpdateDeviceRect(const CTovwinView& view);
    // The picture into the device rectangle; false for the crossed box.
    bool Draw(platform::DeviceContext* dc) const;

    int32_t m_rect[4] = {10, 10, 10, 10};        // left, top, right, bottom
    int32_t m_rectDevice[4] = {10, 10, 10, 10};  // not stored
    int32_t m_size[2] = {0, 0};
    double m_dX = 0, m_dY = 0, m_dWidth = 0, m_dHeight = 0;
    int32_t m_nItemNo = 0;
    double m_dZoomX = 1, m_dZoomY = 1;
    int m_nUseState = 1;  // not stored
};

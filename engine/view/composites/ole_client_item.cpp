// The kept form of embedded objects and their rectangle items.
#include "engine/view/composites/ole_client_item.h"

#include <algorithm>
#include <memory>

#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/archive_stream.h"
#include "engine/document/pictures/metafile.h"
#include "engine/document/pictures/metafile_player.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/image_files.h"

namespace {

// The old layout ends after the item's height; the newer one adds the two zoom factors.
constexpr uint16_t kRectItemFormatOld = 0x5500;
constexpr uint16_t kRectItemFormat = 0x5501;

// A count read from the stream, refused when the stream holds fewer bytes.
uint32_t ole_checked_length(ArchiveStream& ar, uint32_t n)
{
    // Checked before the caller allocates, so a damaged length ends in an exception and not in a
    // huge buffer.
    if (n > ar.Remaining()) throw ArchiveException(StorageCause::EndOfFile);
    return n;
}

std::vector<uint8_t> ole_read_bytes(ArchiveStream& ar)
{
    const uint32_t n = ole_checked_length(ar, ar.ReadU32());
    std::vector<uint8_t> out(n);
    if (n) ar.Read(out.data(), n);
    return out;
}

void ole_write_bytes(ArchiveStream& ar, const std::vector<uint8_t>& bytes)
{
    ar.WriteU32(static_cast<uint32_t>(bytes.size()));
    if (!bytes.empty()) ar.Write(bytes.data(), bytes.size());
}

}  // namespace

// Storing and loading must keep the same field order, as the data carries no field tags: format
// word, item number, aspect, extents, picture kind, picture bytes, then the named streams. Any
// change of layout needs another format word, because loading accepts this one alone.
void OleClientItem::Serialize(ArchiveStream& ar)
{
    if (ar.IsStoring()) {
        ar.WriteU16(kOleClientItemFormat);
        ar.WriteU32(m_dwItemNumber);
        ar.WriteI32(m_nDrawAspect);
        ar.WriteI32(m_nExtentX);
        ar.WriteI32(m_nExtentY);
        ar.WriteU8(static_cast<uint8_t>(m_nPictureKind));
        ole_write_bytes(ar, m_Picture);
        // The count and the loop below share the cap of 0xFFFF, so the reader finds exactly as
        // many entries as the 16-bit count announces. Name lengths are capped in the same way.
        ar.WriteU16(static_cast<uint16_t>(std::min<std::size_t>(m_Streams.size(), 0xFFFF)));
        for (std::size_t k = 0; k < m_Streams.size() && k < 0xFFFF; ++k) {
            const auto& [name, data] = m_Streams[k];
            ar.WriteU16(static_cast<uint16_t>(std::min<std::size_t>(name.size(), 0xFFFF)));
            ar.Write(name.data(), std::min<std::size_t>(name.size(), 0xFFFF));
            ole_write_bytes(ar, data);
        }
        return;
    }
    if (ar.ReadU16() != kOleClientItemFormat) throw ArchiveException(StorageCause::Generic);
    m_dwItemNumber = ar.ReadU32();
    m_nDrawAspect = ar.ReadI32();
    m_nExtentX = ar.ReadI32();
    m_nExtentY = ar.ReadI32();
    const uint8_t kind = ar.ReadU8();
    // Checked before the cast, so the member never holds a kind outside 0 to 2.
    if (kind > 2) throw ArchiveException(StorageCause::Generic);
    m_nPictureKind = static_cast<OlePictureKind>(kind);
    m_Picture = ole_read_bytes(ar);
    const int streams = ar.ReadU16();
    // Loading into an item already in use replaces its streams instead of adding to them.
    m_Streams.clear();
    for (int k = 0; k < streams; ++k) {
        const uint32_t nameLength = ole_checked_length(ar, ar.ReadU16());
        std::string name(nameLength, '\0');
        if (nameLength) ar.Read(name.data(), nameLength);
        m_Streams.emplace_back(std::move(name), ole_read_bytes(ar));
    }
}

// Answers only for the aspect the item was kept with. The metafile's own frame takes precedence
// over the stored extents, which serve when the picture is no metafile, cannot be loaded or has an
// empty or reversed frame. On false the outputs are left untouched.
bool OleClientItem::GetExtent(int aspect, int32_t* cx, int32_t* cy) const
{
    if (aspect != m_nDrawAspect) return false;
    if (m_nPictureKind == OlePictureKind::Metafile) {
        std::unique_ptr<Metafile, void (*)(Metafile*)> m(LoadMetafileFromMemory(m_Picture.data(), m_Picture.size()),
                                                          &DeleteMetafile);
        if (m && m->frame[2] > m->frame[0] && m->frame[3] > m->frame[1]) {
            *cx = m->frame[2] - m->frame[0];
            *cy = m->frame[3] - m->frame[1];
            return true;
        }
    }
    if (m_nExtentX > 0 && m_nExtentY > 0) {
        *cx = m_nExtentX;
        *cy = m_nExtentY;
        return true;
    }
    return false;
}

// The picture is decoded from the kept bytes at each call and released on return, so nothing is
// cached between draws. An empty or reversed rectangle, a missing device context or a kind without
// a picture to draw gives false.
bool OleClientItem::DrawPicture(platform::DeviceContext* dc, int left, int top, int right, int bottom) const
{
    if (!dc || right <= left || bottom <= top) return false;
    if (m_nPictureKind == OlePictureKind::Metafile) {
        std::unique_ptr<Metafile, void (*)(Metafile*)> m(LoadMetafileFromMemory(m_Picture.data(), m_Picture.size()),
                                                          &DeleteMetafile);
        return m && PlayMetafileInRect(dc, m.get(), left, top, right, bottom) == 1;
    }
    if (m_nPictureKind == OlePictureKind::Dib) {
        platform::RasterImage image;
        if (!MetafileDecodePackedDib(m_Picture.data(), m_Picture.size(), image)) return false;
        // The whole image is stretched over the target, so its proportions follow the rectangle
        // and not the picture.
        return dc->stretch_image(left, top, right - left, bottom - top, image, 0, 0, image.width, image.height,
                                 platform::BLT_SRCCOPY);
    }
    return false;
}

CRectItem::CRectItem() = default;

void CRectItem::Serialize(ArchiveStream& ar)
{
    // The base part comes first in both directions; its own format word precedes the one written
    // here.
    OleClientItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteU16(kRectItemFormat);
        for (int32_t v : m_rect) ar.WriteI32(v);
        for (int32_t v : m_size) ar.WriteI32(v);
        ar.WriteI32(m_nItemNo);
        for (double v : {m_dX, m_dY, m_dWidth, m_dHeight}) ar.WriteF64(v);
        ar.WriteF64(m_dZoomX);
        ar.WriteF64(m_dZoomY);
        return;
    }
    const uint16_t format = ar.ReadU16();
    int32_t rect[4], size[2];
    for (int32_t& v : rect) v = ar.ReadI32();
    for (int32_t& v : size) v = ar.ReadI32();
    std::copy(rect, rect + 4, m_rect);
    // The device rectangle is not stored. It starts as a copy of the stored one, so Draw has a
    // target before the first UpdateDeviceRect.
    std::copy(rect, rect + 4, m_rectDevice);
    std::copy(size, size + 2, m_size);
    m_nItemNo = ar.ReadI32();
    m_dX = ar.ReadF64();
    m_dY = ar.ReadF64();
    m_dWidth = ar.ReadF64();
    m_dHeight = ar.ReadF64();
    // Old records hold no zoom factors: the members keep their values, and reading here would
    // consume the bytes of whatever follows.
    if (format > kRectItemFormatOld) {
        m_dZoomX = ar.ReadF64();
        m_dZoomY = ar.ReadF64();
    }
    if (format != kRectItemFormatOld && format != kRectItemFormat) throw ArchiveException(StorageCause::Generic);
}

// Recomputes the pixel rectangle from the item's drawing position and size under the view's
// present scale, then the zoom factors from the picture's natural extent. Draw uses the result, so
// this has to run again after the view or the item's geometry changes.
int CRectItem::UpdateDeviceRect(const CTovwinView& view)
{
    int left = 0, top = 0;
    view.DrawingToScreen(m_dX, m_dY, &left, &top, 0);
    // Converting NaN or an out-of-range double to int is undefined, so NaN becomes 0 and the rest
    // is clamped first. Fractions are cut off: a scale of 2 and a width of 50.7 give 101 pixels.
    auto truncated = [](double v) {
        if (!(v == v)) return 0;
        return static_cast<int>(std::clamp(v, -1e9, 1e9));
    };
    m_rect[0] = left;
    m_rect[1] = top;
    m_rect[2] = left + truncated(view.m_dScaleX * m_dWidth);
    m_rect[3] = top + truncated(view.m_dScaleY * m_dHeight);
    std::copy(m_rect, m_rect + 4, m_rectDevice);
    int32_t cx = 0, cy = 0;
    // Without a usable extent the zoom factors stay as they were, which also avoids a division by
    // zero.
    if (GetExtent(m_nDrawAspect, &cx, &cy) && cx > 0 && cy > 0) {
        const double paperScale = view.m_pDocument ? view.m_pDocument->m_dScale : 1.0;
        // A zoom of 1 means natural size: at paper scale 1, an extent of 5000 and a width of 50
        // give 100 / 5000 * 50 = 1.
        m_dZoomX = paperScale * 100 / cx * m_dWidth;
        m_dZoomY = paperScale * 100 / cy * m_dHeight;
    }
    return 1;
}

bool CRectItem::Draw(platform::DeviceContext* dc) const
{
    return DrawPicture(dc, m_rectDevice[0], m_rectDevice[1], m_rectDevice[2], m_rectDevice[3]);
}

// The SXF entry's reader, writer and what it leaves out: the extension
// tells the P21 form from the SFC one.
#include "engine/formats/sxf_import/sxf_drawing_format.h"

#include <algorithm>

#include "engine/document/open_save/format_left_out.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"
#include "engine/records/reference_paths.h"
#include "platform/files/win_paths.h"
#include "platform/imaging/tiff_layout.h"

namespace {

bool SxfFormatIsP21(const DrawingFileRequest& request) { return request.extension.find("P21") != std::string::npos; }

// One picture of a drawing that is a bilevel CCITT G4 TIFF, the only one an
// SXF file carries.
bool SxfFormatOnePictureFits(const CTovwinDoc& doc)
{
    const Cgyz* a = doc.Records();
    for (auto& r : WalkRecords(a, doc.m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        if (r.type() != kPrimImage) continue;
        char path[kPathBufferBytes] = {}, relative[kPathBufferBytes] = {};
        platform::TiffLayout layout;
        if (!GetReferencePaths(r.rec, path, relative) || !path[0] ||
            !platform::read_tiff_layout(platform::resolve_stored_path(path), layout))
            return false;
        const int bits = layout.planarConfiguration == 1 ? layout.bitsPerSample * layout.samplesPerPixel
                                                         : layout.bitsPerSample;
        return bits == 1 && layout.hasCompression && layout.compression == 4;
    }
    return false;
}

}  // namespace

int SxfFormatOpen(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request)
{
    doc.LoadDefaultTemplate();
    return OpenSxfDrawing(doc, path, SxfFormatIsP21(request) ? 1 : 0);
}

int SxfFormatSave(CTovwinDoc& doc, const char* path, const DrawingFileRequest& request)
{
    return SaveSxfDrawing(doc, path, SxfFormatIsP21(request) ? 1 : 0);
}

int SxfFormatLeftOut(const CTovwinDoc& doc, const DrawingFileRequest&)
{
    const int pictures = DrawingRecordTypeCount(doc, kPrimImage);
    // A block definition nothing places is not written as a figure.
    const bool out = DrawingHolds3D(doc) || DrawingHoldsLayouts(doc) || DrawingHoldsUnusedBlocks(doc) ||
                     (pictures > 0 && !(pictures == 1 && SxfFormatOnePictureFits(doc)));
    return (out ? kSaveNoticeLeftOut : 0) | (DrawingHoldsLongTexts(doc) ? kSaveNoticeTextsSplit : 0) |
           (DrawingHoldsExchangeProperties(doc) ? kSaveNoticePropertiesLeftOut : 0);
}

// What an open that succeeded tells its caller it could not take whole
// (bits of the document's m_nOpenNotice, reset by every open; the library's
// "GyzGetOpenNotice" hands them on, and the program tells the user).
#pragma once

// The file ended or was damaged before its end: what was read completely
// before the damage was opened, the rest is missing.
constexpr int kOpenNoticeDamaged = 1;
// Block references whose expansion would pass the block expansion budget
// (block_expansion_budget.h) were left unexpanded: they stay references,
// shown as their box, and are saved as they were.
constexpr int kOpenNoticeBlocksUnexpanded = 2;
// Entities of a DXF or DWG file carried extended data of other programs
// (XDATA), which the records have no place for: the drawing opened without
// it, and a save of the drawing cannot write it back.
constexpr int kOpenNoticeExtendedData = 4;
// Lines and curves of no size (a line of no length, a circle, arc or
// ellipse of no radius or no span, within the drawing tolerance) were left
// out: they show nothing and the records cannot hold them.
constexpr int kOpenNoticeEmptyShapesLeftOut = 8;
// Entities of a DXF or DWG file of kinds the drawing has no records for
// (proxy entities, 3D solids and regions, rays and construction lines,
// multi-lines, OLE frames, kinds unknown to the reader) were left out of
// the drawing.  A DWG save of the file's own version writes the kinds it
// kept as their bits back (kSaveNoticeLeftOut names those it could not);
// any other save is without them.
constexpr int kOpenNoticeEntitiesLeftOut = 16;

// What a save that succeeded tells its caller it left out (bits of the
// document's m_nSaveNotice, reset by every save; the library's
// "GyzGetSaveNotice" hands them on, and the program tells the user).
// Records the target format or version cannot hold were left out of the
// file (an R12 DWG's hatches and images, records kept from a DWG of
// another version, a block definition nothing places in a format that
// writes placed blocks as their records, the colour and line type of a
// jww layer); the drawing itself keeps them.
constexpr int kSaveNoticeLeftOut = 1;
// Files the drawing names (pictures, symbol and overlay drawings, their
// companions, the files of its materials) that an archive which carries
// them could not take: missing, unreadable, not of the kind named, or past
// the archive's size budget.  The drawing keeps every record and path.
constexpr int kSaveNoticeFilesLeftOut = 2;
// Names the target format has no place for (the layer names of a jwc
// file, which numbers its layers) were left out, or went out changed (a
// Japanese name an R10 DWG file cannot hold, a name made unique: the save's
// note names each); the drawing keeps them.
constexpr int kSaveNoticeNamesLeftOut = 4;
// What the open of the drawing could not keep is not in the file either:
// other programs' extended data (XDATA), which the drawing does not hold,
// the true colours of lines, texts and references, which it holds as their
// nearest index, widths that change along polylines, line weights its
// widths hold only as the nearest, line-type scales no free line type could
// keep, gradients it holds only as linear ones of two colours, and
// attributes and pattern hatches, which it holds as texts and lines
// (engine/support/kept_drawing_records.h counts each).
constexpr int kSaveNoticeOpenLosses = 8;
// What the target format holds in fewer values than the drawing was
// written as the nearest it holds, and reads back changed: colours beyond
// the pens of a jwc file or a jww file before 4.20 or the colours of a Gyw
// file, text sizes beyond a jwc file's ten text types of tenths of a
// millimetre on the sheet, layers a jwc file brings back under another
// number (engine layer 0 as layer 256) or a jww file as one, true colours
// of outlines and gradients in DXF and DWG before R2004 (their nearest
// index, their bands), records a format has no kind for written as the
// records they show (a dimension in jww, an ordinate dimension in SXF, a
// hatch in DXF and DWG as its lines).  The drawing keeps its own.
constexpr int kSaveNoticeMadeNearest = 16;
// Multi-line texts (long texts, an MTEXT's markup) were written as
// single-line texts, one a run of one look, in a format or version that
// has no multi-line texts (R10 and R12 DXF and DWG, jww, jwc, SXF, Gyw and
// Gyp); the looks within a text that the format's texts have no place for
// are left out.  The drawing keeps the texts whole.
constexpr int kSaveNoticeTextsSplit = 32;
// Properties of figures the target format or version has no place for were
// left out of the file: line weights (DXF and DWG before R2000), line-type
// scales of figures (R12 and before), and in jww, jwc, SXF and Gyw files
// polyline widths, true colours of outlines and line-type scales.  The
// drawing keeps them.
constexpr int kSaveNoticePropertiesLeftOut = 64;

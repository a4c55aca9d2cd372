/*
 * Moves whole drawing files between disk and memory images and decodes their header values.
 * Reading goes from the file's bytes through the format's image reader and a header range check,
 * and only then replaces the document's image, so a refused file leaves the old drawing in place.
 * Gyp headers are first turned into the block of 512 doubles that Gyw uses, which lets both
 * formats share one range check and one decoder. Writing builds the full image in memory before
 * the target is opened.
 */
#include "engine/formats/drawings/drawing_docs.h"

#include <cstring>
#include <new>

#include "main/files/format/codec/file_numbers.h"
#include "main/files/format/codec/gyp_header.h"
#include "main/files/format/codec/header_block.h"
#include "main/files/format/codec/header_ranges.h"
#include "platform/files/regular_file_read.h"
#include "platform/storage/stream_files.h"

namespace {

constexpr std::uint64_t kMaxFileBytes = 1ull << 32;

int ReadWhole(const std::string& path, std::string& bytes, std::string& error)
{
    if (platform::read_regular_file(path, kMaxFileBytes, bytes) != platform::FileReadStatus::kOk) {
        error = "cannot read " + path;
        return 0;
    }
    return 1;
}

// The commit comes last, after the bytes are all written; a failed open or write returns without
// it, and the old file stays.
int WriteWhole(const std::string& path, const std::string& bytes)
{
    platform::ReplacingFile file;
    if (!file.open(path)) return 0;
    if (!file.write_at(0, bytes.data(), bytes.size())) return 0;
    return file.commit() ? 1 : 0;
}

const uint8_t* BlockBytes(const double* h) { return reinterpret_cast<const uint8_t*>(h); }

// A whole file read into a document of either format, or its image written.
template <class Doc>
int ReadDocFile(Doc& doc, const std::string& path)
{
    // Either step leaves its reason in lastError: ReadWhole for a file that cannot be read,
    // ReadBytes for contents that are refused.
    std::string bytes;
    if (!ReadWhole(path, bytes, doc.lastError)) return 0;
    return doc.ReadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

template <class Doc>
int WriteDocFile(const Doc& doc, const std::string& path)
{
    // Bytes() may run out of memory while it builds the image. That happens before WriteWhole is
    // entered, so the target has not been touched when 0 is returned.
    try {
        return WriteWhole(path, doc.Bytes());
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// An empty header and `slots` cleared slots.
template <class Image>
void ResetImage(Image& image, std::size_t slots)
{
    std::memset(image.header, 0, sizeof image.header);
    image.resize(slots);
}

// Room for `slots` slots, the slots so far kept; false when memory runs out
// (the image is then as it was).
template <class Image>
bool GrowImage(Image& image, std::size_t slots)
{
    // Never shrinks: a smaller or equal count is a success with nothing done.
    if (slots <= image.slots) return true;
    try {
        // The only step that can run out of memory works on a separate image, and the swap follows
        // once the copy is complete. Going from 100 to 300 slots copies 7 * 100 words. The header
        // of the old image is not touched, as just the words and the slot count change over.
        Image grown;
        grown.resize(slots);
        for (int k = 0; k < 7; ++k)
            for (std::size_t i = 0; i < image.slots; ++i) grown.at(k, i) = image.at(k, i);
        image.words.swap(grown.words);
        image.slots = slots;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

// The format gates add up: a format 5 header passes those for 3, 4 and 5, and later ones may
// overwrite what earlier ones set. Fields behind a gate that is not reached keep the defaults of
// DrawingHeaderValues, apart from the shown layers, which are set below.
DrawingHeaderValues DecodeDrawingHeader(const double h[512])
{
    using namespace gyw_header;
    DrawingHeaderValues v;
    // A format number beyond the range of int reads as the latest format
    // (as the program compares it), NaN as none.
    v.format = file_number_clamped(h[0]);
    // Written as "greater than 0" so that zero, negative and NaN scales all become 1; the
    // denominator below falls back to 100 in the same way.
    v.scale = h[1] > 0 ? h[1] : 1.0;
    v.originX = h[2];
    v.originY = h[3];
    if (v.format >= 3) {
        v.pointX = h[43];
        v.pointY = h[44];
        v.value45 = h[45];
        v.value46 = h[46];
    }
    if (v.format >= 4) {
        for (int k = 0; k < 3; ++k) v.window[k] = h[47 + k];
        std::memcpy(v.shownLayers, BlockBytes(h) + kShownLayers, 32);
        std::memcpy(v.lockedLayers, BlockBytes(h) + kLockedCopy, 32);
        v.scaleDenominator = h[59] > 0 ? h[59] : 100.0;
        v.pasteX = h[60];
        v.pasteY = h[61];
    } else {
        // Before format 4 there is no layer mask to read, so every bit is set and all layers count
        // as shown; the zero default would hide them.
        std::memset(v.shownLayers, 0xFF, 32);
    }
    if (v.format >= 5) {
        // Replaces the mask taken from kLockedCopy under the format 4 gate, so this has to run
        // after it.
        std::memcpy(v.lockedLayers, BlockBytes(h) + kLockedLayers, 32);
        // Nine views of three doubles each, from double 70 (view 0, left x) to 70 + 3 * 8 + 2 = 96
        // (view 8, right x).
        for (int k = 0; k < 9; ++k)
            for (int j = 0; j < 3; ++j) v.views[k][j] = h[70 + 3 * k + j];
        // The comment may fill its field without a closing zero byte, so the length search is
        // bounded by the field.
        const char* text = reinterpret_cast<const char*>(BlockBytes(h) + kComment);
        v.title.assign(text, strnlen(text, kCommentBytes));
    }
    if (v.format >= 6) {
        v.value134 = h[134];
        v.value135 = h[135];
    }
    return v;
}

// ---- What both share ----

template <class Image>
void DrawingDriverDoc<Image>::Reset(std::size_t slots)
{
    ResetImage(image, slots);
}

template <class Image>
bool DrawingDriverDoc<Image>::Grow(std::size_t slots)
{
    return GrowImage(image, slots);
}

// The template bodies are in this source file, so other sources can link to them only through
// these instantiations. Another image type needs its own pair.
template void DrawingDriverDoc<GywImage>::Reset(std::size_t slots);
template void DrawingDriverDoc<GypImage>::Reset(std::size_t slots);
template bool DrawingDriverDoc<GywImage>::Grow(std::size_t slots);
template bool DrawingDriverDoc<GypImage>::Grow(std::size_t slots);

// ---- Gyw ----

int CGywDoc::ReadBytes(const uint8_t* data, std::size_t size)
{
    try {
        // Everything is read and checked in a local image; the document's image changes only in
        // the final move.
        GywImage read;
        const ImageCheck check = read_gyw_image(data, size, read);
        lastError = image_error_text(check);
        if (!check) return 0;
        // Header numbers the drawing cannot work with refuse the file, as
        // the program's reader refuses it.
        if (const HeaderRangeProblem p = check_header_ranges(read.header)) {
            lastError = std::string("header value out of range: ") + p.field;
            return 0;
        }
        image = std::move(read);
        return 1;
    } catch (const std::bad_alloc&) {
        lastError = "out of memory";
        return 0;
    }
}

int CGywDoc::ReadFile(const std::string& path) { return ReadDocFile(*this, path); }

int CGywDoc::WriteFile(const std::string& path) const { return WriteDocFile(*this, path); }

DrawingHeaderValues CGywDoc::DecodeHeader() const { return DecodeDrawingHeader(image.header); }


// ---- Gyp ----

int CGypDoc::ReadBytes(const uint8_t* data, std::size_t size)
{
    try {
        GypImage read;
        const ImageCheck check = read_gyp_image(data, size, read);
        lastError = image_error_text(check);
        if (!check) return 0;
        // The range check expects doubles in the Gyw layout, so the Gyp header is converted for
        // it. The converted block is dropped afterwards, and the image keeps the file's own header
        // bytes.
        double h[512];
        HeaderBlock(read.header, h);
        if (const HeaderRangeProblem p = check_header_ranges(h)) {
            lastError = std::string("header value out of range: ") + p.field;
            return 0;
        }
        image = std::move(read);
        return 1;
    } catch (const std::bad_alloc&) {
        lastError = "out of memory";
        return 0;
    }
}

int CGypDoc::ReadFile(const std::string& path) { return ReadDocFile(*this, path); }

int CGypDoc::WriteFile(const std::string& path) const { return WriteDocFile(*this, path); }

void CGypDoc::HeaderBlock(const uint8_t file[GYP_HEADER_BYTES], double h[512])
{
    // A new drawing's header with the file's values over it, as the
    // program reads a Gyp file.
    std::memset(h, 0, 512 * sizeof(double));
    // The defaults must go in before the conversion, which lays the file's values over them.
    set_header_block_defaults(h);
    // The converter's buffer holds the file's header from byte 4 on; the four bytes before it are
    // zero.
    uint8_t buffer[GYP_HEADER_BUFFER] = {};
    std::memcpy(buffer + 4, file, GYP_HEADER_BYTES);
    gyp_header_to_doubles(h, buffer);
}

// The file's format number has to be in h[0] before DecodeDrawingHeader runs, since its gates go
// by that value. For format 4 the decoder also fills the locked layers from the block's copy,
// which is why they are cleared again afterwards.
DrawingHeaderValues CGypDoc::DecodeHeader() const
{
    double h[512];
    HeaderBlock(image.header, h);
    // The format number is the file's (the conversion keeps the block's).
    h[0] = mbf_single_to_double(image.header);
    DrawingHeaderValues v = DecodeDrawingHeader(h);
    // Gyp keeps no locked layers before format 5.
    if (v.format < 5) std::memset(v.lockedLayers, 0, 32);
    return v;
}

// Counterpart of HeaderBlock: the four leading bytes of the buffer are left behind, and the slots
// of the image stay as they are.
void CGypDoc::EncodeHeader(const double header[512])
{
    uint8_t buffer[GYP_HEADER_BUFFER];
    gyp_header_from_doubles(header, buffer);
    std::memcpy(image.header, buffer + 4, GYP_HEADER_BYTES);
}

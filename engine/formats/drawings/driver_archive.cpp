// The Gyw and Gyp drivers read from an archive: the header block as it
// stands, then each of the seven arrays in pieces, into the slots the
// driver has already made room for.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/support/codecs/archive_stream.h"
#include "engine/formats/drawings/drawing_docs.h"

namespace {

constexpr std::size_t kDriverArchivePieceWords = 8192;

// The words of one array, little-endian in the archive, in pieces of at
// most 8192 words followed by the remainder.
template <class Word>
void DriverArchiveReadWords(ArchiveStream& archive, Word* words, std::size_t count)
{
    unsigned char piece[kDriverArchivePieceWords * sizeof(Word)];
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(kDriverArchivePieceWords, count - done);
        archive.Read(piece, n * sizeof(Word));
        for (std::size_t i = 0; i < n; ++i) {
            Word w = 0;
            for (std::size_t b = 0; b < sizeof(Word); ++b)
                w = static_cast<Word>(w | static_cast<Word>(piece[i * sizeof(Word) + b]) << (8 * b));
            words[done + i] = w;
        }
        done += n;
    }
}

template <class Image>
void DriverArchiveRead(ArchiveStream& archive, Image& image, void* header, std::size_t headerBytes)
{
    if (!archive.IsLoading()) return;
    archive.Read(header, headerBytes);
    for (int k = 0; k < 7; ++k)
        if (image.slots) DriverArchiveReadWords(archive, &image.at(k, 0), image.slots);
}

}  // namespace

template <class Image>
void DrawingDriverDoc<Image>::ReadArchive(ArchiveStream& archive)
{
    // A Gyw header's doubles are the file's bytes on this little-endian
    // machine, as ReadGyw takes them.
    DriverArchiveRead(archive, image, image.header, sizeof image.header);
}

template void DrawingDriverDoc<GywImage>::ReadArchive(ArchiveStream& archive);
template void DrawingDriverDoc<GypImage>::ReadArchive(ArchiveStream& archive);

// Pictures a jww drawing of version 700 or more carries inside itself,
// after its block definitions: a count, then for each picture its name (a
// text), its size (a DWORD) and its bytes.  A picture text names one by
// "%temp%" and the picture's name; the entry may hold that name plus ".gz",
// its bytes then gzip-compressed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class JwwArchive;

struct JwwEmbeddedImage {
    std::string name;   // as stored (CP932), ".gz" included
    std::string bytes;  // as stored
};
using JwwImageList = std::vector<JwwEmbeddedImage>;

// The most bytes one picture may have once inflated.
constexpr std::size_t kJwwMaxImageBytes = std::size_t{256} << 20;

// Reads or writes the picture list.  Reading never goes past the end: a
// count or a size beyond what is left is an end-of-file failure, as a cut
// list is; a file that ends where the list would begin has none.
void SerializeJwwImages(JwwArchive& ar, JwwImageList& images);

// The name a picture text gives after "%temp%" (leading separators dropped),
// or empty when the path does not start with "%temp%" (case ignored).
std::string JwwEmbeddedImageName(std::string_view path);
// The entry of that name, or of that name plus ".gz" (case ignored); -1.
int FindJwwEmbeddedImage(const JwwImageList& images, std::string_view name);
// The picture's own bytes: the stored bytes, or for a ".gz" entry the
// inflated member; false for damaged compressed data (a bad header, a cut
// or corrupt stream, a wrong check value or length) or more than the cap.
bool JwwEmbeddedImageBytes(const JwwEmbeddedImage& image, std::string& out,
                           std::size_t cap = kJwwMaxImageBytes);
// Inflates one gzip member under the same rules.
bool JwwGunzip(std::string_view gz, std::string& out, std::size_t cap = kJwwMaxImageBytes);

// Reading an OM3 model chunk by chunk into the document.
#include "engine/formats/models/om3_read.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/document/tovwin_doc.h"
#include "engine/formats/old_versions/old_version_records.h"
#include "platform/storage/stream_files.h"
#include "platform/files/win_paths.h"

namespace {

// Walks a model's chunks in file order while the material and transform in force stay in members
// and vertices and triangles collect in two lists. Each vertex is transformed as it is read; a
// material chunk, a transform chunk or the end of the walk calls Flush, which turns the lists into
// document records and empties them. The flush comes before the new values are stored, so a group
// is emitted with the material and flags that preceded it. OpenOm3Model runs one reader and maps
// its result to the document's error code.
constexpr int kOm3ChunkVertex = 2;
constexpr int kOm3ChunkTriangle = 3;
constexpr int kOm3ChunkMaterial = 4;
constexpr int kOm3ChunkTransform = 6;
constexpr size_t kOm3VertexBytes = 80;
constexpr size_t kOm3TriangleBytes = 12;
constexpr size_t kOm3MaterialBytes = 72;
constexpr size_t kOm3TransformBytes = 132;

// The negated test sends NaN to 0 together with zero and negative values, so the cast sees nothing
// outside 0..255. The scale is 256: 0.5 gives 128, and 1.0 gives 256, which is clamped to 255.
int om3_colour_byte(float f)
{
    const double v = static_cast<double>(f) * 256.0;
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<int>(v);
}

}  // namespace

void COm3Read::Face(const Om3Vertex& a, const Om3Vertex& b, const Om3Vertex& c)
{
    const double xs[4] = {a.x, b.x, c.x, a.x}, ys[4] = {a.y, b.y, c.y, a.y}, zs[4] = {a.z, b.z, c.z, a.z};
    doc->AddPolyline3D(4, xs, ys, zs, 1);
}

bool COm3Read::Flush()
{
    bool sound = true;
    const int n = static_cast<int>(vertices.size());
    // A dropped or empty group counts as sound: its triangle indices are not checked and m_CurAttr
    // stays as it was.
    if (!(transform.flags & 1) && n > 0 && doc) {
        // The low byte plus one gives a layer in 1..256: a stored 0x104 becomes 4 + 1 = 5.
        doc->m_CurAttr.layer = static_cast<uint16_t>((material.layer & 0xFF) + 1);
        const uint32_t rgb = static_cast<uint32_t>(om3_colour_byte(material.colour[0])) |
                             (static_cast<uint32_t>(om3_colour_byte(material.colour[1])) << 8) |
                             (static_cast<uint32_t>(om3_colour_byte(material.colour[2])) << 16);
        const int colour = NearestColour(*doc, rgb, 1, 256);
        if (colour > 0) doc->m_CurAttr.color = static_cast<uint16_t>(colour);
        const std::vector<Om3Vertex>& p = vertices;
        switch (material.mode) {
        case 0:
            for (const Om3Vertex& v : p) doc->AddPoint(v.x, v.y, v.z, 1);
            break;
        case 1:
            // With five vertices k stops after 1, because 2 * 2 + 1 is not below 5, and the last
            // vertex is left out.
            for (int k = 0; 2 * k + 1 < n; ++k)
                doc->AddLine3D(p[2 * k].x, p[2 * k].y, p[2 * k].z, p[2 * k + 1].x, p[2 * k + 1].y, p[2 * k + 1].z);
            break;
        case 2:
            if (n >= 2) {
                std::vector<double> xs, ys, zs;
                for (const Om3Vertex& v : p) {
                    xs.push_back(v.x);
                    ys.push_back(v.y);
                    zs.push_back(v.z);
                }
                doc->AddPolyline3D(n, xs.data(), ys.data(), zs.data(), 0);
            }
            break;
        case 3:
            for (int k = 0; 3 * k + 2 < n; ++k) Face(p[3 * k], p[3 * k + 1], p[3 * k + 2]);
            break;
        case 4:
            // Each step makes two faces, the second with its last two corners swapped so that both
            // turn the same way. For n = 5, i = 1 gives (0 1 2) and (1 3 2), and i = 3 gives (2 3
            // 4) alone.
            for (int i = 1; i + 1 < n; i += 2) {
                Face(p[i - 1], p[i], p[i + 1]);
                if (i + 2 < n) Face(p[i], p[i + 2], p[i + 1]);
            }
            break;
        case 5:
            for (int i = 2; i < n; ++i) Face(p[0], p[i - 1], p[i]);
            break;
        case 6:
            for (const Om3Triangle& t : triangles) {
                // Indices count from 0 within the group, so they can be checked once all its
                // vertices are in. The break leaves just the loop, and the lists are still emptied
                // below.
                if (t.a < 0 || t.a >= n || t.b < 0 || t.b >= n || t.c < 0 || t.c >= n) {
                    sound = false;
                    break;
                }
                Face(p[t.a], p[t.b], p[t.c]);
            }
            break;
        default: break;
        }
    }
    vertices.clear();
    triangles.clear();
    return sound;
}

int COm3Read::Read(const char* path)
{
    if (!path || !*path) return kOm3NoPath;
    vertices.clear();
    triangles.clear();
    platform::InputFile f;
    if (!f.open(platform::resolve_stored_path(path))) return kOm3CannotOpen;
    uint8_t head[12];
    if (f.read_at(0, head, sizeof head) != static_cast<long long>(sizeof head)) return kOm3CannotOpen;
    headerWord3 = LoadU32LE(head + 8);

    const uint64_t size = f.size();
    uint64_t at = sizeof head;
    std::vector<uint8_t> body;
    while (at + 8 <= size) {
        uint8_t chunk[8];
        if (f.read_at(at, chunk, sizeof chunk) != static_cast<long long>(sizeof chunk)) break;
        const int32_t type = LoadI32LE(chunk);
        const int32_t chunkSize = LoadI32LE(chunk + 4);
        // A chunk of fewer than 8 bytes would never advance: the walk ends
        // there with what was read.
        if (chunkSize < 8) break;
        // The loop condition and the size check above keep both subtractions from wrapping. A
        // chunk that runs past the end of the file counts just the bytes present.
        const uint64_t bodyBytes = std::min<uint64_t>(static_cast<uint64_t>(chunkSize) - 8, size - at - 8);
        auto readBody = [&](size_t need) {
            if (bodyBytes < need) return false;
            body.resize(need);
            return f.read_at(at + 8, body.data(), need) == static_cast<long long>(need);
        };
        switch (type) {
        case kOm3ChunkVertex:
            if (readBody(kOm3VertexBytes)) {
                const double x = LoadF64LE(body.data()), y = LoadF64LE(body.data() + 8),
                             z = LoadF64LE(body.data() + 16);
                const auto& m = transform.m;
                // The fourth column gives w. A w of 0 makes the quotients infinite or NaN, which
                // the finite check below turns into damage.
                const double w = x * m[3] + y * m[7] + z * m[11] + m[15];
                Om3Vertex v{(x * m[0] + y * m[4] + z * m[8] + m[12]) / w, (x * m[1] + y * m[5] + z * m[9] + m[13]) / w,
                            (x * m[2] + y * m[6] + z * m[10] + m[14]) / w};
                if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
                    // Emits the vertices read before the bad one; the result is damaged whatever
                    // Flush returns.
                    Flush();
                    return kOm3Damaged;
                }
                vertices.push_back(v);
            }
            break;
        case kOm3ChunkTriangle:
            if (readBody(kOm3TriangleBytes))
                triangles.push_back({LoadI32LE(body.data()), LoadI32LE(body.data() + 4), LoadI32LE(body.data() + 8)});
            break;
        case kOm3ChunkMaterial:
            // Flushing comes first even when the body proves too short, so such a chunk still ends
            // the group but leaves the old material in force.
            if (!Flush()) return kOm3Damaged;
            if (readBody(kOm3MaterialBytes)) {
                material.mode = LoadI32LE(body.data());
                for (int k = 0; k < 4; ++k) material.colour[k] = LoadF32LE(body.data() + 4 + 4 * k);
                material.layer = LoadI32LE(body.data() + 64);
            }
            break;
        case kOm3ChunkTransform:
            if (!Flush()) return kOm3Damaged;
            if (readBody(kOm3TransformBytes)) {
                transform.flags = LoadI32LE(body.data());
                for (int k = 0; k < 16; ++k) transform.m[static_cast<size_t>(k)] = LoadF64LE(body.data() + 4 + 8 * k);
            }
            break;
        default: break;
        }
        // The step uses the stored size, not the bytes read, which is how unknown and short chunks
        // are passed over.
        at += static_cast<uint64_t>(chunkSize);
    }
    // No chunk follows the last group, so it is emitted here.
    return Flush() ? 0 : kOm3Damaged;
}

int OpenOm3Model(CTovwinDoc& doc, const char* path)
{
    COm3Read reader;
    reader.doc = &doc;
    const int result = reader.Read(path);
    if (result == 0) return 1;
    doc.m_nLastError = result == kOm3Damaged ? 0x10001 : 0x10008;
    return 0;
}

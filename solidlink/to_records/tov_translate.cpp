// Writing nodes as records: the TranslateIntoTov members of the node
// classes and the entry point that writes a node tree into a new area.
#include "solidlink/to_records/tov_translate.h"

#include "solidlink/nodes/tov_nodes.h"
#include "solidlink/to_records/tov_record_writer.h"

// These members differ only in the node they pass on. They append at *index of an existing area,
// or allocate one when *area is null, and so also write kinds that the entry point below refuses,
// such as a single face.
void CWNGShikiTov::TranslateIntoTov(Cgyz** area, long* index) const { tov_write::Translate(this, area, index); }
void CWNGBodyTov::TranslateIntoTov(Cgyz** area, long* index) const { tov_write::Translate(this, area, index); }
void CWNGFaceTov::TranslateIntoTov(Cgyz** area, long* index) const { tov_write::Translate(this, area, index); }
void CWNGLoopTov::TranslateIntoTov(Cgyz** area, long* index) const { tov_write::Translate(this, area, index); }
void CWNGEdgeTov::TranslateIntoTov(Cgyz** area, long* index) const { tov_write::Translate(this, area, index); }
void CWNGDrawingTov::TranslateIntoTov(Cgyz** area, long* index) const { tov_write::Translate(this, area, index); }

Cgyz* TranslateIntoTov(const CWNGFoundation* node) {
    if (!node) return nullptr;
    const unsigned short kind = node->getFoundation();
    // The range test relies on the figure kinds from polyline to canvas being numbered without a
    // gap.
    const bool written = kind == WNGKind::kBody || kind == WNGKind::kShiki ||
                         (kind >= WNGKind::kPolyline && kind <= WNGKind::kCanvas);
    if (!written) return nullptr;
    Cgyz* area = nullptr;
    // Without an index the writer starts from a local 0. The area stays null if the node writes
    // nothing.
    tov_write::Translate(node, &area, nullptr);
    return area;
}

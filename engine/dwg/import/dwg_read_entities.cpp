// The attribute step every encoder applies to its records, the conversion
// of one entity of a space or a block, and the block table records made
// into engine block definitions.
#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/records/outline_colours.h"
#include "engine/records/record_walk.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/import/conversion_protocol.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/kit_building.h"
#include "engine/exchange/kit_palette.h"
#include "engine/exchange/od_error.h"
#include "engine/support/long_name_table.h"
#include "platform/text/ascii_case.h"

namespace {

// The work array of an entity.
constexpr int kDwgWorkCells = 5120;
// Cells cleared after an entity beyond those it reported (its makers write
// whole cells, so nothing further can hold data).
constexpr int kDwgWorkDirtyCells = 64;

void dwgentity_set_layer(Cgyz* rec, int layer)
{
    const uint16_t word = CellU16(rec, kCellLayerWord);
    SetCellU16(rec, kCellLayerWord, static_cast<uint16_t>((word & ~0x1FFu) | (static_cast<unsigned>(layer) & 0x1FFu)));
}

// Whether a group 2 of any entity of the drawing (the block a reference or
// a dimension names) names the record: only then can a definition made of
// it be referenced.
bool dwgentity_block_is_named(const OdDbSymbolTable& blocks, const OdDbBlockTableRecord& record)
{
    const OdString name = record.getName();
    for (const OdDbSymbolTableRecord* r : blocks.records()) {
        const auto* holder = kitCast<OdDbBlockTableRecord>(r);
        if (!holder) continue;
        for (const OdDbEntity* e : holder->entities()) {
            if (!e) continue;
            for (size_t i = 0; i < e->groupCount(); ++i) {
                const KitGroup& g = e->group(i);
                if (g.code == 2 && g.size == name.size() && kitSameName(e->text(g), name)) return true;
            }
        }
    }
    return false;
}

// Model space as a definition: the import reads its entities into the
// records, and a definition nothing references goes with the purge after
// the open.  Such a definition (model space read, no reference naming it)
// takes only the entities whose conversion leaves more than its cells
// behind (group numbers, the blocks it names and expands, fonts, pictures),
// so that the records of the open are those of the whole definition.
bool dwgentity_thin_model_definition(const CDwgRead& r, const OdDbSymbolTable& blocks,
                                      const OdDbBlockTableRecord& record)
{
    if (!r.bReadModelSpace || !kitSameName(record.getName(), u"*Model_Space")) return false;
    const OdDbBlockBegin* begin = record.blockBegin();
    if ((record.integer(70) & 1) || (begin && (begin->integer(70) & 1))) return false;
    return !dwgentity_block_is_named(blocks, record);
}

}  // namespace

bool DwgGrowWorkArray(Cgyz** cells, int* capacity, int n)
{
    if (n <= *capacity) return true;
    if (n > CellArray::kMaxCells) return false;
    Cgyz* fresh = new (std::nothrow) Cgyz[static_cast<size_t>(n)];
    if (!fresh) return false;
    std::memset(fresh, 0, static_cast<size_t>(n) * sizeof(Cgyz));
    if (*cells && *capacity > 0) std::memcpy(fresh, *cells, static_cast<size_t>(*capacity) * sizeof(Cgyz));
    delete[] *cells;
    *cells = fresh;
    *capacity = n;
    return true;
}

namespace {

// The groups of an entity's attributes, the first of each code, found in
// one pass (as find() finds them).
struct DwgEntityAttributeGroups {
    const KitGroup* layer = nullptr;       // 8
    const KitGroup* lineType = nullptr;    // 6
    const KitGroup* colour = nullptr;      // 62
    const KitGroup* trueColour = nullptr;  // 420
    const KitGroup* weight = nullptr;      // 370
    const KitGroup* scale = nullptr;       // 48

    explicit DwgEntityAttributeGroups(const OdDbEntity& e)
    {
        for (size_t i = 0, n = e.groupCount(); i < n; ++i) {
            const KitGroup& g = e.group(i);
            const KitGroup** slot = nullptr;
            switch (g.code) {
            case 8: slot = &layer; break;
            case 6: slot = &lineType; break;
            case 62: slot = &colour; break;
            case 420: slot = &trueColour; break;
            case 370: slot = &weight; break;
            case 48: slot = &scale; break;
            default: continue;
            }
            if (!*slot) *slot = &g;
        }
    }
    // As colorIndex(), trueColor() and lineWeight() give them.
    int ColorIndex() const
    {
        const int64_t c = colour ? colour->integer : 256;
        return c < 0 || c > 256 ? 256 : static_cast<int>(c);
    }
    int64_t TrueColor() const { return trueColour ? (trueColour->integer & 0xFFFFFF) : -1; }
    int LineWeight() const { return static_cast<int>(weight ? weight->integer : -1); }
    double LineTypeScale() const { return scale ? scale->real : 1.0; }
};

}  // namespace

CDwgRead::DwgEntityAttributeValues CDwgRead::EntityAttributeValues(const OdDbEntity* entity)
{
    DwgEntityAttributeValues v;
    const DwgEntityAttributeGroups groups(*entity);
    // 1. Layer.
    int entry = -1;
    try {
        entry = groups.layer ? FindLayerOfKitGroup(*entity, *groups.layer) : FindLayerOfKitName(u"0");
    } catch (const OdError&) {
        entry = -1;
    }
    v.layer = entry >= 0 ? pLayers[static_cast<size_t>(entry)].engineLayer : 0;
    const DwgReadLayer* layerEntry =
        entry >= 0 ? &pLayers[static_cast<size_t>(entry)] : (nLayers > 0 ? &pLayers[0] : nullptr);

    // 2. Colour.
    int colour = 7;
    bool colourByBlock = false;
    try {
        int index = groups.ColorIndex();
        // A true colour (with or without the index written beside it) goes
        // by its nearest index.
        const int64_t trueColour = groups.TrueColor();
        if (trueColour >= 0 && (!groups.colour || (index != 0 && index != 256)))
            index = kitNearestColorIndex(static_cast<uint32_t>(trueColour));
        if (index == 0) {
            if (bInBlockDefinition) colourByBlock = true;
            else colour = 7;
        } else if (index == 256) {
            const int li = layerEntry ? std::abs(static_cast<int>(layerEntry->colorIndex)) : 7;
            colour = li < static_cast<int>(pColors.size()) ? pColors[static_cast<size_t>(li)].engineColor : 7;
        } else if (index >= 1 && index <= 255 && index < static_cast<int>(pColors.size())) {
            colour = pColors[static_cast<size_t>(index)].engineColor;
        } else {
            colour = 7;
        }
    } catch (const OdError&) {
        colour = 7;
        colourByBlock = false;
    }
    // By block inside a block's definition: 255, which each reference's
    // expansion gives the reference's colour and the export writes by
    // block again.
    v.colour = colourByBlock ? kDwgByBlock : static_cast<uint8_t>(colour);

    // 3. Line type.
    int lineType = 1;
    try {
        const DwgKitLineTypeName& named =
            groups.lineType ? LineTypeOfKitGroup(*entity, *groups.lineType) : AbsentLineType();
        if (named.kind == 0) {
            lineType = bInBlockDefinition ? kDwgByBlock : 1;
        } else if (named.kind == 1) {
            lineType = layerEntry ? ByLayerLineType(static_cast<int>(layerEntry - pLayers.data())) : 1;
        } else if (!named.empty) {
            lineType = named.entry >= 0 ? LineTypeNumberOf(named.entry) : 1;
        }
        // A figure's line-type scale: a line type of its own, scaled.
        if (lineType >= 1) lineType = ScaledLineType(lineType, groups.LineTypeScale(), &v.scaleLeftOut);
    } catch (const OdError&) {
        lineType = 1;
    }
    v.lineType = static_cast<uint8_t>(lineType);

    // 4. Width.
    int width = 1;
    if (bConvertWidth) {
        try {
            int w = groups.LineWeight();
            if (w == -1) w = layerEntry ? layerEntry->lineWeight : -3;
            // ByBlock (-2) and Default (-3), also the layer's, give the
            // default width.
            if (w < 0) {
                width = nDefWidth;
            } else {
                int best = 0, bestDistance = 0;
                for (int i = 1; i <= 16; ++i) {
                    const int pen = LoadU16LE(pDocument->WidthEntry(i) + width_entry::kValue);
                    const int d = std::abs(pen - w);
                    if (best == 0 || d < bestDistance) {
                        best = i;
                        bestDistance = d;
                    }
                }
                width = best > 0 ? best : 1;
                // A weight of 0 and the default look alike (the thinnest
                // width); another the widths lack went by the nearest.
                v.weightToNearest = w > 0 && bestDistance != 0;
            }
        } catch (const OdError&) {
            width = 1;
        }
    }
    v.width = static_cast<uint8_t>(width);
    return v;
}

int CDwgRead::ApplyEntityAttributes(Cgyz* rec, const OdDbEntity* entity)
{
    // The values of the entity, found once for all the records it makes (a
    // polyline's segments, a hatch's lines) while it is being encoded.
    DwgEntityAttributeMemo& m = attributeMemo_;
    if (!attributeMemoOn_) {
        m.entity = nullptr;
        m.values = EntityAttributeValues(entity);
    } else if (!m.entity || m.entity != entity || m.inBlock != bInBlockDefinition || m.document != pDocument ||
               m.convertWidth != bConvertWidth || m.defaultWidth != nDefWidth) {
        m.entity = nullptr;
        m.values = EntityAttributeValues(entity);
        m.entity = entity;
        m.inBlock = bInBlockDefinition;
        m.document = pDocument;
        m.convertWidth = bConvertWidth;
        m.defaultWidth = nDefWidth;
    }
    const DwgEntityAttributeValues& v = m.values;
    // 1. Layer; 2. colour; 3. line type; 4. width.
    dwgentity_set_layer(rec, v.layer);
    curLayer = CellU16(rec, kCellLayerWord) & 0x1FF;
    SetCellU8(rec, kCellColor, v.colour);
    curColor = v.colour == 0 ? 256 : v.colour;
    SetCellU8(rec, kCellLineType, v.lineType);
    curLineType = v.lineType;
    SetCellU8(rec, kCellWidth, v.width);
    curWidth = v.width;

    // 5. Group; 6. the document's active attribute.
    SetCellU16(rec, kCellGroup, static_cast<uint16_t>(nCurrentGroup & 0xFFFF));
    curGroup = nCurrentGroup & 0xFFFF;
    CurrentAttribute& a = pDocument->m_CurAttr;
    a.layer = static_cast<uint16_t>(curLayer);
    a.color = static_cast<uint16_t>(curColor);
    a.ltype = static_cast<uint8_t>(curLineType);
    a.width = static_cast<uint8_t>(curWidth);
    a.group = static_cast<uint16_t>(curGroup);
    return 1;
}

int CDwgRead::FindLayerOfKitName(std::u16string_view name)
{
    const auto it = layerOfKitName_.find(name);
    if (it != layerOfKitName_.end()) return it->second;
    const int entry = FindLayer(kitCp932(OdString(name)));
    layerOfKitName_.emplace(OdString(name), entry);
    return entry;
}

void CDwgRead::KeepKitGroupNamesOf(const OdDbDatabase* db)
{
    if (db == groupNamesDb_) return;
    layerOfKitText_.clear();
    lineTypeOfKitText_.clear();
    groupNamesDb_ = db;
}

int CDwgRead::FindLayerOfKitGroup(const OdDbEntity& entity, const KitGroup& g)
{
    if (g.size > kKitSharedNameChars) return FindLayerOfKitName(entity.textView(g));
    KeepKitGroupNamesOf(entity.database());
    const auto it = layerOfKitText_.find(g.text);
    if (it != layerOfKitText_.end() && it->second.first == g.size) return it->second.second;
    const int entry = FindLayerOfKitName(entity.textView(g));
    layerOfKitText_[g.text] = {g.size, entry};
    return entry;
}

const CDwgRead::DwgKitLineTypeName& CDwgRead::AbsentLineType()
{
    if (!absentLineType_) absentLineType_ = &LineTypeOfKitName(u"ByLayer");
    return *absentLineType_;
}

const CDwgRead::DwgKitLineTypeName& CDwgRead::LineTypeOfKitGroup(const OdDbEntity& entity, const KitGroup& g)
{
    if (g.size > kKitSharedNameChars) return LineTypeOfKitName(entity.textView(g));
    KeepKitGroupNamesOf(entity.database());
    const auto it = lineTypeOfKitText_.find(g.text);
    if (it != lineTypeOfKitText_.end() && it->second.first == g.size) return *it->second.second;
    const DwgKitLineTypeName& named = LineTypeOfKitName(entity.textView(g));
    lineTypeOfKitText_[g.text] = {g.size, &named};
    return named;
}

int CDwgRead::FindTextStyleOfKitName(std::u16string_view name)
{
    const auto it = textStyleOfKitName_.find(name);
    if (it != textStyleOfKitName_.end()) return it->second;
    const int entry = FindTextStyle(kitCp932(OdString(name)));
    textStyleOfKitName_.emplace(OdString(name), entry);
    return entry;
}

const CDwgRead::DwgKitLineTypeName& CDwgRead::LineTypeOfKitName(std::u16string_view name)
{
    const auto it = lineTypeOfKitName_.find(name);
    if (it != lineTypeOfKitName_.end()) return it->second;
    const std::string cp = kitCp932(OdString(name));
    DwgKitLineTypeName named;
    if (platform::equal_ascii_nocase(cp, "BYBLOCK")) {
        named.kind = 0;
    } else if (platform::equal_ascii_nocase(cp, "BYLAYER")) {
        named.kind = 1;
    } else {
        named.empty = cp.empty();
        if (!named.empty) named.entry = FindLinetype(cp);
    }
    return lineTypeOfKitName_.emplace(OdString(name), named).first->second;
}

int CDwgRead::ByLayerLineType(int layerEntry)
{
    if (layerEntry < 0 || layerEntry >= static_cast<int>(pLayers.size())) return 1;
    if (layerLineType_.size() != pLayers.size()) layerLineType_.assign(pLayers.size(), -2);
    int& lt = layerLineType_[static_cast<size_t>(layerEntry)];
    if (lt == -2) {
        const std::string& look = pLayers[static_cast<size_t>(layerEntry)].lineTypeName;
        lt = look.empty() ? -1 : FindLinetype(look);
    }
    return lt >= 0 ? LineTypeNumberOf(lt) : 1;
}

const std::string& CDwgRead::BlockRecordName(const OdDbBlockTableRecord* record)
{
    const auto it = blockRecordName_.find(record);
    if (it != blockRecordName_.end()) return it->second;
    return blockRecordName_.emplace(record, kitCp932(record->getName())).first->second;
}

void CDwgRead::KeepKitNamesOf(const OdDbDatabase* db)
{
    if (db == kitNamesDb_) return;
    recordOfReference_.clear();
    styleVertical_.clear();
    kitNamesDb_ = db;
}

OdDbBlockTableRecord* CDwgRead::RecordOfReference(const OdDbBlockReference* e)
{
    KeepKitNamesOf(e->database());
    const OdString name = e->blockName();
    const auto it = recordOfReference_.find(name);
    if (it != recordOfReference_.end()) return it->second;
    auto* record = kitCast<OdDbBlockTableRecord>(e->blockTableRecord().openObject());
    recordOfReference_.emplace(name, record);
    return record;
}

void CDwgRead::ForgetKitNames()
{
    kitNamesDb_ = nullptr;
    recordOfReference_.clear();
    styleVertical_.clear();
    layerOfKitName_.clear();
    textStyleOfKitName_.clear();
    lineTypeOfKitName_.clear();
    layerOfKitText_.clear();
    lineTypeOfKitText_.clear();
    groupNamesDb_ = nullptr;
    absentLineType_ = nullptr;
    textShapeSpecLooked_.clear();
    blockRecordName_.clear();
    layerLineType_.clear();
}

void CDwgRead::CountDropped(const OdDbEntity* entity)
{
    const std::string kind = entity ? entity->dxfName() : std::string("?");
    for (auto& k : droppedKinds)
        if (k.first == kind) {
            ++k.second;
            return;
        }
    droppedKinds.emplace_back(kind, 1);
}

std::string CDwgRead::DroppedNote() const
{
    std::string note;
    for (const auto& k : droppedKinds) {
        char line[160];
        std::snprintf(line, sizeof line, "読めなかった図形: %s %d 個", k.first.c_str(), k.second);
        if (!note.empty()) note += '\n';
        note += line;
    }
    if (nHatchesOutlined > 0) {
        char line[160];
        std::snprintf(line, sizeof line, "模様の線が多すぎて境界だけにしたハッチング: %d 個", nHatchesOutlined);
        if (!note.empty()) note += '\n';
        note += line;
    }
    return note;
}

// The encoder's records of one entity in the work array; their count, 0
// for none, -1 when the kit failed inside the entity (it is dropped).
CDDEncode* CDwgRead::EncoderFor(const OdDbEntity* entity)
{
    const OdRxClass* cls = entity ? entity->isA() : nullptr;
    for (const auto& [c, encoder] : encoderOfClass_)
        if (c == cls) return encoder;
    CDDEncode* encoder = EncoderOf(entity);
    encoderOfClass_.emplace_back(cls, encoder);
    return encoder;
}

int CDwgRead::EncodeEntity(OdDbEntity* entity)
{
    CDDEncode* encoder = EncoderFor(entity);
    encoder->pDocument = pDocument;
    encoder->pConverter = this;
    if (!work_ && !DwgGrowWorkArray(&work_, &workCapacity_, kDwgWorkCells)) return -1;
    // The entity's attribute values are kept for its records while it is
    // encoded (it does not change meanwhile), and forgotten after.
    struct MemoScope {
        CDwgRead& r;
        bool was;
        explicit MemoScope(CDwgRead& reader) : r(reader), was(reader.attributeMemoOn_)
        {
            r.attributeMemo_ = {};
            r.attributeMemoOn_ = true;
        }
        ~MemoScope()
        {
            r.attributeMemo_ = {};
            r.attributeMemoOn_ = was;
        }
        MemoScope(const MemoScope&) = delete;
        MemoScope& operator=(const MemoScope&) = delete;
    } memo(*this);
    // An entity of a kind that converts to nothing is left out (once an
    // entity, counted by the conversion of model space for a thin
    // definition's).
    if (!encoder->Converts() && !bThinDefinition_) unconvertedEntities.insert(entity->handle());
    int count = 0;
    try {
        encoder->Encode(entity, &count, &work_, &workCapacity_);
    } catch (const std::exception&) {
        std::memset(work_, 0, static_cast<size_t>(workCapacity_) * sizeof(Cgyz));
        if (!bThinDefinition_) CountDropped(entity);
        return -1;
    }
    if (count < 0 || count > workCapacity_) count = 0;
    // Extended data of other programs has no place in the records (an
    // entity counts once, also when its block is converted as well).
    // A true colour of an outline went by its nearest index.  Both found in
    // one pass over the groups.
    if (count > 0) {
        bool foreign = false, trueColour = false;
        for (size_t i = 0, n = entity->groupCount(); i < n && !(foreign && trueColour); ++i) {
            const KitGroup& g = entity->group(i);
            if (g.code == 420) trueColour = true;
            else if (g.code == 1001 && !foreign && !kitSameName(entity->textView(g), u"ACAD")) foreign = true;
        }
        if (foreign) extendedDataEntities.insert(entity->handle());
        if (trueColour && !kitCast<OdDbSolid>(entity) && !kitCast<OdDbHatch>(entity) &&
            !KeepOutlineTrueColour(entity, count))
            trueColorEntities.insert(entity->handle());
        if (attributeMemo_.entity == entity) {
            if (attributeMemo_.values.weightToNearest) lineWeightEntities.insert(entity->handle());
            if (attributeMemo_.values.scaleLeftOut) lineTypeScaleEntities.insert(entity->handle());
        }
    }
    return count;
}

bool CDwgRead::KeepOutlineTrueColour(const OdDbEntity* entity, int count)
{
    // As the colour step takes it: a true colour with an index of its own
    // beside it (ByLayer or ByBlock index: the index rules).
    const int64_t rgb = entity->trueColor();
    const KitGroup* index = entity->find(62);
    if (rgb < 0 || (index && (index->integer == 0 || index->integer == 256))) return true;
    const int32_t bgr = static_cast<int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
    bool kept = true;
    for (auto& r : WalkRecords(work_, 0, count))
        if (PrimIsDrawable(r.rec) && !SetRecordOutlineRgb(r.rec, bgr)) kept = false;
    return kept;
}

int CDwgRead::ConvertEntity(OdDbObjectId id)
{
    auto* entity = kitCast<OdDbEntity>(id.openObject());
    if (!entity) throw OdError(eNotThatKindOfClass);
    if (!entity->isVisible()) return 1;
    basePoint[0] = basePoint[1] = basePoint[2] = 0;
    const int count = EncodeEntity(entity);
    if (count < 0) return 0;
    if (count > 0) pDocument->AppendRecords(count, work_);
    std::memset(work_, 0, static_cast<size_t>(std::min(workCapacity_, count + kDwgWorkDirtyCells)) * sizeof(Cgyz));
    return 1;
}

int CDwgRead::ConvertBlockEntity(BlockDefinition& def, OdDbObjectId id)
{
    auto* entity = kitCast<OdDbEntity>(id.openObject());
    if (!entity) throw OdError(eNotThatKindOfClass);
    if (!entity->isVisible()) return 1;
    const int count = EncodeEntity(entity);
    if (count < 0) return 0;
    if (count > 0) {
        const int first = pDocument->AppendToBlock(def, count, work_);
        if (first >= 0 && !bThinDefinition_) pDocument->WidenBlockExtents(def, first, count);
    }
    std::memset(work_, 0, static_cast<size_t>(std::min(workCapacity_, count + kDwgWorkDirtyCells)) * sizeof(Cgyz));
    return 1;
}

int CDwgRead::ConvertBlocks()
{
    OdDbDatabase* db = pDwgDoc->database();
    const auto* table = kitCast<OdDbSymbolTable>(db->getBlockTableId().openObject());
    pBlockIds.clear();
    if (table)
        for (const OdDbSymbolTableRecord* r : table->records())
            if (kitCast<OdDbBlockTableRecord>(r) && !r->isErased()) pBlockIds.push_back(r->objectId());
    nBlockIds = static_cast<int>(pBlockIds.size());
    const int n = nBlockIds;
    CTovwinDoc& doc = *pDocument;
    if (doc.m_nBlocks + n + 10 >= doc.m_Blocks.capacity() && !doc.ResizeBlockTable(doc.m_nBlocks + n + 50)) {
        bInBlockDefinition = 0;
        return 0;
    }
    bInBlockDefinition = 1;
    for (const OdDbObjectId& id : pBlockIds) {
        auto* record = kitCast<OdDbBlockTableRecord>(id.openObject());
        if (!record) continue;
        const bool thin = dwgentity_thin_model_definition(*this, *table, *record);
        char name[40];
        std::string blockName;
        // Anonymous: the flag of the record, or of its BLOCK as DXF files keep it.
        const OdDbBlockBegin* begin = record->blockBegin();
        if ((record->integer(70) & 1) || (begin && (begin->integer(70) & 1))) {
            std::snprintf(name, sizeof name, "anmb%llX", static_cast<unsigned long long>(record->handle()));
            blockName = name;
        } else {
            blockName = kitCp932(record->getName());
        }
        BlockDefinition& def = doc.m_Blocks[doc.m_nBlocks];
        std::memset(def.header, 0, sizeof def.header);
        def.cells.Free();
        def.names.clear();
        doc.SetLongName(kLongNameBlock, def.header, blockName.c_str());
        for (int k = 0; k < 3; ++k) {
            StoreF64LE(def.header + block_def::kMax + 8 * k, -DBL_MAX);
            StoreF64LE(def.header + block_def::kMin + 8 * k, DBL_MAX);
        }
        if (!def.cells.Allocate(2)) continue;
        def.Records()[0].bytes[kCellType] = kPrimEnd;
        def.SetUsed(0);
        def.SyncCapacity();
        const size_t entities = record->entities().size();
        if (entities > 1 && entities < static_cast<size_t>(CellArray::kMaxCells / kReservedCellsPerEntity))
            doc.ReserveBlockRoom(def, static_cast<int>(entities) * kReservedCellsPerEntity);
        const OdGePoint3d origin = record->origin();
        basePoint[0] = origin.x;
        basePoint[1] = origin.y;
        basePoint[2] = origin.z;
        // The entities of a thin definition are counted as dropped by the
        // conversion of model space only, and its extents (of a part) are
        // never measured.
        bThinDefinition_ = thin;
        for (OdDbEntity* e : record->entities())
            if (e && !e->isErased() && !(thin && EncoderFor(e)->WritesOnlyItsCells()))
                ConvertBlockEntity(def, e->objectId());
        bThinDefinition_ = false;
        def.Records()[def.Used()].bytes[kCellType] = kPrimEnd;
        def.SyncCapacity();
        if (def.Used() == 0)
            for (int k = 0; k < 3; ++k) {
                StoreF64LE(def.header + block_def::kMax + 8 * k, 0);
                StoreF64LE(def.header + block_def::kMin + 8 * k, 0);
            }
        ++doc.m_nBlocks;
    }
    bInBlockDefinition = 0;
    return 1;
}

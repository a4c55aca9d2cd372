// Layers in use, the first free layer, all settings pushed and popped
// together, and attributes of a dimension's texts.
#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/document/tovwin_doc.h"

namespace {

// The tables in the order they are pushed and popped with the attribute.
constexpr TableStack kSettingsTables[] = {TableStack::Layers,          TableStack::Colors, TableStack::LineTypes,
                                          TableStack::Widths, TableStack::MaterialDefinitions, TableStack::LightDefinitions};
constexpr int kSettingsDepth = 4;

}  // namespace

int CTovwinDoc::MarkUsedLayers(int intoBlocks)
{
    for (int layer = 0; layer < kLayerTableEntries; ++layer)
        m_Layers[layer][layer_entry::kFlags] &= static_cast<uint8_t>(~kLayerInUse);
    const int all = intoBlocks == 1 ? 1 : 0;
    SetUsedLayerBits(all);
    // The records of the layouts use layers too (and the model's, while a
    // layout is entered).
    for (const LayoutCellSlot& slot : m_LayoutCells) SetUsedLayerBitsOf(slot.cells.data(), slot.usedCells, all);
    if (m_bModelParked) SetUsedLayerBitsOf(m_ParkedModel.cells.data(), m_ParkedModel.usedCells, all);
    return 0;
}

int CTovwinDoc::FirstUnusedLayer(int start)
{
    MarkUsedLayers(0);
    const int lowest = engineSettings.m_bUseLayer0 ? 0 : 1;
    const int from = start < 0 ? lowest : start;
    auto free_in = [&](int first, int end) {
        for (int layer = first < lowest ? lowest : first; layer < end && layer <= 256; ++layer)
            if (!(m_Layers[layer][layer_entry::kFlags] & kLayerInUse)) return layer;
        return -1;
    };
    int layer = free_in(from, 257);
    if (layer < 0 && engineSettings.m_bLayerSearchWrap && start > 0) layer = free_in(lowest, start);
    return layer;
}

int CTovwinDoc::PushAllSettings()
{
    // All or nothing: a stack that is full leaves every stack as it was.
    for (TableStack t : kSettingsTables)
        if (TableStackDepth(t) >= kSettingsDepth) return 0;
    if (!PushAttribute()) return 0;
    int pushed = 0;
    for (TableStack t : kSettingsTables) {
        if (!PushTable(t)) break;
        ++pushed;
    }
    if (pushed == 6) return 1;
    while (pushed > 0) PopTable(kSettingsTables[--pushed]);
    PopAttribute();
    return 0;
}

int CTovwinDoc::PopAllSettings()
{
    if (AttributeStackDepth() == 0) return 0;
    for (TableStack t : kSettingsTables)
        if (TableStackDepth(t) == 0) return 0;
    PopAttribute();
    for (TableStack t : kSettingsTables) PopTable(t);
    return 1;
}

int CTovwinDoc::SetDimensionTextAttribute(Cgyz* dimension, int which, int value)
{
    if (!dimension || PrimType(dimension) != kPrimDimension) return 0;
    int result = 0;
    for (auto& m : WalkMembers(dimension).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* rec = m.rec;
        uint8_t type = PrimType(rec);
        if (type == kPrimText || type == kPrimNumText) {
            switch (which) {
            case 0: result = PrimSetLayer(value, rec); break;
            case 1: result = PrimSetColor(value, rec); break;
            case 2: result = PrimSetLineType(value, rec); break;
            case 3: result = PrimSetLineWidth(value, rec); break;
            case 4: result = PrimSetGroup(value, rec); break;
            default: break;
            }
        }
    }
    return result;
}

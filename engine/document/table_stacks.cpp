// Four-deep save stacks of the layer, colour, line type, width, light and
// material tables, for temporary changes.
#include <cstring>

#include "engine/document/tovwin_doc.h"

namespace {

// PushTable fills slots 0 to 3 of a table's row in m_TableStacks, so each row needs at least this
// many.
constexpr int kStackDepth = 4;

}  // namespace

// Gives the start and byte count of one whole table, so that push and pop copy it as a single run
// from its first row; an unlisted value gives null and 0.
uint8_t* CTovwinDoc::TableBytes(TableStack which, std::size_t* size)
{
    switch (which) {
    case TableStack::Layers:
        *size = static_cast<std::size_t>(kLayerCount) * kLayerEntryBytes;
        return &m_Layers[0][0];
    case TableStack::Colors:
        *size = static_cast<std::size_t>(kColorCount) * kColorEntryBytes;
        return &m_Colors[0][0];
    case TableStack::LineTypes:
        *size = sizeof m_LineTypes;
        return &m_LineTypes[0][0];
    case TableStack::Widths:
        *size = sizeof m_Widths;
        return &m_Widths[0][0];
    case TableStack::LightDefinitions:
        *size = sizeof m_LightDefinitions;
        return &m_LightDefinitions[0][0];
    case TableStack::MaterialDefinitions:
        *size = sizeof m_MaterialDefinitions;
        return &m_MaterialDefinitions[0][0];
    }
    *size = 0;
    return nullptr;
}

int CTovwinDoc::PushTable(TableStack which)
{
    const int s = static_cast<int>(which);
    int& depth = m_nTableStackDepth[s];
    if (depth >= kStackDepth) return 0;
    std::size_t size = 0;
    const uint8_t* table = TableBytes(which, &size);
    engine::ByteBlock& slot = m_TableStacks[s][depth];
    if (!slot.Allocate(size)) return 0;
    std::memcpy(slot.data(), table, size);
    // The depth rises only after the copy, so a full stack or a failed allocation returns 0 with
    // the stack as it was.
    ++depth;
    return 1;
}

int CTovwinDoc::PopTable(TableStack which)
{
    const int s = static_cast<int>(which);
    int& depth = m_nTableStackDepth[s];
    if (depth == 0) return 0;
    // Lowered first, as the depth counts filled slots: at depth 2 the newest copy is in slot 1.
    --depth;
    std::size_t size = 0;
    uint8_t* table = TableBytes(which, &size);
    engine::ByteBlock& slot = m_TableStacks[s][depth];
    std::memcpy(table, slot.data(), size);
    slot.Free();
    return 1;
}

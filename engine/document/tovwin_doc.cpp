#include "engine/document/tovwin_doc.h"

#include <cstring>
#include <new>

#include "engine/api/engine_app.h"
#include "platform/files/compound_file.h"

std::unique_ptr<CTovwinDoc> CTovwinDoc::CreateObject()
{
    if (!engine::AllocationAllowed()) return nullptr;
    return std::unique_ptr<CTovwinDoc>(new (std::nothrow) CTovwinDoc);
}

CTovwinDoc::CTovwinDoc()
{
    m_bEmbedFiles = theApp.m_bEmbedFiles;
    m_bEmbedExtData = theApp.m_bEmbedExtData;
    m_nDocumentValue = theApp.m_nDocumentValue;
    SetTextStyleF64(m_TextFontA, text_style::kHeight, 5.0);
    SetTextStyleF64(m_TextFontB, text_style::kHeight, 5.0);
}
CTovwinDoc::~CTovwinDoc() = default;

int CTovwinDoc::InitRecordStore(int cells)
{
    m_CurAttr = CurrentAttribute{};
    SetTableDefaults();
    if (!AllocHeaderBuffer()) return 0;
    if (!AllocRecordArray(cells)) return 0;
    if (!AllocBlockTable(100)) return 0;
    if (!AllocHatchPatternTable(100)) return 0;
    return 1;
}

int CTovwinDoc::AllocHeaderBuffer()
{
    return m_Header.Allocate(kFileHeaderBytes) ? 1 : 0;
}

int CTovwinDoc::AllocRecordArray(int n)
{
    FreeRecordArray();
    // The end marker needs one cell.
    if (n < 1 || !m_Records.Allocate(n)) {
        m_Records.Free();
        return 0;
    }
    m_nUsedCells = 0;
    m_nRecordCount = 0;
    Cgyz end = {};
    end.bytes[kCellType] = kPrimEnd;
    WriteCells(0, 1, &end);
    return 1;
}

int CTovwinDoc::AllocBlockTable(int n)
{
    m_nBlocks = 0;
    return m_Blocks.Allocate(n) ? 1 : 0;
}

int CTovwinDoc::AllocHatchPatternTable(int n)
{
    m_nHatchPatterns = 0;
    return m_HatchPatterns.Allocate(n) ? 1 : 0;
}

int CTovwinDoc::ResizeBlockTable(int n)
{
    if (n < m_nBlocks) return 0;  // never drops defined blocks
    return m_Blocks.Resize(n) ? 1 : 0;
}

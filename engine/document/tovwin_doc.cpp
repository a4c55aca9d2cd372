/*
 * Makes, resets and destroys the document object and allocates its main stores. A new drawing runs
 * through OnNewDocument: contents emptied, temporary storage made, ResetDocument called to
 * allocate the arrays and set defaults, then the template, layouts and paper frame. The
 * constructor alone allocates no record array, so an object fresh from CreateObject must be reset
 * before records are added. The allocators also reset the counts that belong to their array, which
 * keeps counts and contents in step.
 */
#include "engine/document/tovwin_doc.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <new>
#include <string_view>

#include "engine/support/engine_settings.h"
#include "engine/document/doc_template.h"
#include "engine/records/engine_neighbours.h"
#include "platform/storage/compound_file.h"
#include "platform/text/cp932.h"

namespace {

// The characters that may not begin a line and those that may not end one.
constexpr std::string_view kKinsokuHeadUtf8 =
    "!%),.:;?]}°’”‰′″℃、。々〉》」』】〕゛゜ゝゞ・ヽヾ！％），．：；？］｝｡｣､･ﾞﾟ";
constexpr std::string_view kKinsokuTailUtf8 = "$([\\{‘“〈《「『【〔＄（［｛｢￥";

// Their CP932 forms, made once.
const std::string& KinsokuHeadCp932()
{
    static const std::string text = platform::utf8_to_cp932(kKinsokuHeadUtf8);
    return text;
}
const std::string& KinsokuTailCp932()
{
    static const std::string text = platform::utf8_to_cp932(kKinsokuTailUtf8);
    return text;
}

void CopyKinsokuSet(char (&field)[256], const std::string& text)
{
    std::memset(field, 0, sizeof field);
    // At most 255 bytes are copied, so the zero fill always leaves a terminator.
    std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
}

}  // namespace

std::unique_ptr<CTovwinDoc> CTovwinDoc::CreateObject()
{
    if (!engine::AllocationAllowed()) return nullptr;
    // The nothrow form turns a failed allocation of this large object into the null that callers
    // test for.
    return std::unique_ptr<CTovwinDoc>(new (std::nothrow) CTovwinDoc);
}

CTovwinDoc::CTovwinDoc()
{
    m_tTimeStamp = static_cast<int64_t>(std::time(nullptr));
    for (LayoutEntry& e : m_Layouts) {
        e.plotScale = e.sizeFactor = e.textFactor = 1.0;
        for (double& g : e.grid) g = 10.0;
    }
    m_bEmbedFiles = engineSettings.m_bEmbedFiles;
    m_bEmbedExtData = engineSettings.m_bEmbedExtData;
    m_nDocumentValue = engineSettings.m_nDocumentValue;
    SetTextStyleF64(m_TextFontA, text_style::kHeight, 5.0);
    SetTextStyleF64(m_TextFontB, text_style::kHeight, 5.0);
    // An end marker in the first cell makes the outline read as empty until BuildPaperFrame fills
    // it.
    m_PaperFrame[0].bytes[kCellType] = kPrimEnd;
    // The view comes last: it may look at the document.
    const EngineNeighbours& hooks = engine_neighbours();
    // Both hooks are required, so no view is made that could not be deleted. The deleter is kept
    // with the document, and later changes to the hook table do not affect it.
    if (hooks.make_view && hooks.delete_view) {
        m_pView = hooks.make_view(*this);
        if (m_pView) m_pViewDeleter = hooks.delete_view;
    }
}

CTovwinDoc::~CTovwinDoc()
{
    // The model's array comes back to the main fields, so that each array
    // is owned (and freed) exactly once.
    LeaveLayout();
    ClearImageCache();
    ClearMetafileCache();
    // The view goes while the document's members are still alive, since it may refer to them.
    if (m_pView && m_pViewDeleter) m_pViewDeleter(m_pView);
    m_pView = nullptr;
    if (m_pTemplate) m_pTemplate->RemoveDocument(this);
}

int CTovwinDoc::ResetDocument(int cells)
{
    m_CurAttr = CurrentAttribute{};
    m_nSelected = 0;
    ResetExtentsToPaper();
    SetTableDefaults();
    m_nSavedVersion = 0;
    if (!AllocHeaderBuffer()) return 0;
    if (!AllocRecordArray(cells)) return 0;
    if (!AllocBlockTable(100)) return 0;
    if (!AllocHatchPatternTable(100)) return 0;
    CopyKinsokuSet(m_szKinsokuHead, KinsokuHeadCp932());
    CopyKinsokuSet(m_szKinsokuTail, KinsokuTailCp932());
    // Mode 0 leaves the choice to AdjustLineBreakKinsoku, which decides for each line from its
    // spacing and the room left.
    m_nKinsokuHeadMode = 0;
    m_nKinsokuTailMode = 0;
    return 1;
}

int CTovwinDoc::OnNewDocument()
{
    // What the document framework does for a new document: empty it, mark
    // it unmodified and give it a temporary root storage.
    DeleteContents();
    SetModifiedFlag(0);
    if (!CreateTempStorage(0)) return 0;
    if (!ResetDocument(3000)) return 0;
    // The result is ignored because a missing template is no failure: the defaults just set then
    // stand. It runs before the layouts and frame are built, as a template can change the paper
    // settings.
    LoadDefaultTemplate();
    SetUpLayouts();
    BuildPaperFrame();
    return 1;
}

void CTovwinDoc::SetPathName(const char* path, int /*addToRecent*/)
{
    if (path == nullptr || *path == '\0') {
        m_strPathName.clear();
        m_strDocumentTitle.clear();
        return;
    }
    m_strPathName = path;
    const std::string_view p(m_strPathName);
    // Either separator counts, so "a/b\c.gyz" gives the title "c.gyz"; a path ending in a
    // separator gives an empty one.
    const std::size_t cut = p.find_last_of("\\/");
    m_strDocumentTitle = std::string(cut == std::string_view::npos ? p : p.substr(cut + 1));
}

int CTovwinDoc::AllocHeaderBuffer()
{
    return m_Header.Allocate(kFileHeaderBytes) ? 1 : 0;
}

int CTovwinDoc::AllocRecordArray(int n)
{
    // The old array is released before the new one is requested, so its records are gone even when
    // this fails.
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
    // An empty array is one end marker at index 0, the index m_nUsedCells now holds.
    WriteCells(0, 1, &end);
    return 1;
}

int CTovwinDoc::AllocBlockTable(int n)
{
    m_nBlocks = 0;
    // The name index describes the old entries and must not answer searches in the new table.
    m_BlockNameIndex.Invalidate();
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

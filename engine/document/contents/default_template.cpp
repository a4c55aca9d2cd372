// The default template: the drawing "tovwin.gyz" in the engine's folder,
// from which every new drawing and every drawing read from a foreign format
// takes its print and paper settings, current attribute, tables, block
// definitions and hatch patterns.  It is opened as an auxiliary document
// (from a private copy when a user has it open) and closed again.
#include <cstring>
#include <string>

#include "engine/records/engine_neighbours.h"
#include "engine/support/engine_settings.h"
#include "engine/document/contents/gyz_file_header.h"
#include "engine/document/tovwin_doc.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

constexpr int kTemplateOwner = 3;  // the owner value of the template's document

// The template file of the engine's folder, its name found ignoring case.
std::string TemplateDefaultPath()
{
    // Without an engine folder there is no default template; the empty result makes the load
    // return 0.
    const std::string& folder = engineSettings.m_strEngineFolder;
    if (folder.empty()) return {};
    // The name found on disk is returned, not the one searched for, so the path also works where
    // file names are case-sensitive. A folder of that name is passed over.
    for (const platform::DirEntry& e : platform::list_matching(folder + "/tovwin.gyz"))
        if (!e.is_dir) return folder + "/" + e.name;
    return {};
}

// Copies the used cells and the one after them, which holds the end marker. With count 1 two cells
// are copied into an area of three. A source too small to hold the marker is refused before the
// target is touched.
bool TemplateCopyArea(CellArray& target, const CellArray& source, int count)
{
    if (source.empty() || count < 0 || count >= source.capacity()) return false;
    if (!target.Allocate(count + 2)) return false;
    std::memcpy(target.data(), source.data(), (static_cast<std::size_t>(count) + 1) * sizeof(Cgyz));
    return true;
}

// Guards against a template that leads to itself.
int g_templateDepth = 0;

}  // namespace

// Returns 1 when the template was taken and 0 when there was none to take. Nothing in this
// document changes before the template is open and its header found complete, so after a 0 the
// earlier settings stand.
int CTovwinDoc::LoadDefaultTemplate(const char* path)
{
    const std::string file = path != nullptr && *path ? std::string(path) : TemplateDefaultPath();
    // A load started while a template is being opened ends here, which stops the recursion.
    if (file.empty() || !platform::file_exists(platform::resolve_stored_path(file)) || g_templateDepth > 0) return 0;
    ++g_templateDepth;
    // Saved because the opens below may change it; it is put back whether or not they succeed.
    const int savedAux = engineSettings.m_bAuxOpen;
    CTovwinDoc* t = nullptr;
    if (!EngineIsDocumentOpen(file.c_str())) t = EngineOpenAuxDocument(file.c_str(), 0, 0, kTemplateOwner);
    // Reached when the file is already open and also when the direct open failed, so the copy is
    // the second try in both cases.
    if (t == nullptr) t = EngineOpenAuxDocumentCopy(file.c_str(), 0, 1, 0, kTemplateOwner);
    engineSettings.m_bAuxOpen = savedAux;
    --g_templateDepth;
    if (t == nullptr || t->m_Header.size() < sizeof(GyzFileHeader)) {
        if (t) t->OnCloseDocument();
        return 0;
    }
    GyzFileHeader h;
    std::memcpy(&h, t->m_Header.data(), sizeof h);
    // These two numbers decide which groups below are taken. A group the template's header does
    // not carry keeps this document's values.
    const int version = h.version, revision = h.revision;

    m_nPrintMode = t->m_nPrintMode;
    std::memcpy(m_nPrintValues, t->m_nPrintValues, sizeof m_nPrintValues);
    std::memcpy(m_dPrintMargins, t->m_dPrintMargins, sizeof m_dPrintMargins);
    m_dPrintScale = t->m_dPrintScale;
    m_bMarginsOn = t->m_bMarginsOn;
    m_nPrintScaleMode = t->m_nPrintScaleMode;
    m_bWidthByColor = t->m_bWidthByColor;
    m_bFitToMargins = t->m_bFitToMargins;
    m_nPrintAlignment = t->m_nPrintAlignment;
    m_dGridSpacing[0] = h.gridSpacingX;
    m_dGridSpacing[1] = h.gridSpacingY;
    if (revision >= 1) {
        m_bPlotScaleFollowsPrint = t->m_bPlotScaleFollowsPrint;
        m_nDrawingValue88 = t->m_nDrawingValue88;
    }
    if (revision >= 2) {
        m_dDrawingValue89 = t->m_dDrawingValue89;
        // Paper rotation needs the engine setting as well as revision 2.
        if (engineSettings.m_bTemplatePaperRotated) m_bPaperRotated = t->m_bPaperRotated;
        m_crDocumentColor = t->m_crDocumentColor;
        m_bViewSnapAssist = t->m_bViewSnapAssist;
        // Taken from the header field by field, so a value out of range leaves the current one in
        // place.
        ApplyHeaderCurrentAttribute(h, m_CurAttr);
    }
    if (version >= 3) {
        m_strNames[0] = t->m_strNames[0];
        m_strNames[1] = t->m_strNames[1];
        std::memcpy(m_nDocumentInts1744, t->m_nDocumentInts1744, sizeof m_nDocumentInts1744);
        m_TextFontA = t->m_TextFontA;
        m_TextFontB = t->m_TextFontB;
        m_nPaperExtraFlag = t->m_nPaperExtraFlag;
        m_nDrawingValue1860 = t->m_nDrawingValue1860;
        std::memcpy(m_PaperRect, t->m_PaperRect, sizeof m_PaperRect);
    }
    if (version >= 5) m_bEmbedFiles = t->m_bEmbedFiles;
    if (version >= 6) {
        m_bEmbedExtData = t->m_bEmbedExtData;
        m_bWhiteNotPrinted = t->m_bWhiteNotPrinted;
        m_bZeroWidthNotPrinted = t->m_bZeroWidthNotPrinted;
        m_nDrawingValue91 = t->m_nDrawingValue91;
        m_nDrawingValue95 = t->m_nDrawingValue95;
        // Values outside 0 to 256 become 256: 300 and -1 both do, while 0 stays.
        m_nDrawingValue96 = t->m_nDrawingValue96 >= 0 && t->m_nDrawingValue96 <= 256 ? t->m_nDrawingValue96 : 256;
    }

    // Whole table entries.
    for (int i = 0; i <= 256; ++i) std::memcpy(m_Layers[i], t->m_Layers[i], kLayerEntryBytes);
    for (int i = 0; i <= 256; ++i) std::memcpy(m_Colors[i], t->m_Colors[i], kColorEntryBytes);
    for (int i = 0; i <= 32; ++i) std::memcpy(m_LineTypes[i], t->m_LineTypes[i], kLineTypeEntryBytes);
    for (int i = 0; i <= 16; ++i) std::memcpy(m_Widths[i], t->m_Widths[i], kWidthEntryBytes);
    // Starts at 1: text style 0 remains this document's own.
    for (int i = 1; i <= 31; ++i) m_TextStyles[i] = t->m_TextStyles[i];

    // Block definitions and hatch patterns: copies with areas of their own.
    for (int i = 0; i < m_nBlocks && i < m_Blocks.capacity(); ++i) m_Blocks[i] = BlockDefinition{};
    // The count stays 0 until the new entries are complete. If the table cannot grow, the document
    // has no blocks, but the load still returns 1.
    m_nBlocks = 0;
    const int blocks = t->m_nBlocks;
    // Keeps more than ten entries spare: 95 blocks in a table of 100 fail the test, as 105 is not
    // below 100, and the table is resized to 145.
    if (blocks > 0 && (blocks + 10 < m_Blocks.capacity() || ResizeBlockTable(blocks + 50))) {
        for (int i = 0; i < blocks; ++i) {
            const BlockDefinition& from = t->m_Blocks[i];
            BlockDefinition& to = m_Blocks[i];
            to = BlockDefinition{};
            std::memcpy(to.header, from.header, sizeof to.header);
            to.names = from.names;
            if (TemplateCopyArea(to.cells, from.cells, from.Used())) {
                // The copied header still states the capacity of the template's area; this sets it
                // to that of the new one.
                to.SyncCapacity();
            } else {
                // Without a copied area the header must not claim any cells. The definition keeps
                // its name and its place in the table, so the indexes match the template's.
                to.SetUsed(0);
                StoreI32LE(to.header + block_def::kCapacity, 0);
            }
        }
        m_nBlocks = blocks;
    }
    for (int i = 0; i < m_nHatchPatterns && i < m_HatchPatterns.capacity(); ++i) m_HatchPatterns[i] = HatchPatternEntry{};
    m_nHatchPatterns = 0;
    const int patterns = t->m_nHatchPatterns;
    if (patterns > 0 &&
        (patterns + 10 < m_HatchPatterns.capacity() || ResizeHatchPatternTable(patterns + 50))) {
        for (int i = 0; i < patterns; ++i) {
            const HatchPatternEntry& from = t->m_HatchPatterns[i];
            HatchPatternEntry& to = m_HatchPatterns[i];
            to = HatchPatternEntry{};
            std::memcpy(to.header, from.header, sizeof to.header);
            // A pattern whose cells could not be copied stays in the table with a count of 0.
            if (!TemplateCopyArea(to.cells, from.cells, from.Count())) to.SetCount(0);
        }
        m_nHatchPatterns = patterns;
    }

    // The template's document goes (its closing deletes it).
    t->DeleteContents();
    // Read before closing, because t may no longer exist afterwards. The delete below is only for
    // a document that does not delete itself.
    const int autoDelete = t->m_bAutoDelete;
    t->OnCloseDocument();
    if (!autoDelete) delete t;
    return 1;
}

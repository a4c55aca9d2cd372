// Saving the document by the target's extension: the model is current
// during the save, the entry of the target's format (drawing_formats.h)
// writes, and the layout that was entered before is entered again.
#include "engine/support/engine_settings.h"
#include "engine/document/open_save/drawing_formats.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/tovwin_doc.h"

namespace {

constexpr int kErrSaveNoPath = 0x20009;

}  // namespace

int CTovwinDoc::OnSaveDocument(const char* path)
{
    m_nLastError = 0;
    m_nSaveNotice = 0;
    if (path == nullptr || *path == '\0') {
        m_nLastError = kErrSaveNoPath;
        return 0;
    }
    if (m_bSecured) {
        m_nLastError = kErrSaveLocked;
        return 0;
    }
    const int active = m_bModelParked ? m_nActiveLayout : 0;
    LeaveLayout();
    // The save's expansions (explode passes, writers, the relinking after
    // it) draw on one budget sized by the drawing.
    const BlockExpansionScope expansionScope(*this, BlockExpansionDrawingBytes(*this));
    const OpenSaveSteps& steps = open_save_steps();
    if (!m_bNoRefRefresh && steps.rebase_references) steps.rebase_references(*this, path);
    const std::string ext = UpperExtensionOf(path);
    CompactRecords();

    const DrawingFormat* format = SaveFormatOfExtension(ext);
    const int ok = SaveWithDrawingFormat(*this, path, DrawingFileRequest{format, ext});
    if (format && !format->keepsStorage && ok == 1) CreateTempStorage(0);
    if (ext.find("GYS") == std::string::npos) ResetSecureHeader();
    LeaveLayout();
    if (active > 0) EnterLayout(active);
    if (!ok && m_nLastError == 0) m_nLastError = kErrSaveFailed;
    return ok;
}

int CTovwinDoc::SaveCopyAs(const char* path)
{
    // A copy is saved by the dispatch with the application's copy switch
    // raised; the document keeps its own path name.
    const int saving = engineSettings.m_bSavingCopy;
    engineSettings.m_bSavingCopy = 1;
    const std::string keptPath = m_strPathName, keptTitle = m_strDocumentTitle;
    const int result = OnSaveDocument(path);
    m_strPathName = keptPath;
    m_strDocumentTitle = keptTitle;
    engineSettings.m_bSavingCopy = saving;
    return result;
}

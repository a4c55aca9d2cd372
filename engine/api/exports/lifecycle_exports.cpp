// The lifecycle exports: the settings file, making, opening, saving and
// deleting documents, file-to-file conversion and the last error number.
#include <cstring>
#include <string>
#include <string_view>

#include "engine/document/references/file_caches.h"
#include "engine/api/exports/export_guard.h"
#include "engine/api/roof/easy_roof.h"
#include "engine/document/doc_template.h"
#include "engine/document/storage/secure_state.h"
#include "engine/formats/drawings/drawing_glue.h"
#include "platform/text/ascii_case.h"

namespace {

// Turns C calls into work on documents and reports failures through engine-wide numbers kept in
// theApp. Opening and saving a caller's document go through two shared helpers that clear the last
// error and their own notice first, then copy the document's numbers out for the getters at the
// end. The file-to-file exports work on a temporary document and close it before they return.
// Closing comes before the purge of cached drawings, since the purge drops only what no document
// still refers to. Passwords are set on the document just before an open or save and reset after
// it.
std::string_view GyzLifecycleText(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

// Closes a document as GyzDelete does: emptied, its scratch files removed,
// freed (documents of the template delete themselves when closed).
void GyzLifecycleClose(CTovwinDoc* doc)
{
    doc->DeleteContents();
    // The flag is read before OnCloseDocument, because a self-deleting document may be gone once
    // that call returns.
    if (!doc->m_bAutoDelete) {
        doc->OnCloseDocument();
        delete doc;
        return;
    }
    doc->OnCloseDocument();
}

// The cached drawings no document refers to any more go.
void GyzLifecyclePurge()
{
    theApp.PurgeUnusedSymbols();
    theApp.PurgeUnusedOverlays();
}

// A temporary document for the file-to-file exports; null when none can be made.
CTovwinDoc* GyzLifecycleTemporary() { return theApp.DocTemplate().OpenDocumentFile(nullptr, 1); }

// Opens the path into the document; the document's error number on failure.
int GyzLifecycleOpen(CTovwinDoc* doc, const char* path)
{
    // Cleared before the null test, so a null document answers 0 with no error number left from an
    // earlier call.
    theApp.m_nLastErrorNo = 0;
    theApp.m_nOpenNotice = 0;
    if (doc == nullptr) return 0;
    if (path == nullptr || doc->OnOpenDocument(path) != 1) {
        // A null path never reaches OnOpenDocument, so the document's own number would be an old
        // one; the general number stands in.
        theApp.m_nLastErrorNo = path == nullptr ? kErrOpenFailed : doc->m_nLastError;
        // A failed open leaves a number other than 0 even when the document gave none.
        if (theApp.m_nLastErrorNo == 0) theApp.m_nLastErrorNo = kErrOpenFailed;
        return 0;
    }
    theApp.m_nOpenNotice = doc->m_nOpenNotice;
    // The path is taken over only after a good open, so a failed one does not rename the document.
    doc->SetPathName(path);
    return 1;
}

// Saves under the path and, on success only, makes it the document's path, so a save under a new
// name also renames the document. Answers and error numbers follow GyzLifecycleOpen.
int GyzLifecycleSave(CTovwinDoc* doc, const char* path)
{
    theApp.m_nLastErrorNo = 0;
    theApp.m_nSaveNotice = 0;
    if (doc == nullptr) return 0;
    if (path == nullptr || doc->OnSaveDocument(path) != 1) {
        theApp.m_nLastErrorNo = path == nullptr ? kErrSaveFailed : doc->m_nLastError;
        if (theApp.m_nLastErrorNo == 0) theApp.m_nLastErrorNo = kErrSaveFailed;
        return 0;
    }
    theApp.m_nSaveNotice = doc->m_nSaveNotice;
    doc->SetPathName(path);
    return 1;
}

// True when the part after the last dot of the file name contains GYS in either case. In
// C:\a\plan.gys the dot (9) lies after the last separator (4) and GYS is found at 10. In
// C:\x.gys\plan the dot (4) lies before the separator (8), so it belongs to a folder and the
// answer is false. The path must not be null.
bool GyzLifecycleIsProtectedName(const char* path)
{
    const std::string upper = platform::to_ascii_upper(path);
    const std::size_t dot = upper.rfind('.');
    const std::size_t sep = upper.find_last_of("\\/");
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return false;
    return upper.find("GYS", dot) != std::string::npos;
}

}  // namespace

extern "C" {

// Only stores the path, a null one as empty. It answers 0 when done, unlike the exports here that
// answer 1 for success.
int32_t GyzSetInitPath(const char* path)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        theApp.m_strInitPath = path != nullptr ? path : "";
        return 0;
    });
}

int32_t GyzLoadProfile(void)
{
    // The comma drops whatever LoadProfile gives back, so the answer is 1 once it returns.
    return GyzGuarded<int32_t>(1, 0, [] { return theApp.LoadProfile(), 1; });
}

GyzDocument* GyzNew(void)
{
    return GyzGuarded<GyzDocument*>(nullptr, 2, [] {
        theApp.m_nLastErrorNo = 0;
        CTovwinDoc* doc = theApp.DocTemplate().OpenDocumentFile(nullptr, 1);
        // Convert answers the same number, 2, when it cannot make its document.
        if (doc == nullptr) theApp.m_nLastErrorNo = 2;
        return GyzHandleOf(doc);
    });
}

int32_t GyzRead(GyzDocument* doc, const char* path)
{
    return GyzGuarded<int32_t>(0, kErrOpenFailed, [&] { return GyzLifecycleOpen(GyzDocOf(doc), path); });
}

int32_t GyzReadSecure(GyzDocument* doc, const char* path, int32_t mode, const char* open_password,
                      const char* edit_password)
{
    return GyzGuarded<int32_t>(0, kErrOpenFailed, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        theApp.m_nLastErrorNo = 0;
        if (d == nullptr) return 0;
        // The mode is an engine-wide setting, not a field of the document, and must be in place
        // before the open below.
        engineSettings.m_nSecureOpenMode = mode;
        // Passwords live only as long as a call, so a null one is none.
        const std::string_view open = GyzLifecycleText(open_password);
        const std::string_view edit = GyzLifecycleText(edit_password);
        d->SetSuppliedPasswords(open, edit);
        // The result is held rather than returned at once, so that the passwords are reset after
        // an open that answers 0 too.
        const int result = GyzLifecycleOpen(d, path);
        // The passwords live only as long as the call.
        d->m_Secure.suppliedOpen.reset();
        d->m_Secure.suppliedEdit.reset();
        return result;
    });
}

int32_t GyzWrite(GyzDocument* doc, const char* path)
{
    return GyzGuarded<int32_t>(0, kErrSaveFailed, [&] { return GyzLifecycleSave(GyzDocOf(doc), path); });
}

int32_t GyzWriteImage(GyzDocument* doc, const char* path, int32_t mode, int32_t dpi, int32_t compress)
{
    return GyzGuarded<int32_t>(0, 0x20001, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        // A null or protected document is refused before either error number is touched.
        if (d == nullptr || d->m_bSecured) return 0;
        if (path == nullptr || dpi <= 0) {
            // The path is judged first: a null path with a dpi of 0 gives 0x20001, not 0x20002.
            d->m_nLastError = path == nullptr ? 0x20001 : 0x20002;
            theApp.m_nLastErrorNo = d->m_nLastError;
            return 0;
        }
        // The grey substitute of background pens is off for a picture (the
        // document's writer puts its own display switches aside too).
        const int substitute = engineSettings.m_bBackgroundSubstitute;
        // The setting is shared by the whole engine, so its earlier value is put back after the
        // write instead of a fixed 1.
        engineSettings.m_bBackgroundSubstitute = 0;
        const int result = d->WriteImage(path, mode, dpi, compress);
        engineSettings.m_bBackgroundSubstitute = substitute;
        // The helpers that clear the number are not used here, so success has to set it to 0.
        theApp.m_nLastErrorNo = result ? 0 : d->m_nLastError;
        return result;
    });
}

int32_t GyzWriteSecure(GyzDocument* doc, const char* path, int32_t print_protect, int32_t /*ignored*/,
                       const char* open_password, const char* edit_password)
{
    return GyzGuarded<int32_t>(0, kErrSaveFailed, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        theApp.m_nLastErrorNo = 0;
        if (d == nullptr) return 0;
        // Any nonzero argument is stored as 1. Unlike the passwords, this stays on the document
        // after the call.
        d->m_Secure.printProtect = print_protect != 0 ? 1 : 0;
        d->SetSecurePasswords(GyzLifecycleText(open_password), GyzLifecycleText(edit_password));
        const int result = GyzLifecycleSave(d, path);
        // The passwords live only as long as the call.
        d->m_Secure.saveOpen.reset();
        d->m_Secure.saveEdit.reset();
        return result;
    });
}

int32_t GyzCreateNewStorage(GyzDocument* doc)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        return d == nullptr ? 0 : d->CreateTempStorage(1);
    });
}

// Answers 1 when the three flags can be relied on as an answer and 0 when the file could not be
// examined; in that case they stay 0 if all pointers were given.
int32_t GyzIsSecureFile(const char* path, int32_t* has_open_password, int32_t* has_edit_password,
                        int32_t* print_protect)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        if (path == nullptr || has_open_password == nullptr || has_edit_password == nullptr ||
            print_protect == nullptr)
            return 0;
        *has_open_password = *has_edit_password = *print_protect = 0;
        // The name alone decides here: another extension answers 1 with all flags 0, and the file
        // is not opened.
        if (!GyzLifecycleIsProtectedName(path)) return 1;
        CTovwinDoc* d = GyzLifecycleTemporary();
        if (d == nullptr) return 0;
        engineSettings.m_bSecureProbe = 1;
        int result = 0;
        // An exception must not leave past this point, or the engine-wide probe switch would stay
        // on and the temporary document would stay open.
        try {
            result = d->OnOpenDocument(path) == 1 ? 1 : 0;
        } catch (...) {
            result = 0;
        }
        engineSettings.m_bSecureProbe = 0;
        if (result) {
            *has_open_password = d->m_Secure.openPassword != 0;
            *has_edit_password = d->m_Secure.editPassword != 0;
            *print_protect = d->m_Secure.printProtect != 0;
        }
        // The flags are copied out above because closing frees the document.
        GyzLifecycleClose(d);
        GyzLifecyclePurge();
        return result;
    });
}

int32_t GyzDelete(GyzDocument* doc)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return 0;
        // The roof object bound to the document goes with it (it would
        // build into freed memory).
        if (theApp.m_pEasyRoof && theApp.m_pEasyRoof->Doc == d) theApp.m_pEasyRoof.reset();
        GyzLifecycleClose(d);
        GyzLifecyclePurge();
        return 1;
    });
}

// Answers 0 for success and an error number otherwise, the reverse of the exports that answer 1
// when done. The settings are loaded on each call. Both steps share one temporary document, which
// is closed whether they succeed or not.
int32_t Convert(const char* source, const char* target)
{
    return GyzGuarded<int32_t>(kErrOpenFailed, 0, [&] {
        theApp.LoadProfile();
        theApp.m_nOpenNotice = 0;
        theApp.m_nSaveNotice = 0;
        CTovwinDoc* d = GyzLifecycleTemporary();
        if (d == nullptr) return 2;
        int result = 0;
        theApp.m_nOpenNotice = 0;
        if (source == nullptr || d->OnOpenDocument(source) != 1) {
            // The fallback keeps a failure from answering 0, which would read as success.
            result = d->m_nLastError != 0 ? d->m_nLastError : kErrOpenFailed;
        } else if (target == nullptr || d->OnSaveDocument(target) != 1) {
            result = d->m_nLastError != 0 ? d->m_nLastError : kErrSaveFailed;
        } else {
            theApp.m_nOpenNotice = d->m_nOpenNotice;
            theApp.m_nSaveNotice = d->m_nSaveNotice;
        }
        if (result == 0) theApp.m_nOpenNotice = d->m_nOpenNotice;
        GyzLifecycleClose(d);
        GyzLifecyclePurge();
        return result;
    });
}

int32_t Gyz2Gyw(const char* source, const char* target)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzLifecycleTemporary();
        if (d == nullptr) return 0;
        int result = 0;
        // The order matters: m_bSecured tells about the source only once it has been opened. A
        // protected source is not written out as a plain drawing.
        if (source != nullptr && target != nullptr && d->OnOpenDocument(source) == 1 && !d->m_bSecured)
            result = SaveGywDrawing(*d, target, DrawingFileRequest{drawing_formats().Find(drawing_file_kinds::kGyw.name), ".GYW"}) == 1 ? 1 : 0;
        GyzLifecycleClose(d);
        GyzLifecyclePurge();
        return result;
    });
}

// Reading does not clear the number, so it can be asked for again.
int32_t GyzGetErrorNo(void)
{
    return GyzGuarded<int32_t>(0, 0, [] { return theApp.m_nLastErrorNo; });
}

// Stays 0 after an open through GyzRead that failed, since the notice is copied only on success.
int32_t GyzGetOpenNotice(void)
{
    return GyzGuarded<int32_t>(0, 0, [] { return theApp.m_nOpenNotice; });
}

int32_t GyzGetSaveNotice(void)
{
    return GyzGuarded<int32_t>(0, 0, [] { return theApp.m_nSaveNotice; });
}

}  // extern "C"

/*
 * Makes documents, enters them in the list and opens or titles them. The list and each document's
 * back pointer are kept in step: adding sets both, removing clears both. Both public open calls
 * run through OpenWith, which takes a document off the list and deletes it when loading or
 * resetting fails.
 */
#include "engine/document/doc_template.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "engine/document/tovwin_doc.h"

CTovDocTemplate::~CTovDocTemplate()
{
    // The documents may live longer than the template and must not call it when they are
    // destroyed.
    for (CTovwinDoc* doc : m_Docs) doc->m_pTemplate = nullptr;
}

void CTovDocTemplate::AddDocument(CTovwinDoc* doc)
{
    if (!doc) return;
    doc->m_pTemplate = this;
    m_Docs.push_back(doc);
}

void CTovDocTemplate::RemoveDocument(CTovwinDoc* doc)
{
    if (!doc) return;
    doc->m_pTemplate = nullptr;
    auto it = std::find(m_Docs.begin(), m_Docs.end(), doc);
    if (it != m_Docs.end()) m_Docs.erase(it);
}

CTovwinDoc* CTovDocTemplate::CreateNewDocument()
{
    std::unique_ptr<CTovwinDoc> doc = CTovwinDoc::CreateObject();
    if (!doc) return nullptr;
    try {
        AddDocument(doc.get());
    } catch (const std::bad_alloc&) {
        // AddDocument sets the back pointer before the list grows, so it is cleared here before
        // the document is destroyed on return.
        doc->m_pTemplate = nullptr;
        return nullptr;
    }
    doc->m_bAutoDelete = 1;
    return doc.release();
}

DocPosition CTovDocTemplate::GetFirstDocPosition() const
{
    return m_Docs.empty() ? 0 : 1;
}

CTovwinDoc* CTovDocTemplate::GetNextDoc(DocPosition& position) const
{
    // Positions are list indexes plus 1. With three documents a walk goes 1, 2, 3 and then 0;
    // removing a document during it moves the later ones down by one.
    if (position <= 0 || position > static_cast<DocPosition>(m_Docs.size()))
        throw std::invalid_argument("document position");
    CTovwinDoc* doc = m_Docs[static_cast<std::size_t>(position - 1)];
    position = position < static_cast<DocPosition>(m_Docs.size()) ? position + 1 : 0;
    return doc;
}

CTovwinDoc* CTovDocTemplate::OpenDocumentFile(const char* path, int makeVisible)
{
    return OpenWith(path, makeVisible, 1, nullptr);
}

CTovwinDoc* CTovDocTemplate::OpenDocumentFileEx(const char* path, int makeVisible, int addToRecent, int auxKind)
{
    return OpenWith(path, makeVisible, addToRecent, &auxKind);
}

CTovwinDoc* CTovDocTemplate::OpenWith(const char* path, int makeVisible, int addToRecent, const int* auxKind)
{
    CTovwinDoc* doc = CreateNewDocument();
    if (!doc) return nullptr;
    // Set before the file is read, so it is already in place during OnOpenDocument.
    if (auxKind) doc->m_nAuxKind = *auxKind;
    if (path != nullptr) {
        if (!doc->OnOpenDocument(path)) {
            RemoveDocument(doc);
            delete doc;
            return nullptr;
        }
        doc->SetPathName(path, addToRecent);
        return doc;
    }
    SetDefaultTitle(doc);
    if (!makeVisible) doc->m_bEmbedded = 1;
    if (!doc->OnNewDocument()) {
        RemoveDocument(doc);
        delete doc;
        return nullptr;
    }
    // Counted only after success, so a failed attempt uses up no number.
    ++m_nUntitledCount;
    return doc;
}

void CTovDocTemplate::SetDefaultTitle(CTovwinDoc* doc)
{
    if (doc) doc->SetTitle("TOVWIN" + std::to_string(m_nUntitledCount + 1));
}

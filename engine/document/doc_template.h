// The engine's one document template: it makes, opens and titles the
// engine documents and keeps a list of them.  The list does not own them:
// a document of the template is deleted by its closing (its auto-delete
// flag is set) or by the caller, and leaves the list as it is destroyed.
#pragma once

#include <cstdint>
#include <vector>

class CTovwinDoc;

// A place in the template's list: 0 is the null position (past the last).
using DocPosition = std::intptr_t;

class CTovDocTemplate {
public:
    CTovDocTemplate() = default;
    // The documents stay; they only forget the template.
    virtual ~CTovDocTemplate();
    CTovDocTemplate(const CTovDocTemplate&) = delete;
    CTovDocTemplate& operator=(const CTovDocTemplate&) = delete;

    virtual void AddDocument(CTovwinDoc* doc);
    virtual void RemoveDocument(CTovwinDoc* doc);
    // A new document of the template (auto-delete set), or null when memory
    // is short.
    virtual CTovwinDoc* CreateNewDocument();
    virtual DocPosition GetFirstDocPosition() const;
    // The document at the position, the position moved on; a null position
    // throws std::invalid_argument.
    virtual CTovwinDoc* GetNextDoc(DocPosition& position) const;
    // Opens the file into a new document, or without a path makes a new
    // drawing titled "TOVWIN<n>"; the document, or null (nothing is left
    // behind).
    virtual CTovwinDoc* OpenDocumentFile(const char* path, int makeVisible);
    virtual CTovwinDoc* OpenDocumentFileEx(const char* path, int makeVisible, int addToRecent, int auxKind);
    virtual void SetDefaultTitle(CTovwinDoc* doc);

    int DocumentCount() const { return static_cast<int>(m_Docs.size()); }
    int m_nUntitledCount = 0;

private:
    CTovwinDoc* OpenWith(const char* path, int makeVisible, int addToRecent, const int* auxKind);
    std::vector<CTovwinDoc*> m_Docs;
};

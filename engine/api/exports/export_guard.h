// What every export of the engine library shares.  The C header is included
// with default visibility, so the definitions that match its declarations
// are the library's dynamic symbols (the rest of the engine is hidden, and
// the version script gyzcad.map keeps it so).  Every export body runs inside
// GyzGuarded: C callers cannot take C++ exceptions, so anything thrown ends
// as the export's failure value; the engine is started on the first call.
#pragma once

#include <new>

#pragma GCC visibility push(default)
#include "engine/api/exports/gyzcad.h"
#pragma GCC visibility pop

#include "engine/api/app/engine_app.h"
#include "engine/document/tovwin_doc.h"

// The engine document behind a handle (the handle is the document's address).
inline CTovwinDoc* GyzDocOf(GyzDocument* handle) { return reinterpret_cast<CTovwinDoc*>(handle); }
inline GyzDocument* GyzHandleOf(CTovwinDoc* doc) { return reinterpret_cast<GyzDocument*>(doc); }

// The comment of a document, shared by the string and table exports: a set
// keeps 255 bytes (never half a double-byte character) and answers 1; a get
// copies at most 255 bytes and a NUL and answers the length.
int GyzSetDocumentComment(CTovwinDoc& doc, const char* text);
int GyzGetDocumentComment(CTovwinDoc& doc, char* buffer);

// Runs the body once the engine is started; an exception gives `failure`
// (and, when failureError is nonzero, that last error number).
template <class Result, class Body>
Result GyzGuarded(Result failure, int failureError, Body&& body) noexcept
{
    try {
        theApp.InitInstance();
        return body();
    } catch (const std::bad_alloc&) {
        if (failureError != 0) theApp.m_nLastErrorNo = failureError;
    } catch (...) {
        if (failureError != 0) theApp.m_nLastErrorNo = failureError;
    }
    return failure;
}

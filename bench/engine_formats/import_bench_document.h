// The fresh engine document the import benchmarks convert a kit drawing
// into, set up as the open sets it up before the import.
#pragma once

#include <memory>

#include "engine/document/tovwin_doc.h"

inline std::unique_ptr<CTovwinDoc> import_bench_document()
{
    auto doc = CTovwinDoc::CreateObject();
    doc->ResetDocument(3000);
    doc->InitLayoutLimits();
    doc->SetUpLayouts();
    return doc;
}

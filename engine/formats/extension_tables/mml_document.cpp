// The document's extension tables read from the companion after a Gyz, Gys
// or Gyx drawing was opened, written beside it on save (their reset with the
// record store is the document's own: engine/records/extension_records.h).
#include "engine/document/tovwin_doc.h"
#include "engine/formats/extension_tables/extent_serialize.h"

int LoadDocumentMmlFile(CTovwinDoc& doc, const char* drawingPath, const char* overrideFolder)
{
    CExtentSerialize s(overrideFolder);
    return s.LoadMmlFile(&doc.m_LightDefinitions[0][0], &doc.m_MaterialDefinitions[0][0], doc.m_MmlSettings,
                         doc.m_MmlPathSet, drawingPath);
}

int SaveDocumentMmlFile(CTovwinDoc& doc, const char* drawingPath)
{
    CExtentSerialize s;
    return s.SaveMmlFile(&doc.m_LightDefinitions[0][0], &doc.m_MaterialDefinitions[0][0], doc.m_MmlSettings,
                         doc.m_MmlPathSet, drawingPath);
}

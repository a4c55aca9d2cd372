// The document's extension tables: reset with its record store, read from
// the companion after a Gyz, Gys or Gyx drawing was opened, written beside
// it on save.
#include "engine/records/engine_neighbours.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/extension_tables/extent_serialize.h"

void ResetDocumentExtensionTables(CTovwinDoc& doc)
{
    CExtentSerialize s;
    s.InitTables(&doc.m_LightDefinitions[0][0], kExtensionTableEntries, &doc.m_MaterialDefinitions[0][0],
                 kExtensionTableEntries);
    s.SetSettingsDefaults(doc.m_MmlSettings);
    s.SetPathSetDefaults(doc.m_MmlPathSet);
}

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

void ReadMmlCompanionStep(CTovwinDoc& doc, const char* path) { LoadDocumentMmlFile(doc, path); }
void WriteMmlCompanionStep(CTovwinDoc& doc, const char* path) { SaveDocumentMmlFile(doc, path); }

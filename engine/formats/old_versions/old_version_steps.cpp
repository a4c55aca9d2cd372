// The old-version conversions as steps of the archive kinds' open and save.
#include "engine/document/contents/gyz_file_header.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/old_versions/old_version_records.h"

void ConvertOldVersionAttributes(CTovwinDoc& doc, int version, int saving)
{
    if (saving) {
        if (version >= 1 && version <= 3) ConvertForSaveVersion(doc, version);
        return;
    }
    if (version < 5) UpgradeOldRecords(doc, version);
}

void ConvertOldVersionElements(CTovwinDoc& doc)
{
    StripForOldVersion(doc, ArchiveHeaderVersion(doc));
}

// The old-version conversions as steps of the open and save dispatch.
#include "engine/document/contents/gyz_file_header.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/old_versions/old_version_records.h"

namespace {

int oldversion_header_version(const CTovwinDoc& doc)
{
    if (doc.m_Header.size() < sizeof(GyzFileHeader)) return 0;
    return LoadU16LE(doc.m_Header.data() + offsetof(GyzFileHeader, version));
}

}  // namespace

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
    StripForOldVersion(doc, oldversion_header_version(doc));
}

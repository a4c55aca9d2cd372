// Password-protected Gys files.
#include "engine/document/tovwin_doc.h"

int CTovwinDoc::OpenSecure(const char* /*path*/)
{
    m_nLastError = 0x10012;
    return 0;
}

int CTovwinDoc::SaveSecure(const char* /*path*/)
{
    m_nLastError = 0x20012;
    return 0;
}

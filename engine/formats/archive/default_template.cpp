// The default template.
#include "engine/document/tovwin_doc.h"

int CTovwinDoc::LoadDefaultTemplate(const char* /*path*/) { return 0; }

// Installs the picking rules' hooks into the document's neighbours: the
// rectangle clip of record arrays asks the view's area test (forced).
#pragma once

void InstallViewPickingHooks();

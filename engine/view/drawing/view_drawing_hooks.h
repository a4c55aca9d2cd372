// The drawing pass handed to the composite drawers, the print paint and
// the off-screen render: the record dispatcher for the records they make,
// the screen paint for the print bands, and the render's picture.
#pragma once

void InstallViewDrawingHooks();

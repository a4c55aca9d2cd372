// The DXF command (J100): a small panel chooses reading or writing and the
// conversion switches; the file dialog chooses the file; the open and save
// services convert by the extension.  Writing always gives a ".DXF" name.
#pragma once

// The filter of the file dialog, for both directions.
extern const char* const kDxfDialogFilter;

void cmd_dxf_exchange();

// Installs the exchange services into the host at start-up: the slots of
// file conversion, image export, capture and bitmap files.  The open and
// save paths call the converters (converter_routes.h) directly.
#pragma once

void exchange_install_services();
// The slots alone (a filler of the callback table).
struct Xproc;
void exchange_fill_callback_slots(Xproc* table);

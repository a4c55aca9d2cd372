// The text services in the callback table.
#pragma once

#include "main/host/table/xproc.h"

void texts_fill_callback_slots(Xproc* t);

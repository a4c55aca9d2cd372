// The host's two global pointers: the state record Xval and the callback
// table Xproc.  Both are null before start-up (host_create_state) and after
// the view has released them (host_release_state).
#pragma once

#include "main/host/table/xproc.h"
#include "main/host/table/xval.h"

Xval* host_xval();
Xproc* host_xproc();

// Allocates both zero-filled and sets the pointers; the callback table is
// not filled here.  Any earlier record and table are released first.
void host_allocate_state();
// Frees both and sets the pointers to null (the view does this after
// host_shutdown).  Unbinds the host-string registry.
void host_release_state();

// A drawing-library file that reaches up into the host: the check refuses it.
#include "main/host/state/host_state.h"

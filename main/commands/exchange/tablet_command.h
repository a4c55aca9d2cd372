// The tablet command (J30).  No tablet interface exists on this system, so
// the command says so and ends: the tablet mode stays off and calibrations
// stored in drawings are kept as they are.
#pragma once

void cmd_tablet();

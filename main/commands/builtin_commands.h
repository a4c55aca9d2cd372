// The built-in editing commands of the main program, registered with the
// built-in dispatcher by their numbers.
#pragma once

// Registers the handlers (erase by picking 11, erase the last line 16,
// erase by target mode 61, attribute change 79,
// drawing scale 34, active attributes 63, layers by list 85 and 86, data
// repair 101, mesh 103).  The program calls it at start-up; command tests
// call it in their fixture.
void commands_register_builtin_handlers();

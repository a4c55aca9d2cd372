// The engine settings reached by number (the environment ids of the C
// interface): one table of ids with the field each names and its type, so
// that each id's conversion rule is written once.  Values pass as doubles:
// a getter widens (unsigned 32-bit colours read as unsigned), a setter
// truncates toward zero into the field's type.
#pragma once

// 1 and the value when the id names an engine setting, else 0 (value 0.0).
int EngineEnvironGet(int id, double* value);
// 1 when the id names an engine setting (then set), else 0.
int EngineEnvironSet(int id, double value);
// Ids 100..140 are reached through the document values as well.
inline bool EngineEnvironIsValueId(int id) { return id >= 100 && id <= 140; }

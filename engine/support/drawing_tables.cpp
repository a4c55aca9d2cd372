/*
 * Holds the one definition of each shared table, initially empty.
 */
#include "engine/support/drawing_tables.h"

EnginePenTable g_EnginePens;
EngineBrushTable g_EngineBrushes;

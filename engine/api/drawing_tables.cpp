/*
 * Defines the single shared pen table and brush table.
 */
#include "engine/api/drawing_tables.h"

EnginePenTable g_EnginePens;
EngineBrushTable g_EngineBrushes;

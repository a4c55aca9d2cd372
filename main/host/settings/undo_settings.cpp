#include "main/host/settings/undo_settings.h"

UndoSettings& host_undo_settings()
{
    static UndoSettings settings;
    return settings;
}

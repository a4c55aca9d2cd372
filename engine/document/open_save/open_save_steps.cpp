// The steps and settings of the open and save dispatch, engine-wide.
#include "engine/document/open_save/open_save_steps.h"

OpenSaveSteps& open_save_steps()
{
    static OpenSaveSteps steps;
    return steps;
}

DrawingDispatchSettings& drawing_dispatch_settings()
{
    static DrawingDispatchSettings settings;
    return settings;
}

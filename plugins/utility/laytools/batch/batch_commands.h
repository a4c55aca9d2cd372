// The batch commands of laytools: duplicate deletion (DELRAP) and the
// batch changes of colours by layer and of layers by colour (LAY2COL).
#pragma once

namespace laytools {

void delete_duplicates();
void batch_change();

}  // namespace laytools

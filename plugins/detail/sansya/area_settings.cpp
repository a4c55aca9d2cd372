#include "plugins/detail/sansya/area_settings.h"

namespace sansya {

void run_sankyuu() {}

}  // namespace sansya

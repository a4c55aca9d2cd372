// COUNT: how often item texts occur among other texts, written as a column
// of counts placed with the mouse.
#include "plugins/utility/textdraft/text/text_commands.h"

namespace textdraft {

void tally_rubber_band() {}

}  // namespace textdraft

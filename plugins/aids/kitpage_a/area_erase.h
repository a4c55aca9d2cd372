// Area erase DELA: erases what the host's selection service gathers, by
// any of its selection types, or cuts along a box, a circle or a picked
// figure and drops one side; a right click takes the last erase back as
// long as nothing changed behind it.
#pragma once

namespace kitpage_a {

void area_erase();

}  // namespace kitpage_a

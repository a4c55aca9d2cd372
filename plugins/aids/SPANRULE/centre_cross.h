// ENCENTER: a cross at the centre of each picked arc or circle, its arms a
// percentage of the radius or a fixed length.
#pragma once

namespace spanrule {

void centre_cross();

}  // namespace spanrule

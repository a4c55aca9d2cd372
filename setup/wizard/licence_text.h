// The licence agreement the wizard shows (CP932), built into the program
// from data/setup/licence.txt.
#pragma once

#include <string>

namespace wizard {

std::string LicenceText();

}  // namespace wizard

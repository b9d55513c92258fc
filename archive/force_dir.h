#pragma once

#include <string>

namespace t4200::archive {

// Makes sure that the folder and all its parents exist.
bool ForceDir(std::string dir);

}  // namespace t4200::archive

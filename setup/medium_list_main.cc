// Prints every path the installation plan names on the medium, one a line ('/' ends a folder).
#include <cstdio>

#include "setup/file_plan.h"

int main() {
  for (const auto& path : kq::setup::AllMediumPaths()) std::printf("%s\n", path.c_str());
  return 0;
}

// setup: the installer. With --unattended it installs without pages; otherwise it shows the
// wizard when it was built with its pages.
#include <cstdio>
#include <string>
#include <vector>

#include "setup/unattended.h"

#ifdef KQ_SETUP_PAGES
int RunSetupPages(int argc, char** argv);
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (kq::setup::WantsUnattended(args)) {
    return kq::setup::RunUnattended(args, stdout, stderr);
  }
#ifdef KQ_SETUP_PAGES
  return RunSetupPages(argc, argv);
#else
  std::fprintf(stderr, "setup: built without its pages; use setup --unattended\n");
  return 2;
#endif
}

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
  // Answered before any window exists, so they need no display.
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      std::fputs(
          "Usage: setup [--unattended [--target DIR] [--group NAME] [--type N] [--medium DIR]]\n"
          "Installs the crossword suite from this medium: the pages ask for the folder, the\n"
          "program group and the programs; --unattended takes their default answers.\n"
          "  --target DIR   the install folder\n"
          "  --group NAME   the program group (menu folder)\n"
          "  --type N       the setup type: 0 Typical, 1 Custom, 2 Compact\n"
          "  --medium DIR   the medium (default: the folder setup lies in)\n"
          "  --help         shows this text\n"
          "  --version      shows the version\n"
          "Exit codes: 0 installed, 1 stopped, 2 usage error.\n",
          stdout);
      return 0;
    }
    if (a == "--version") {
      std::fputs("setup 1.0\n", stdout);
      return 0;
    }
  }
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

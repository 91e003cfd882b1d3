// UnInst: removes an installation of the suite as its uninstall log lists it.
#include <cstdio>
#include <string>

#include "platform/install_files.h"
#include "platform/registry.h"
#include "setup/uninstall.h"

int main(int argc, char** argv) {
  // UnInst [LOG]: the log beside the program unless one is named.
  std::string log = kq::ProgramFolder() + "UnInst.inf";
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::printf(
        "Usage: UnInst [UnInst.inf]\n"
        "Removes the installation whose uninstall log lies beside this program (or the log\n"
        "named): the files it lists, the installation's menu entries, settings and registry\n"
        "values, and the folders it made that are left empty. Other installations stay.\n");
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::printf("UnInst 1.0\n");
    return 0;
  }
  if (argc > 2 || (argc == 2 && std::string(argv[1]).rfind("-", 0) == 0)) {
    std::fprintf(stderr, "usage: UnInst [UnInst.inf]\n");
    return 2;
  }
  if (argc == 2) log = argv[1];
  if (log[0] != '/') log = kq::WorkingFolder() + "/" + log;
  kq::Registry registry(kq::Registry::DefaultPath());
  const kq::setup::UninstallReport report = kq::setup::Uninstall(log, registry);
  for (const auto& line : report.removed) std::printf("entfernt: %s\n", line.c_str());
  for (const auto& line : report.failed) {
    std::fprintf(stderr, "nicht entfernt: %s\n", line.c_str());
  }
  std::printf("%zu Einträge entfernt.\n", report.removed.size());
  return report.failed.empty() ? 0 : 1;
}

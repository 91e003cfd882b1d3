// The unattended installation.
#include "setup/unattended.h"

#include <cstdlib>

#include "platform/install_files.h"
#include "platform/registry.h"
#include "setup/install_run.h"
#include "setup/system_paths.h"

namespace kq::setup {
namespace {

class PrintingUi : public InstallUi {
 public:
  explicit PrintingUi(std::FILE* err) : err_(err) {}
  MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon,
                 MsgButtons buttons) override {
    std::fprintf(err_, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
    return DefaultAnswer(buttons);
  }
  void SetProgress(int) override {}
  bool AskGermanConfirmation(const std::string& question) override {
    std::fprintf(err_, "Bestätigung: %s -> Ja\n", question.c_str());
    return true;
  }

 private:
  std::FILE* err_;
};

int Usage(std::FILE* err, const char* why) {
  std::fprintf(err,
               "setup: %s\nusage: setup --unattended [--target DIR] [--group NAME] [--type N] "
               "[--medium DIR]\n",
               why);
  return 2;
}

}  // namespace

bool WantsUnattended(const std::vector<std::string>& args) {
  for (const auto& a : args) {
    if (a == "--unattended") return true;
  }
  return false;
}

int RunUnattended(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  std::string target, group, medium = MediumFolder();
  bool has_group = false;
  int type = -1;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string* v) {
      if (i + 1 >= args.size()) return false;
      *v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--unattended") continue;
    if (a == "--target") {
      if (!value(&target) || target.empty()) return Usage(err, "--target needs a folder");
    } else if (a == "--group") {
      if (!value(&group)) return Usage(err, "--group needs a name");
      has_group = true;
    } else if (a == "--medium") {
      if (!value(&medium) || medium.empty()) return Usage(err, "--medium needs a folder");
    } else if (a == "--type") {
      if (!value(&v) || (v != "0" && v != "1" && v != "2")) {
        return Usage(err, "--type takes 0, 1 or 2");
      }
      type = v[0] - '0';
    } else {
      return Usage(err, ("unknown argument " + a).c_str());
    }
  }
  if (medium.back() != '/') medium.push_back('/');

  Registry registry(Registry::DefaultPath());
  InstallChoices c = StartChoices(InstallerLanguage(), registry);
  if (!target.empty()) {
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    const size_t slash = target.rfind('/');
    const std::string parent = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    SetInstallFolder(c, parent.empty() ? "/" : parent, target.substr(slash + 1), WorkingFolder());
  }
  PrintingUi ui(err);
  const SystemFacts facts = ReadSystemFacts(registry);
  if (type < 0) {
    ApplyBuilderOnly(c);
  } else {
    ApplySetupType(c, type);
    if (!SpaceIsEnough(c, facts, FreeMegabytes(c.InstallFolder()), ui)) return 1;
    SetSolverLanguagesToInstaller(c);
  }
  c.programs_folder = ProgramsFolder(registry);
  if (has_group) c.program_group = group;

  std::fprintf(out, "installing from %s into %s (program group \"%s\")\n", medium.c_str(),
               c.InstallFolder().c_str(), c.program_group.c_str());
  RealSystemCommands commands;
  InstallRun run(c, medium, registry, ui, commands);
  run.set_trace(out);
  if (run.Run() != RunEnd::kCompleted) {
    std::fprintf(err, "setup: the installation stopped\n");
    return 1;
  }
  const auto updates = PlatformUpdates(facts, c.installer_language, medium);
  for (const auto& argv : updates) std::fprintf(out, "platform update: %s\n", argv[0].c_str());
  StartPlatformUpdates(facts, c.installer_language, medium, commands);
  std::fprintf(out, "installed; uninstall with %s%s\n", c.InstallFolder().c_str(), "UnInst.exe");
  return 0;
}

}  // namespace kq::setup

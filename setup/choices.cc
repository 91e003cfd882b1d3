// Installation choices, setup types, language lists, space figures and the install folder.
#include "setup/choices.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/free_space.h"
#include "setup/system_paths.h"

namespace kq::setup {

InstallChoices StartChoices(int installer_language, const Registry& registry) {
  InstallChoices c;
  c.installer_language = installer_language;
  const int normal = NormalLanguage(installer_language);
  c.solver_main_language = c.solver_help_language = c.solver_dictionary_language = normal;
  c.builder_language = c.drawer_language = normal;
  c.program_group =
      ByLanguage(installer_language, "Rätsel", "Kryds og Tværs", "Crucigrama", "Crossword");
  SetInstallFolder(c, ProgramFilesFolder(registry),
                   ByLanguage(installer_language, "Rätsel NOVA", "Kryds NOVA", "Crucigrama NOVA",
                              "Crossword NOVA"),
                   "/");
  return c;
}

void ApplySetupType(InstallChoices& c, int setup_type) {
  c.setup_type = setup_type;
  switch (setup_type) {
    case 1:
      c.solver = c.boxes.solver;
      c.solver_compact = c.boxes.solver && c.boxes.solver_compact;
      c.builder = c.boxes.builder;
      c.drawer = c.boxes.drawer;
      break;
    case 2:
      c.solver = c.solver_compact = c.builder = c.drawer = true;
      break;
    default:
      c.solver = c.builder = c.drawer = true;
      c.solver_compact = false;
      break;
  }
}

void ApplyBuilderOnly(InstallChoices& c) {
  c.solver = false;
  c.solver_compact = false;
  c.builder = true;
  c.drawer = false;
  const int code = c.installer_language;
  c.solver_main_language = c.solver_help_language = c.solver_dictionary_language = code;
  c.builder_language = c.drawer_language = code;
}

void SetSolverLanguagesToInstaller(InstallChoices& c) {
  c.solver_main_language = c.solver_help_language = c.solver_dictionary_language =
      c.installer_language;
}

namespace {
struct LanguageList {
  const char* names[4];
  int codes[4];
};
const LanguageList& ListFor(int installer_language) {
  static const LanguageList kDa{{"Dansk", "Engelsk", "Tysk", "Spansk"}, {6, 9, 7, 10}};
  static const LanguageList kDe{{"Deutsch", "Englisch", "Spanisch", "Dänisch"}, {7, 9, 10, 6}};
  static const LanguageList kEs{{"Castellano", "Inglés", "Alemán", "Danés"}, {10, 9, 7, 6}};
  static const LanguageList kEn{{"English", "German", "Spanish", "Danish"}, {9, 7, 10, 6}};
  return ByLanguage(installer_language, kDe, kDa, kEs, kEn);
}
}  // namespace

const char* LanguageEntryName(int installer_language, int index) {
  if (index < 0 || index > 3) return "";
  return ListFor(installer_language).names[index];
}

int LanguageEntryCode(int installer_language, int index) {
  if (index < 0 || index > 3) return lang::kEnglish;
  return ListFor(installer_language).codes[index];
}

bool NeedsPlatformUpdates(const SystemFacts& f) {
  if (!f.html_open_command) return true;
  return f.windows95 && (!f.chm_handler || !f.dcom_enabled);
}

double RequiredMegabytes(const InstallChoices& c, const SystemFacts& facts) {
  double total = 0;
  if (c.solver) {
    total += 88;
    if (c.solver_compact) total -= 85;
  }
  if (c.builder) total += 20;
  if (c.drawer) total += 160;
  if (total <= 0.004) return total;
  total += 3;
  if (NeedsPlatformUpdates(facts)) total += 160;
  return total;
}

std::string SizeText(double megabytes) {
  char text[64];
  if (megabytes >= 2) {
    std::snprintf(text, sizeof text, "%.0f Mb", std::round(megabytes));
  } else {
    std::snprintf(text, sizeof text, "%.0f Kb", std::round(megabytes * 1024));
  }
  return text;
}

std::string FreeSpaceText(int megabytes, int installer_language) {
  if (megabytes > 1000) {
    return ByLanguage(installer_language, "Genug", "Rigeligt", "Suficiente", "Enough");
  }
  return std::to_string(megabytes) + " Mb";
}

int FreeMegabytes(const std::string& path) {
  double bytes = 0;
  if (!FreeBytes(path, &bytes)) return 0;
  return static_cast<int>(std::lround(bytes / 1048576.0));
}

bool SpaceIsEnough(const InstallChoices& c, const SystemFacts& facts, int free_megabytes,
                   Prompter& prompter) {
  if (RequiredMegabytes(c, facts) <= free_megabytes) return true;
  const int code = c.installer_language;
  const std::string text = ByLanguage(
      code,
      "Es gibt nicht genügend Speicherplatz auf Ihrer Festplatte. Wählen Sie deshalb die "
      "kompakte Installation oder richten Sie auf Ihrer Festplatte mehr Speicherkapazität ein.",
      "Der er ikke nok plads på det angivne drev, til at installere de valgte programmer.\n\n"
      "Vælg derfor kompakt installation, eller angiv et drev med mere fri plads.",
      "No existe el espacio suficiente en el disco duro para los programas. Utilice la "
      "instalación compacto, o seleccione otro disco duro con mayor espacio.",
      "There is not enough space on the selected drive to install the programs. Use compact "
      "installation instead, or select another drive with more space.");
  prompter.Show(text,
                ByLanguage(code, "KREUZWORTRÄTSEL", "Kryds og Tværs ", "Crucigramas", "CROSSWORD"),
                MsgIcon::kNone, MsgButtons::kOk);
  return false;
}

namespace {
bool IsSep(char c) {
  return c == '/' || c == '\\';
}

// Removes "." and ".." levels of an absolute '/' path, keeping it otherwise as typed.
std::string Normalise(const std::string& path) {
  std::string out;
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && path[i] == '/') ++i;
    size_t end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(i, end - i);
    i = end;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      const size_t slash = out.rfind('/');
      out.resize(slash == std::string::npos ? 0 : slash);
      continue;
    }
    out += "/" + part;
  }
  return out.empty() ? "/" : out;
}
}  // namespace

void SetInstallFolder(InstallChoices& c, std::string_view directory, std::string_view name,
                      std::string_view current_folder) {
  const bool has_drive = directory.size() >= 2 && directory[1] == ':';
  c.install_drive = has_drive ? directory[0] : 'c';
  std::string base(directory);
  if (!base.empty() && !has_drive) {
    if (base[0] != '/') base = std::string(current_folder) + "/" + base;
    base = Normalise(base);
  }
  if (!base.empty() && !IsSep(base.back())) base.push_back(has_drive ? '\\' : '/');
  c.base_folder = base;
  std::string n(name);
  if (!n.empty() && IsSep(n.front())) n.erase(0, 1);
  if (!n.empty() && IsSep(n.back())) n.pop_back();
  c.install_folder_name = n;
}

std::string ShortenPath(std::string_view base_folder, std::string_view name, size_t limit) {
  std::string full = std::string(base_folder) + std::string(name);
  // Lengths count characters, not UTF-8 bytes.
  size_t chars = 0;
  for (unsigned char ch : full) chars += (ch & 0xC0) != 0x80;
  if (chars <= limit) return full;
  for (size_t i = 3; i < base_folder.size(); ++i) {
    if (IsSep(base_folder[i])) {
      const char sep = base_folder[i];
      return std::string(base_folder.substr(0, i)) + sep + "..." + sep + std::string(name);
    }
  }
  return std::string(base_folder);
}

}  // namespace kq::setup

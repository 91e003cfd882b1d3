// Registry values, desktop entries, INI lines, fonts and the uninstall entry.
#include "setup/system_entries.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/cp1252.h"
#include "platform/detached_command.h"
#include "platform/install_files.h"
#include "platform/user_folders.h"
#include "setup/file_plan.h"

namespace kq::setup {

int RealSystemCommands::RunAndWait(const std::vector<std::string>& argv) {
  return kq::RunAndWait(argv);
}
bool RealSystemCommands::StartDetached(const std::vector<std::string>& argv) {
  return kq::StartDetached(argv);
}

std::string DictionaryFolder(const InstallChoices& c) {
  return c.InstallFolder() + "Dic";
}
std::string ModelFolder(const InstallChoices& c) {
  return c.InstallFolder() + ByLanguage(c.builder_language, "Builder/Skabelon", "Dozizo/Model",
                                        "Rudirudi/Skabelon", "Builder/Skabelon");
}
std::string WalkFolder(const InstallChoices& c) {
  return c.InstallFolder() + ByLanguage(c.builder_language, "Builder/Walk", "Dozizo/Vej",
                                        "Rudirudi/Walk", "Builder/Walk");
}
std::string OutputFolder(const InstallChoices& c) {
  return c.InstallFolder() + ByLanguage(c.builder_language, "Lagern", "Lager", "Magasin", "Store");
}
std::string PicturesFolder(const InstallChoices& c) {
  return c.InstallFolder() + (c.drawer_language == lang::kDanish ? "Billeder" : "Bmps");
}
std::string DrawingsValue(const InstallChoices& c) {
  return c.InstallFolder() + "Bmps";
}
std::string GroupFolder(const InstallChoices& c) {
  if (c.program_group.empty()) return c.programs_folder;
  return c.programs_folder + c.program_group + "/";
}

void WriteSuiteString(Registry& r, const std::string& key, const std::string& subkey,
                      const std::string& name, const std::string& text) {
  r.SetString(RegRoot::kLocalMachine, std::string(kSuiteKey) + "\\" + key + "\\" + subkey, name,
              text);
}

void WriteSuiteInteger(Registry& r, const std::string& key, const std::string& subkey,
                       const std::string& name, uint32_t value) {
  r.SetDword(RegRoot::kLocalMachine, std::string(kSuiteKey) + "\\" + key + "\\" + subkey, name,
             value);
}

void WriteClassDefault(Registry& r, const std::string& key, const std::string& subkey,
                       const std::string& text) {
  r.SetString(RegRoot::kClassesRoot, key + "\\" + subkey, "", text);
}

void RegisterFontName(Registry& r, const std::string& name, const std::string& file) {
  if (!r.KeyExists(RegRoot::kLocalMachine, kFontsKey)) return;
  RegValue v;
  if (r.GetValue(RegRoot::kLocalMachine, kFontsKey, name, &v) == reg::kOk && !v.data.empty()) {
    return;
  }
  r.SetString(RegRoot::kLocalMachine, kFontsKey, name, file);
}

namespace {

// A desktop entry string value: backslash, newline, tab and CR escaped.
std::string EntryString(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

// One Exec argument: quoted when it holds a reserved character; '%' doubled.
std::string ExecArgument(const std::string& arg) {
  std::string quoted;
  bool needs_quotes = arg.empty();
  for (char c : arg) {
    if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos) {
      needs_quotes = true;
    }
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted.push_back('\\');
    if (c == '%') quoted.push_back('%');
    quoted.push_back(c);
  }
  return needs_quotes ? "\"" + quoted + "\"" : quoted;
}

bool IsExecutableName(const std::string& target) {
  return target.size() > 4 && target.compare(target.size() - 4, 4, ".exe") == 0;
}

std::string XmlText(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

std::string SafeFileName(std::string s) {
  for (char& c : s) {
    if (c == '/' || c == '\\') c = '-';
  }
  return s;
}

}  // namespace

std::string DesktopExecValue(const std::string& target, bool open_with_viewer) {
  const std::string exec =
      open_with_viewer ? "xdg-open " + ExecArgument(target) : ExecArgument(target);
  return EntryString(exec);
}

bool CreateShortcut(const std::string& target, const std::string& link_path,
                    const std::string& link_name, const std::string& description,
                    const std::string& working_folder, const std::string& install_folder) {
  std::string text = "[Desktop Entry]\n";
  text += "Type=Application\n";
  text += "Name=" + EntryString(link_name) + "\n";
  text += "Comment=" + EntryString(description) + "\n";
  text += "Exec=" + DesktopExecValue(target, !IsExecutableName(target)) + "\n";
  text += "Path=" + EntryString(working_folder) + "\n";
  text += "Terminal=false\n";
  text += "X-KQ-Installed-To=" + EntryString(install_folder) + "\n";
  if (!WriteWholeFile(link_path, text)) return false;
  ::chmod(link_path.c_str(), 0755);  // desktops trust executable entries in user folders
  return true;
}

std::string ShortcutLinkName(const InstallChoices& c, Shortcut which) {
  switch (which) {
    case Shortcut::kBuilderHelp:
      return ByLanguage(c.builder_language, "Hilfe für Generator", "Hjælp til Byggeren",
                        "Ayuda para El Rudiruditor", "Help for the Builder");
    case Shortcut::kDrawerHelp:
      return ByLanguage(c.drawer_language, "Hilfe für Rivizari", "Hjælp til Tegneren",
                        "Ayuda para El Diseñador", "Help for the Rorizarev");
    case Shortcut::kSolverHelp:
      return ByLanguage(c.installer_language, "Hilfe für Löser", "Hjælp til Løseren",
                        "Ayuda para El Daroruduador", "Help for the Lexomat");
    case Shortcut::kSolver:
      return ByLanguage(c.installer_language, "Löser", "Løser", "El Daroruduador", "Lexomat");
    case Shortcut::kBuilder:
      return ByLanguage(c.builder_language, "Generator", "Dozizo", "El Rudiruditor", "Builder");
    case Shortcut::kDrawer:
      return ByLanguage(c.drawer_language, "Rivizari", "Didivo", "El Diseñador", "Rorizarev");
  }
  return "";
}

void CreateSuiteShortcut(const InstallChoices& c, Shortcut which) {
  const std::string install = c.InstallFolder();
  const std::string builder = install + BuilderFolderName(c.builder_language);
  const std::string drawer = install + DrawerFolderName(c.drawer_language);
  const std::string solver = install + SolverFolderName();
  const std::string name = ShortcutLinkName(c, which);
  std::string target, description = name, working = install;
  switch (which) {
    case Shortcut::kBuilderHelp:
      target = builder + ByLanguage(c.builder_language, "bauern.html", "Dozizo.chm", "rudirudi.chm",
                                    "Builder.chm");
      break;
    case Shortcut::kDrawerHelp:
      target = drawer + ByLanguage(c.drawer_language, "Rivizari.chm", "Didivo.chm", "diseñar.chm",
                                   "Drawer.chm");
      if (c.drawer_language == lang::kDanish) description = "Hjælp til Didivo-programmet";
      break;
    case Shortcut::kSolverHelp:
      target = solver + SolverHelpFile(c.solver_help_language);
      break;
    case Shortcut::kSolver:
      target = solver + (c.installer_language == lang::kSpanish ? "Darorudu" : "lexomat") + ".exe";
      description = ByLanguage(c.installer_language, "Wort finder", "Ord finder", "Buscar palabras",
                               "Find words");
      working = solver;
      break;
    case Shortcut::kBuilder:
      target =
          builder + ByLanguage(c.builder_language, "kqde", "kq", "rudirudi", "Builder") + ".exe";
      description = "Generator";
      working = builder;
      break;
    case Shortcut::kDrawer:
      target = drawer + ByLanguage(c.drawer_language, "Rivizari", "Didivo", "diseñar", "Drawer") +
               ".exe";
      description = "Designer";
      working = drawer;
      break;
  }
  // The working folder is a folder value without its trailing '/'.
  if (working.size() > 1 && working.back() == '/') working.pop_back();
  CreateShortcut(target, GroupFolder(c) + name + ".desktop", name, description, working, install);
}

void AppendIniLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string text = "\r\n";
  for (const auto& line : lines) {
    std::string cp;
    text += Utf8ToCp1252(line, &cp) ? cp : line;
    text += "\r\n";
  }
  AppendToExistingFile(path, text);
}

void WriteBuilderIniLines(const InstallChoices& c, const std::string& medium_drive) {
  const std::string walk = WalkFolder(c);
  AppendIniLines(
      c.InstallFolder() + BuilderFolderName(c.builder_language) +
          BuilderIniFile(c.builder_language),
      {"Gemmested=" + OutputFolder(c), "Skabelon=" + ModelFolder(c), "CDRom=" + medium_drive,
       "Dictionary=" + DictionaryFolder(c), "ModelOgVej=" + walk, "Parametre=" + walk});
}

void WriteDrawerIniLines(const InstallChoices& c) {
  AppendIniLines(c.InstallFolder() + DrawerFolderName(c.drawer_language) + "tegner.ini",
                 {"Pix=" + PicturesFolder(c)});
}

void InstallFonts(Registry& r, const std::string& medium_folder, const std::string& fonts_folder,
                  SystemCommands& commands) {
  MakeFolders(fonts_folder);
  for (const char* font : kFontFiles) {
    std::string error;
    CopyFileWritable(medium_folder + kFontsMediumFolder + font, fonts_folder + font, true, &error);
  }
  // The font table of this desktop is fontconfig's cache of the folder.
  commands.RunAndWait({"fc-cache", "-f", fonts_folder});
  RegisterFontName(r, "Technical (TrueType)", "techncln.ttf");
  RegisterFontName(r, "Technical Italic (TrueType)", "techncli.ttf");
}

std::string GroupMenuFile(const std::string& group) {
  return UserConfigFolder() + "/menus/applications-merged/kq-" + SafeFileName(group) + ".menu";
}

std::string GroupDirectoryFile(const std::string& group) {
  return UserDataFolder() + "/desktop-directories/kq-" + SafeFileName(group) + ".directory";
}

void ShowProgramGroup(const InstallChoices& c) {
  if (c.program_group.empty()) return;
  const std::string group_folder = GroupFolder(c);
  // Desktop-file IDs of entries in a subfolder of an applications folder: the relative path
  // with '/' turned into '-'.
  const std::string apps = UserDataFolder() + "/applications/";
  std::string prefix = SafeFileName(c.program_group) + "-";
  if (group_folder.compare(0, apps.size(), apps) == 0) {
    prefix = SafeFileName(group_folder.substr(apps.size()));
  }
  std::vector<std::string> names;
  ListFolderFiles(group_folder, &names);
  const std::string dir_file = GroupDirectoryFile(c.program_group);
  const std::string dir_name = dir_file.substr(dir_file.rfind('/') + 1);
  std::string menu =
      "<!-- written by the crossword installer -->\n"
      "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>" +
      XmlText(c.program_group) + "</Name>\n    <Directory>" + XmlText(dir_name) +
      "</Directory>\n    <Include>\n";
  for (const auto& n : names) {
    if (n.size() > 8 && n.compare(n.size() - 8, 8, ".desktop") == 0) {
      menu += "      <Filename>" + XmlText(prefix + n) + "</Filename>\n";
    }
  }
  menu += "    </Include>\n  </Menu>\n</Menu>\n";
  MakeFolders(GroupMenuFile(c.program_group).substr(0, GroupMenuFile(c.program_group).rfind('/')));
  WriteWholeFile(GroupMenuFile(c.program_group), menu);
  MakeFolders(dir_file.substr(0, dir_file.rfind('/')));
  WriteWholeFile(dir_file, "[Desktop Entry]\nType=Directory\nName=" + EntryString(c.program_group) +
                               "\nIcon=folder\n");
}

void WriteUninstallEntry(Registry& r, const InstallChoices& c) {
  r.SetString(
      RegRoot::kLocalMachine, kUninstallKey, "DisplayName",
      ByLanguage(c.installer_language, "Kreuzworträtselprogrammen", "Kryds og Tværs programmer",
                 "Programas de Crucigramas", "Crossword programs"));
  r.SetString(RegRoot::kLocalMachine, kUninstallKey, "UninstallString",
              c.InstallFolder() + kUninstaller);
}

}  // namespace kq::setup

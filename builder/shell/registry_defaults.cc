// Registry defaults, FindInFolder and the file-type keys.
#include "builder/shell/registry_defaults.h"

#include <cstdio>

#include "builder/shell/paths.h"
#include "platform/cp1252.h"
#include "platform/file_system.h"

namespace kq {

std::string DisplayKeyData(const Registry& registry, std::string_view key, Prompter& prompter,
                           RegRoot root) {
  RegKeyInfo info;
  int rc = registry.ReadKey(root, key, &info);
  if (rc == reg::kNotFound) return "";
  char text[64];
  if (rc != reg::kOk) {
    std::snprintf(text, sizeof text, "Error to open registry code %d", rc);
    prompter.Show(text, "DisplayKeyData()");
    return "";
  }
  if (info.values.empty()) return "";
  const RegValue& v = info.values[0];
  if (v.type == RegType::kString || v.type == RegType::kExpandString) {
    std::string out = v.data;
    // A stored terminating NUL (as the system keeps it) is not part of the text.
    if (auto nul = out.find('\0'); nul != std::string::npos) out.resize(nul);
    if (out.size() > kMaxPath) out.resize(kMaxPath);
    return out;
  }
  if (v.type != RegType::kNone) {
    std::snprintf(text, sizeof text, "defualt-type %u", static_cast<unsigned>(v.type));
    prompter.Show(text, "default fra givkey");
  }
  return "";
}

void FindInFolder(std::string& path, const std::string& folder, const Registry& registry,
                  Prompter& prompter) {
  const std::string native_folder = NativePath(folder);
  // A front end that answers OK without a person behind it must not spin here for ever.
  constexpr int kMaxCdPrompts = 20;
  for (int prompts = 0; CountOrdinaryFiles(native_folder, 1) == 0; ++prompts) {
    std::string cd = DisplayKeyData(registry, regkey::kCdRom, prompter);
    if (!cd.empty() && !folder.empty() && cd[0] == folder[0]) {
      if (prompts >= kMaxCdPrompts ||
          prompter.Show("Einsetzen der Rätsel-CD", "Problem", MsgIcon::kNone,
                        MsgButtons::kOkCancel) != MsgAnswer::kOk) {
        return;
      }
    } else {
      prompter.Show(
          "Fehlen der installation\nKan die Bibliotek nich finden\nSpeichen und "
          "re-instalieren",
          "Fehlen", MsgIcon::kNone, MsgButtons::kOkCancel);
      return;
    }
  }
  const bool full = path.find(':') != std::string::npos ||
                    (path.size() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1])) ||
                    (!path.empty() && path[0] == '/');
  if (full) {
    size_t last = path.find_last_of("\\/:");
    std::string name = path.substr(last + 1);
    if (name.empty()) {
      prompter.Show("Das Programm kann nicht die Datei in dieser Bibliothek finden.",
                    TextForMessage(path), MsgIcon::kError);
      return;
    }
    path = JoinPath(native_folder, name);
  } else {
    path = JoinPath(native_folder, path);
  }
}

bool WantsUnregister(const std::vector<std::string>& args) {
  constexpr std::string_view kWord = "unregister";
  for (const auto& a : args) {
    if (a.size() < 2 || a[0] != '-') continue;
    std::string_view opt(a);
    opt.remove_prefix(opt.size() > 2 && opt[1] == '-' ? 2 : 1);
    if (opt.empty() || opt.size() > kWord.size()) continue;
    bool same = true;
    for (size_t i = 0; i < opt.size() && same; ++i) {
      char c = opt[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == kWord[i];
    }
    if (same) return true;  // the first matching option ends the scan
  }
  return false;
}

void RegisterFileTypes(Registry& registry, const std::string& program) {
  registry.SetString(RegRoot::kClassesRoot, "Kq.Application\\DefaultIcon", "", program);
  registry.SetString(RegRoot::kClassesRoot, ".skb", "", "Kq.Document.1");
  registry.SetString(RegRoot::kClassesRoot, "Kq.Document.1\\DefaultIcon", "", program + ",1");
}

void UnregisterFileTypes(Registry& registry) {
  registry.DeleteKey(RegRoot::kClassesRoot, "Kq.Application\\DefaultIcon");
  registry.DeleteKey(RegRoot::kClassesRoot, "Kq.Document.1\\DefaultIcon");
  registry.DeleteKey(RegRoot::kClassesRoot, "Kq.Application");
  registry.DeleteKey(RegRoot::kClassesRoot, "Kq.Document.1");
  registry.DeleteKey(RegRoot::kClassesRoot, ".skb");
}

bool ProcessCommandLine(const std::vector<std::string>& args, Registry& registry,
                        const std::string& program) {
  if (WantsUnregister(args)) {
    UnregisterFileTypes(registry);
    return true;
  }
  RegisterFileTypes(registry, program);
  return false;
}

}  // namespace kq

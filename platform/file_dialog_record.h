// What a file dialog is shown on: the kind (open or save) and a record of its filter, default
// extension, folder, last file name and flags, kept per file kind by the application. No Qt;
// plain values that any thread may hold (the dialogs themselves run on the GUI thread).
#pragma once

#include <cstdint>
#include <string>

namespace kq {

// Whether a file dialog opens or saves.
enum class FileDialogMode { kOpen, kSave };

// Dialog flags of a file-dialog record.
namespace dlgflag {
constexpr uint32_t kExplorer = 1;
constexpr uint32_t kPathMustExist = 2;  // the folder typed must exist (a file name need not)
constexpr uint32_t kOverwritePrompt = 4;
constexpr uint32_t kFileMustExist = 8;  // an open dialog takes existing files only
}  // namespace dlgflag

// One file kind's dialog data: filter ("description|pattern|..."), default extension, initial
// folder (<= 255), current file name (the path last loaded or saved, <= 259) and flags.
struct FileDialogRecord {
  std::string filter;
  std::string default_ext;
  std::string initial_folder;
  std::string file_name;
  uint32_t flags = 0;
};

}  // namespace kq

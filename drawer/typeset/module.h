// The typesetting as a module that kq loads (dlopen) only when it writes PDF or SVG: linked
// into kq, Qt would make every other kq command start several times slower.
#pragma once

#include "builder/clues/puzzle.h"

namespace kq::typeset {

inline constexpr char kModuleFile[] = "kq-typeset.so";
inline constexpr char kModuleEntry[] = "KqTypesetExport";
enum ModuleFormat : int { kModulePdf = 0, kModuleSvg = 1 };

// The entry's type: writes puzzle at path (UTF-8) as PDF or SVG (ExportPdf, ExportSvg), on
// Qt's offscreen platform unless QT_QPA_PLATFORM names another; makes the process's
// QGuiApplication on the first call. Answers 1 when written; 0 with a message (UTF-8, naming
// the file) in error. Called on the process's main thread only.
using ModuleExport = int (*)(const clues::Puzzle* puzzle, const char* path, int format, char* error,
                             int error_size);

}  // namespace kq::typeset

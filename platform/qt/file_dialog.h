// The programs' open and save dialog on a file-dialog record, drawn with Qt (the same
// non-native dialog everywhere, with German titles). GUI thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "platform/file_dialog_record.h"

class QWidget;

namespace kq {

// The one title of each kind of file dialog, whichever command shows it.
inline constexpr char kOpenDialogTitle[] = "Öffnen";
inline constexpr char kSaveDialogTitle[] = "Speichern unter";

// A record's filter text "desc|pattern|desc|pattern|..." as Qt's name filters
// ("desc (pattern)" unless desc already names the pattern; several patterns separated by ';'
// become a space-separated list). An unpaired last description is dropped. Any thread.
QStringList QtNameFilters(const std::string& filter);

// Runs a modal open or save dialog on the record: its filters, its default extension (added to
// a typed name without one when saving; none when it holds wildcards), its initial folder (the
// folder of its current file name when it has one), "file must exist" for opening and the
// overwrite question for saving as its flags say. On OK stores the chosen path as the record's
// current file name and answers it; answers nothing when the dialog was cancelled. title ""
// gives the kind's own title.
// Thread: the GUI thread.
std::optional<std::string> RunFileDialog(QWidget* parent, FileDialogRecord& record,
                                         FileDialogMode mode, const QString& title = {});

}  // namespace kq

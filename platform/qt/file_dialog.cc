// File-dialog records shown as Qt file dialogs.
#include "platform/qt/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace kq {

QStringList QtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromUtf8(filter).split(QLatin1Char('|'));
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString desc = parts[i].trimmed();
    QString pattern = parts[i + 1].trimmed();
    if (desc.isEmpty() && pattern.isEmpty()) continue;
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (desc.contains(QLatin1Char('(')) && desc.endsWith(QLatin1Char(')')) &&
        desc.contains(pattern)) {
      out << desc;
    } else {
      out << QStringLiteral("%1 (%2)").arg(desc, pattern);
    }
  }
  return out;
}

std::optional<std::string> RunFileDialog(QWidget* parent, FileDialogRecord& record,
                                         FileDialogMode mode, const QString& title) {
  // Without a title of its own the dialog has the one of its kind.
  QFileDialog dialog(parent, !title.isEmpty()                ? title
                             : mode == FileDialogMode::kOpen ? QString::fromUtf8(kOpenDialogTitle)
                                                             : QString::fromUtf8(kSaveDialogTitle));
  dialog.setObjectName(mode == FileDialogMode::kOpen ? "fileOpenDialog" : "fileSaveDialog");
  dialog.setNameFilters(QtNameFilters(record.filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  const QString ext = QString::fromUtf8(record.default_ext);
  // A default extension with wildcards ("0??") cannot be appended to a name.
  if (!ext.contains(QLatin1Char('?')) && !ext.contains(QLatin1Char('*')))
    dialog.setDefaultSuffix(ext);
  QString folder = QString::fromUtf8(record.initial_folder);
  const QString current = QString::fromUtf8(record.file_name);
  if (!current.isEmpty()) {
    const QFileInfo info(current);
    if (info.isAbsolute() || folder.isEmpty()) folder = info.absolutePath();
    dialog.selectFile(info.fileName());
  }
  if (!folder.isEmpty() && QDir(folder).exists()) dialog.setDirectory(folder);
  if (mode == FileDialogMode::kOpen) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only "file must exist" holds a typed name back; otherwise a missing file is for the
    // command to report in its own words ("Cannot find file" of the dictionary load).
    dialog.setFileMode((record.flags & dlgflag::kFileMustExist) ? QFileDialog::ExistingFile
                                                                : QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     (record.flags & dlgflag::kOverwritePrompt) == 0);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const std::string chosen = QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
  record.file_name = chosen;
  return chosen;
}

}  // namespace kq

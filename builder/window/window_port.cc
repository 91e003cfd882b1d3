// The window's port.
#include "builder/window/window_port.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QVBoxLayout>

#include "builder/window/dialogs/dialog_support.h"
#include "builder/window/dialogs/input_dialog.h"
#include "builder/window/dialogs/size_dialog.h"
#include "builder/window/qt_services.h"
#include "platform/cp1252.h"
#include "platform/program_start.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/worker.h"

namespace kq {

// The port keeps references to the prompter and beeper and a status bar that may be null; it owns
// none of them.
WindowPort::WindowPort(QWidget* parent, Prompter& prompter, Beeper& beeper, QStatusBar* status_bar)
    : parent_(parent), prompter_(prompter), beeper_(beeper), status_bar_(status_bar) {}

int WindowPort::Exec(QDialog& dialog) {
  return dialog.exec();
}

// A null status bar makes this a no-op. The explicit length also converts views that lack a
// trailing zero, and the repaint shows the text before control returns to the event loop.
void WindowPort::ShowStatus(std::string_view text) {
  if (status_bar_ == nullptr) return;
  status_bar_->showMessage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  status_bar_->repaint();
}

// The record goes by reference to RunFileDialog, with the title converted from UTF-8; the optional
// path is passed back unchanged.
std::optional<std::string> WindowPort::AskFile(FileDialogRecord& record, FileDialogMode mode,
                                               std::string_view title) {
  return RunFileDialog(parent_, record, mode,
                       QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
}

std::optional<std::string> WindowPort::AskText(const TextQuestion& question) {
  return AskInInputDialog(*this, question);
}

std::optional<SizeText> WindowPort::AskSize(const SizeText& current) {
  SizeDialog dialog(parent_, current);
  // A dialog that is not accepted gives nullopt; otherwise its result is returned.
  if (Exec(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Result();
}

std::optional<int> WindowPort::AskNumber(const TextQuestion& question, int current, int low,
                                         int high) {
  // The dialog keeps the answer within low..high in steps of 1, and cancelling yields nullopt.
  bool ok = false;
  const int n =
      QInputDialog::getInt(parent_, QString::fromStdString(question.caption),
                           QString::fromStdString(question.label), current, low, high, 1, &ok);
  if (!ok) return std::nullopt;
  return n;
}

void WindowPort::OpenTextFile(const std::string& path) {
  // When the desktop cannot open the file, the builder's own read-only window shows it instead.
  if (!OpenWithDesktop(path)) ShowTextFileWindow(parent_, QString::fromStdString(path));
}

bool WindowPort::RunLong(std::string_view label, const LongWork& work) {
  return RunWithProgress(parent_, prompter_,
                         QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())),
                         work);
}

// Qt stacks override cursors, so each SetBusy(true) needs one SetBusy(false) to bring back the
// previous cursor.
void WindowPort::SetBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

bool WindowPort::StartRun(RunJob job) {
  // Without a starter the run is refused and false is returned; otherwise the starter's answer is
  // passed on.
  return start_run_ && start_run_(std::move(job));
}

// The window is non-modal and deleted on close, so this returns at once. Bytes that look like
// UTF-8 are decoded as UTF-8, and others as Windows-1252. A file that cannot be opened leaves the
// window empty.
void ShowTextFileWindow(QWidget* parent, const QString& path) {
  auto* dialog = new QDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(path);
  auto* layout = new QVBoxLayout(dialog);
  auto* text = new QPlainTextEdit(dialog);
  text->setReadOnly(true);
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = file.readAll();
    const std::string raw(bytes.constData(), static_cast<size_t>(bytes.size()));
    text->setPlainText(LooksLikeUtf8(raw) ? QString::fromUtf8(bytes) : FromCp1252(raw));
  }
  QFont mono("Monospace");
  mono.setStyleHint(QFont::TypeWriter);
  text->setFont(mono);
  layout->addWidget(text);
  dialog->resize(500, 400);
  dialog->show();
}

}  // namespace kq

// The window's port: the dialogs and boxes the shell's commands ask through.
#include "builder/window/window_port.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "builder/window/dialogs/dialog_env.h"
#include "builder/window/dialogs/file_dialogs.h"
#include "builder/window/dialogs/input_dialog.h"
#include "builder/window/qt_services.h"
#include "platform/cp1252.h"
#include "platform/program_start.h"

namespace kq {
namespace {

// The size dialog: the height and width fields.
class TSizeDialog : public QDialog {
 public:
  TSizeDialog(QWidget* parent, const SizeText& t) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(" Größe Box "));
    auto* form = new QFormLayout(this);
    height_ = new QLineEdit(Q(t.height), this);
    width_ = new QLineEdit(Q(t.width), this);
    height_->setMaxLength(9);
    width_->setMaxLength(9);
    height_->setObjectName("field107");
    width_->setObjectName("field108");
    form->addRow(QString::fromUtf8("Höhe:"), height_);
    form->addRow(QString::fromUtf8("Breite:"), width_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
  }
  SizeText Result() const { return {U8(height_->text()), U8(width_->text())}; }

 private:
  QLineEdit* height_;
  QLineEdit* width_;
};

}  // namespace

void WindowPort::ShowStatus(std::string_view text) {
  if (show_status) show_status(Q(text));
}

std::optional<std::string> WindowPort::AskFile(FileDialogRecord& record, FileDialogMode mode,
                                               std::string_view title) {
  return RunFileDialog(parent_, record, mode, Q(title));
}

std::optional<std::string> WindowPort::AskText(const TextQuestion& q) {
  QInputDialog d(parent_);
  d.setWindowTitle(Q(q.caption));
  d.setLabelText(Q(q.label));
  d.setTextValue(Q(q.proposed));
  if (auto* edit = d.findChild<QLineEdit*>(); edit && q.max_chars > 0) {
    edit->setMaxLength(q.max_chars);
  }
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return U8(d.textValue());
}

std::optional<SizeText> WindowPort::AskSize(const SizeText& current) {
  TSizeDialog d(parent_, current);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.Result();
}

std::optional<int> WindowPort::AskNumber(const TextQuestion& q, int current, int low, int high) {
  bool ok = false;
  const int n = QInputDialog::getInt(parent_, Q(q.caption), Q(q.label), current, low, high, 1, &ok);
  if (!ok) return std::nullopt;
  return n;
}

void WindowPort::OpenTextFile(const std::string& path) {
  if (!OpenWithDesktop(path)) ShowTextFileWindow(parent_, Q(path));
}

bool WindowPort::RunLong(std::string_view label, const LongWork& work) {
  return DefaultDialogEnv(parent_, prompter_).run_long(Q(label), work);
}

void WindowPort::SetBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

bool WindowPort::StartRun(RunJob job) {
  return start_run && start_run(std::move(job));
}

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

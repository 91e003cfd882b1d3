// Makes a PNG of each of the builder's dialogs and of the walk editor on the grid window, for
// the README. Usage: dialog_screenshots OUTPUT_FOLDER (run under an X server, or offscreen).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "builder/dictionary/dictionary_file.h"
#include "builder/window/command_ids.h"
#include "builder/window/dialogs/ana_dialog.h"
#include "builder/window/dialogs/input_dialog.h"
#include "builder/window/dialogs/mani_dia.h"
#include "builder/window/dialogs/op_dia.h"
#include "builder/window/dialogs/sprog_dialog.h"
#include "builder/window/dialogs/tvang_dialog.h"
#include "builder/window/kp_app.h"
#include "builder/window/sdi_dec_frame.h"
#include "platform/prompter.h"
#include "platform/window_messages.h"

namespace {

void Settle(int ms = 300) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
}

bool Shoot(QWidget& w, const QString& folder, const QString& name) {
  w.show();
  w.raise();
  w.activateWindow();
  Settle();
  const bool ok = w.grab().save(folder + "/" + name + ".png");
  w.hide();
  if (!ok) qWarning("could not write %s", qPrintable(name));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  if (argc < 2) {
    qWarning("usage: dialog_screenshots OUTPUT_FOLDER");
    return 2;
  }
  const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir().mkpath(out);
  QTemporaryDir home;
  const QString old = QDir::currentPath();
  QDir::setCurrent(home.path());
  qputenv("KQ_RUNTIME_DIR", (home.path() + "/rt").toUtf8());

  kq::MessageRegistry messages;
  kq::RecordingPrompter prompter;
  kq::RecordingBeeper beeper;
  kq::TKpServices services;
  services.prompter = &prompter;
  services.beeper = &beeper;
  services.registry_path = (home.path() + "/registry").toStdString();
  services.listen = false;
  kq::TKpApp app(messages, services);
  app.InitMainWindow();
  kq::TSDIDecFrame& frame = *app.frame();
  frame.grid()->set_suppress_wizard(true);
  frame.resize(760, 620);
  frame.Command(kq::cmd::kAdvancedMenu);
  frame.LoadTemplate("model1.skb");
  kq::AppState& state = app.state();
  kq::WindowPort& port = frame.port();
  bool ok = true;

  {
    std::unique_ptr<kq::BogPoint> slot = std::make_unique<kq::BogPoint>(1000);
    kq::DictionaryEditor editor(port, slot, state.work().alphabet());
    kq::ManiDia d(&frame, editor);
    d.wordField()->setText("RÄTSEL");
    ok &= Shoot(d, out, "dialog_mani");
  }
  {
    kq::InputDialog d(&frame, "Wörter vom Grep",
                      "Schreiben Sie was Sie vom Wort kennen (? oder . für unbekannte "
                      "Buchstaben)",
                      "H??S", 29);
    ok &= Shoot(d, out, "dialog_grep");
  }
  {
    kq::InputDialog d(&frame, kq::BuilderCommands::kOutputFolderCaption,
                      kq::BuilderCommands::kOutputFolderLabel, "/home/anna/Rätsel", 127);
    ok &= Shoot(d, out, "dialog_output_folder");
  }
  {
    QMessageBox box(&frame);
    box.setWindowTitle("Anzahl Wörter im Wörterbuch nach Wortlänge verteilt");
    box.setText(QString::fromStdString(kq::DictionaryStatistics(state.work().EditDictionary())));
    ok &= Shoot(box, out, "dialog_statistics");
  }
  {
    kq::SprogDialog d(&frame, {});
    ok &= Shoot(d, out, "dialog_language");
  }
  {
    kq::OpDia d(&frame, kq::FillTransport(state.work().parameters()));
    ok &= Shoot(d, out, "dialog_parameters");
  }
  {
    kq::DialogsState dialogs(prompter);
    kq::ForcedWordSettings settings = state.config().forced_word_settings();
    settings.word_file = "/usr/share/dict/ngerman";
    kq::TTvangDialog d(port, settings, dialogs.word_file_record);
    d.wordsEdit()->setPlainText("RÄTSEL\nKREUZ\nWORT");
    ok &= Shoot(d, out, "dialog_forced_words");
  }
  {
    kq::AnaDialog d(&frame);
    ok &= Shoot(d, out, "dialog_anagram");
    kq::AnaGivOrd g(&frame, "Kreuzworträtsel", "Wort");
    ok &= Shoot(g, out, "dialog_anagram_with_words");
    kq::DialogsState dialogs(prompter);
    kq::Ana4 a(port, dialogs.ana4_record);
    ok &= Shoot(a, out, "dialog_anagram_list");
  }
  {
    // The walk editor on the grid window, four stops on.
    frame.show();
    Settle(500);
    frame.WalkEditCommand();
    for (int i = 0; i < 4; ++i) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
      QApplication::sendEvent(frame.grid(), &press);
      QApplication::sendEvent(frame.grid(), &release);
    }
    Settle(500);
    ok &= frame.grab().save(out + "/walk_editor.png");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(frame.grid(), &esc);
  }
  for (const auto& m : prompter.messages())
    qWarning("message: %s: %s", m.caption.c_str(), m.text.c_str());
  QDir::setCurrent(old);
  return ok ? 0 : 1;
}

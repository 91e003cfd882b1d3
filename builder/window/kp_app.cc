// The application object: start-up order, command line, help mode and message answers.
#include "builder/window/kp_app.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QSocketNotifier>
#include <ctime>

#include "builder/shell/drawer_protocol.h"
#include "builder/shell/paths.h"
#include "builder/shell/registry_defaults.h"
#include "builder/window/sdi_dec_frame.h"
#include "platform/file_system.h"
#include "platform/program_start.h"

namespace kq {

TKpApp::TKpApp(MessageRegistry& messages, const TKpServices& services)
    : messages_(messages), listen_(services.listen) {
  QCoreApplication::setApplicationName(QString::fromUtf8(kName));
  QGuiApplication::setApplicationDisplayName(QString());
  if (services.prompter) {
    prompter_ = services.prompter;
  } else {
    qt_prompter_ = std::make_unique<QtPrompter>();
    prompter_ = qt_prompter_.get();
  }
  beeper_ = services.beeper ? services.beeper : &bell_;
  registry_ = std::make_unique<Registry>(services.registry_path.empty() ? Registry::DefaultPath()
                                                                        : services.registry_path);
  // The drawer's message is registered again for sending.
  drawer_message_ = messages_.Register(drawer::kMessage);
  // The folder the builder started in, read once: nothing changes the working folder.
  state_ = std::make_unique<AppState>(
      AppServices{*prompter_, clock_, keys_, *registry_, WorkingFolder(), &store_cache_},
      static_cast<uint32_t>(std::time(nullptr)));
  qApp->installEventFilter(this);
}

TKpApp::~TKpApp() {
  qApp->removeEventFilter(this);
  // Nothing is written: the frame (and a run it waits for) goes first, then the state.
  frame_.reset();
  endpoint_.reset();
}

void TKpApp::InitMainWindow() {
  frame_ = std::make_unique<TSDIDecFrame>(*this);
  if (qt_prompter_) qt_prompter_->set_owner(frame_.get());
}

void TKpApp::InitInstance(const std::vector<std::string>& args, bool show) {
  InitMainWindow();
  if (show) frame_->show();
  if (listen_) {
    endpoint_ = WindowEndpoint::Open("TSDIDecFrame", kName);
    if (endpoint_) {
      notifier_ = new QSocketNotifier(endpoint_->fd(), QSocketNotifier::Read, frame_.get());
      connect(notifier_, &QSocketNotifier::activated, this, [this] {
        endpoint_->ServeOne([this](const WindowMessage& m) { return HandleMessage(m); });
      });
    }
  }
  ProcessCommandLine(args, *registry_, ProgramPath());
}

void TKpApp::Terminate() {
  if (qt_prompter_) qt_prompter_->Silence();
  if (frame_) frame_->runs().Stop();
  QCoreApplication::exit(0);
}

int64_t TKpApp::HandleMessage(const WindowMessage& m) {
  const int number = messages_.Register(m.name);
  if (number == messages_.Register(drawer::kLarkMessage)) return 2;
  if (number == drawer_message_) {
    prompter_->Show("Denne funktion burde være umulig at kalde", "Hovsa");
    return 0;
  }
  return 0;
}

void TKpApp::set_help_mode(bool on) {
  if (on == help_mode_) {
    if (on) QApplication::changeOverrideCursor(Qt::WhatsThisCursor);
    return;
  }
  help_mode_ = on;
  if (on) {
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
  } else {
    QApplication::restoreOverrideCursor();
    if (frame_) frame_->unsetCursor();
  }
}

bool TKpApp::eventFilter(QObject* watched, QEvent* event) {
  if (!frame_) return false;
  // While the walk editor runs, its keys (F1 among them) are its own.
  if (frame_->walk_editor_active()) return false;
  if (event->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_F1 && !k->isAutoRepeat()) f1_down_ = false;
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(event);
  if (k->key() == Qt::Key_F1) {
    f1_down_ = true;
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      // F1 on a highlighted item: help mode, and the item is chosen, which opens the help.
      if (QAction* a = menu->activeAction(); a && !a->menu()) {
        set_help_mode(true);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &enter);
      }
      return true;
    }
    if (k->modifiers() & Qt::ShiftModifier) {
      set_help_mode(true);
    } else {
      frame_->OpenHelp();
    }
    return true;
  }
  if (k->key() == Qt::Key_Escape && help_mode_) {
    set_help_mode(false);
    return true;
  }
  return false;
}

}  // namespace kq

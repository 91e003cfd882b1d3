// TKpApp: the builder's application object over the application state: start-up order,
// the main window, the command line, help mode and the registered messages.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "builder/shell/app_state.h"
#include "builder/window/qt_services.h"
#include "platform/clock.h"
#include "platform/key_poll.h"
#include "platform/registry.h"
#include "platform/user_folders.h"
#include "platform/window_messages.h"

class QSocketNotifier;

namespace kq {

class TSDIDecFrame;

// The services the application runs on; the program makes the real ones, a test its doubles.
struct TKpServices {
  Prompter* prompter = nullptr;  // nullptr: message boxes (QtPrompter)
  Beeper* beeper = nullptr;      // nullptr: the display's bell
  std::string registry_path;     // "": Registry::DefaultPath()
  bool listen = true;            // answer the registered messages through a socket
};

class TKpApp : public QObject {
  Q_OBJECT
 public:
  static constexpr char kName[] = "Rätselgenerator";

  // The start before any window: the registered messages, the application name, then the state
  // (settings, recent files, file records, folders made absolute). No window yet.
  TKpApp(MessageRegistry& messages, const TKpServices& services = {});
  ~TKpApp() override;

  // The main window (InitMainWindow), shown, then the command line.
  void InitInstance(const std::vector<std::string>& args, bool show = true);
  void InitMainWindow();

  AppState& state() { return *state_; }
  TSDIDecFrame* frame() { return frame_.get(); }
  Prompter& prompter() { return *prompter_; }
  Beeper& beeper() { return *beeper_; }
  KeyQueue& keys() { return keys_; }
  MessageRegistry& messages() { return messages_; }
  int drawer_message() const { return drawer_message_; }

  // Ends the program at once and in order: no more questions (each answers its default), a
  // run is stopped, every event loop ends; the window then goes as it does on quitting.
  void Terminate();

  // Help mode (Shift+F1).
  bool help_mode() const { return help_mode_; }
  void set_help_mode(bool on);
  // Whether F1 is held down now (as the key events told).
  bool f1_down() const { return f1_down_; }

  // The builder's answers to the registered messages it receives.
  int64_t HandleMessage(const WindowMessage& m);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MessageRegistry& messages_;
  int drawer_message_ = 0;
  std::unique_ptr<QtPrompter> qt_prompter_;
  Prompter* prompter_;
  BellBeeper bell_;
  Beeper* beeper_;
  SystemClock clock_;
  KeyQueue keys_;
  std::unique_ptr<Registry> registry_;
  // Template loads keep their dictionaries' built stores here, as kq does.
  const StoreCachePlace store_cache_{UserCacheFolder() + "/kq"};
  std::unique_ptr<AppState> state_;
  std::unique_ptr<TSDIDecFrame> frame_;
  std::unique_ptr<WindowEndpoint> endpoint_;
  QSocketNotifier* notifier_ = nullptr;
  bool listen_;
  bool help_mode_ = false;
  bool f1_down_ = false;
};

}  // namespace kq

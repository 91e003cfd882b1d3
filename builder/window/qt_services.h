// The platform services as the window provides them: message boxes, the display's bell, and
// text conversions at the Qt edge.
#pragma once

#include <QObject>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/beeper.h"
#include "platform/key_poll.h"
#include "platform/prompter.h"

class QWidget;

namespace kq {

// UTF-8 (the core's message texts) to and from QString.
inline QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string U8(const QString& s) {
  return s.toUtf8().toStdString();
}
// cp1252 bytes (cells, words, file paths as files store them) to QString and back; characters
// the code page lacks become '?'.
QString FromCp1252(std::string_view bytes);
std::string ToCp1252(const QString& s);

// Message boxes. Show may be called from any thread: on the GUI thread the box is shown at
// once; from a worker the call waits while the GUI thread shows it (the worker is blocked,
// the window stays painted). The owner widget, when set, parents the boxes; progress boxes
// step aside while one is up, so a question is always above everything.
class QtPrompter : public QObject, public Prompter {
  Q_OBJECT
 public:
  explicit QtPrompter(QObject* parent = nullptr);
  void set_owner(QWidget* owner) { owner_ = owner; }
  MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon,
                 MsgButtons buttons) override;
  // The program is ending: from now on every question answers its default at once without a
  // box, and a worker waiting for an answer gets it, so that nobody waits for anybody. Any
  // thread.
  void Silence();

 private:
  MsgAnswer ShowHere(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons);
  QWidget* owner_ = nullptr;
  // Workers waiting for their answers.
  std::mutex mutex_;
  std::condition_variable answered_;
  bool silent_ = false;
};

// A run's prompter: a notice (an OK button only) that the run repeats, such as the warning
// about a full output folder after every raw crossword, is shown the first time only; its
// answer holds for the rest of the run. Everything else goes to the inner prompter. Threads:
// the run's thread.
class OncePerRunPrompter : public Prompter {
 public:
  explicit OncePerRunPrompter(Prompter& inner) : inner_(inner) {}
  MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon,
                 MsgButtons buttons) override;

 private:
  Prompter& inner_;
  std::set<std::pair<std::string, std::string>> shown_;
};

// The display's bell for every beep (no tone generator is assumed). GUI thread.
class BellBeeper : public Beeper {
 public:
  void Beep(int hz, int ms) override;
};

}  // namespace kq

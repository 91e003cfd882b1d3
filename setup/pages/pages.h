// The installer's pages: background, welcome and the pages derived from it, the folder browser,
// the exit confirmation, the German yes/no dialog, the copying and completion pages.
// Everything runs on the user-interface thread.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/prompter.h"
#include "platform/qt/text.h"
#include "platform/registry.h"
#include "setup/choices.h"
#include "setup/install_run.h"
#include "setup/page_texts.h"

namespace kq::setup {

// What every page shares: the one record of choices and the services.
struct SetupContext {
  InstallChoices choices;
  Registry& registry;
  Prompter& prompter;
  SystemCommands& commands;
  SystemFacts facts;
  std::string medium_folder;
  const PageTexts& texts;
};

// The full-screen background: the title on navy in a band across the top.
class TfrmBackground : public QWidget {
  Q_OBJECT
 public:
  TfrmBackground(SetupContext& ctx, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  SetupContext& ctx_;
};

// The welcome page and the layout of every wizard page: a picture at the left, a read-only text
// area at the top right, the page's controls below it, a separator line, and Back, Next and
// Cancel at the bottom right. Esc and the window's close box act as Cancel.
class TfrmMain : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmMain(SetupContext& ctx, QWidget* parent = nullptr);

  QPushButton* next_button() const { return next_; }
  QPushButton* back_button() const { return back_; }
  QPushButton* cancel_button() const { return cancel_; }
  QTextEdit* text_area() const { return text_; }

 Q_SIGNALS:
  void nextClicked();
  void backClicked();
  void cancelClicked();
  void activated();  // each time the page is shown

 protected:
  void reject() override { Q_EMIT cancelClicked(); }
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  QWidget* body() const { return body_; }
  void SetText(const char* paragraphs);

  SetupContext& ctx_;

 private:
  QLabel* picture_;
  QTextEdit* text_;
  QWidget* body_;
  QWidget* line_;
  QPushButton* back_;
  QPushButton* next_;
  QPushButton* cancel_;

  friend class TfrmCopyingFiles;
};

// The folder browser: drives as mount points, a directory list, the install folder name.
class TfrmChooseDir : public QDialog {
  Q_OBJECT
 public:
  TfrmChooseDir(SetupContext& ctx, QWidget* parent = nullptr);
  // Shows the current choices and lets the user change them; OK keeps, Cancel restores.
  int exec() override;
  QLineEdit* name_edit() const { return name_; }
  QLabel* path_label() const { return path_; }
  QListWidget* directory_list() const { return directories_; }
  void SetDirectory(const QString& folder);
  QString directory() const { return directory_; }

 protected:
  void reject() override;

 private:
  void FillDirectories(const QString& listed);
  void Follow();

  SetupContext& ctx_;
  QComboBox* drives_;
  QLabel* directory_label_;
  QListWidget* directories_;
  QLineEdit* name_;
  QLabel* path_;
  QLabel* free_;
  QString directory_;
  QStringList visited_;  // folders shown since the browser opened
  bool following_ = false;
  std::string kept_name_, kept_base_;
};

class TfrmDestination : public TfrmMain {
  Q_OBJECT
 public:
  TfrmDestination(SetupContext& ctx, TfrmChooseDir* browser, QWidget* parent = nullptr);
  QLabel* path_label() const { return path_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QLabel* path_;
};

class TfrmSetupType : public TfrmMain {
  Q_OBJECT
 public:
  TfrmSetupType(SetupContext& ctx, TfrmChooseDir* browser, QWidget* parent = nullptr);
  QRadioButton* choice(int i) const { return choices_[i]; }
  int selected() const;
  void Apply();  // the chosen setup type, and the required-space label

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QRadioButton* choices_[3];
  QLabel* path_;
  QLabel* required_;
  QLabel* free_;
};

class TfrmCustomSetup : public TfrmMain {
  Q_OBJECT
 public:
  explicit TfrmCustomSetup(SetupContext& ctx, QWidget* parent = nullptr);
  QCheckBox* program_box(int i) const { return boxes_[i]; }
  QCheckBox* compact_box() const { return compact_; }
  QComboBox* language_list(int i) const { return lists_[i]; }
  // The checks of Next; true when the page may be left forward.
  bool Accept();
  void FirstActivation();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void Recompute();
  void Sync(int from);

  QCheckBox* boxes_[3];
  QCheckBox* compact_;
  // solver main, help, dictionary; builder main, help; drawer main, help
  QComboBox* lists_[7];
  QWidget* groups_[3];
  QLabel* required_;
  QLabel* free_;
  bool filled_ = false;
};

class TfrmFolder : public TfrmMain {
  Q_OBJECT
 public:
  explicit TfrmFolder(SetupContext& ctx, QWidget* parent = nullptr);
  QLineEdit* group_edit() const { return edProgramFolder; }
  QListWidget* existing() const { return lbExcistingProgramFolders; }
  void FirstActivation();
  void Store();

 private:
  QLineEdit* edProgramFolder;
  QListWidget* lbExcistingProgramFolders;
  bool filled_ = false;
};

class TfrmStartCopying : public TfrmMain {
  Q_OBJECT
 public:
  TfrmStartCopying(SetupContext& ctx, std::function<int()> setup_type, QWidget* parent = nullptr);
  QTextEdit* summary() const { return summary_; }
  void Fill();

 private:
  std::function<int()> setup_type_;
  QTextEdit* summary_;
};

// The German yes/no dialog of the dictionary question.
class TfrmGermanDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmGermanDlg(SetupContext& ctx, QWidget* parent = nullptr);
  bool Ask(const std::string& question);
  QTextEdit* text_area() const { return text_; }
  QPushButton* yes_button() const { return yes_; }

 private:
  QTextEdit* text_;
  QPushButton* yes_;
  QPushButton* no_;
};

class TfrmComplete : public TfrmMain {
  Q_OBJECT
 public:
  explicit TfrmComplete(SetupContext& ctx, QWidget* parent = nullptr);
 Q_SIGNALS:
  void finished_page();

 protected:
  void closeEvent(QCloseEvent* e) override;
};

// The copying page runs the installation once, on its first activation.
class TfrmCopyingFiles : public TfrmMain, public InstallUi {
  Q_OBJECT
 public:
  TfrmCopyingFiles(SetupContext& ctx, TfrmGermanDlg* german, QWidget* parent = nullptr);
  QProgressBar* progress_bar() const { return bar_; }
  // The run; kCompleted when the completion page may follow.
  RunEnd RunInstallation();
  bool started() const { return started_; }

  MsgAnswer Show(std::string_view text, std::string_view caption, MsgIcon icon,
                 MsgButtons buttons) override;
  void SetProgress(int position) override;
  void Repaint() override;
  bool AskGermanConfirmation(const std::string& question) override;

 private:
  TfrmGermanDlg* german_;
  QProgressBar* bar_;
  bool started_ = false;
};

// The exit confirmation: the exit button (and Esc) answers Accepted, resume and the close box
// Rejected.
class TfrmExit : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmExit(SetupContext& ctx, QWidget* parent = nullptr);
  QPushButton* resume_button() const { return resume_; }
  QPushButton* exit_button() const { return exit_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QPushButton* resume_;
  QPushButton* exit_;
};

// The pages and the way between them.
class SetupWizard : public QObject {
  Q_OBJECT
 public:
  explicit SetupWizard(SetupContext& ctx, QWidget* background = nullptr);
  ~SetupWizard() override;

  enum Page { kWelcome, kDestination, kSetupType, kCustom, kFolder, kReady, kCopying, kComplete };
  void Start();
  Page current() const { return current_; }
  TfrmMain* page(Page p) const;
  TfrmChooseDir* browser() const { return browser_; }
  TfrmExit* exit_dialog() const { return exit_; }
  TfrmGermanDlg* german_dialog() const { return german_; }
  // The question of Cancel; by default the exit confirmation. Answers whether to leave.
  void set_confirm_exit(std::function<bool()> f) { confirm_exit_ = std::move(f); }
  // When set, the copying page does not start the run by itself (for screenshots and tests).
  void set_run_on_show(bool on) { run_on_show_ = on; }

 Q_SIGNALS:
  // The installer ends: 0 after the completion page, 1 after the exit confirmation or a copy
  // error.
  void ended(int code);

 public Q_SLOTS:
  void Go(Page p);

 private:
  void Cancel();
  void RunCopying();

  SetupContext& ctx_;
  TfrmMain* welcome_;
  TfrmDestination* destination_;
  TfrmSetupType* setup_type_;
  TfrmCustomSetup* custom_;
  TfrmFolder* folder_;
  TfrmStartCopying* ready_;
  TfrmCopyingFiles* copying_;
  TfrmComplete* complete_;
  TfrmChooseDir* browser_;
  TfrmExit* exit_;
  TfrmGermanDlg* german_;
  Page current_ = kWelcome;
  std::function<bool()> confirm_exit_;
  bool run_on_show_ = true;
};

}  // namespace kq::setup

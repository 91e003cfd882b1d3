// The installer's pages: the way between them, their checks, the exit confirmation and the
// dialogs, driven through their buttons.
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "platform/prompter.h"
#include "setup/file_plan.h"
#include "setup/pages/pages.h"
#include "setup/system_paths.h"

using kq::Q;
using namespace kq::setup;

namespace {
class NoCommands : public SystemCommands {
 public:
  int RunAndWait(const std::vector<std::string>&) override { return 0; }
  bool StartDetached(const std::vector<std::string>& argv) override {
    started.push_back(argv);
    return false;
  }
  std::vector<std::vector<std::string>> started;
};
}  // namespace

class SetupPagesTest : public QObject {
  Q_OBJECT

 private:
  std::string dir_;
  std::unique_ptr<kq::Registry> registry_;
  kq::RecordingPrompter prompter_;
  NoCommands commands_;
  std::unique_ptr<SetupContext> ctx_;
  std::unique_ptr<QWidget> background_;
  SetupWizard* wizard_ = nullptr;

  void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

 private Q_SLOTS:
  void init() {
    dir_ = (std::filesystem::temp_directory_path() / ("kq_pages_" + std::to_string(::getpid())))
               .string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ + "/apps/Spiele");
    registry_ = std::make_unique<kq::Registry>(dir_ + "/registry");
    registry_->SetString(kq::RegRoot::kLocalMachine, kCurrentVersionKey, "ProgramFilesDir",
                         dir_ + "/programs");
    registry_->SetString(kq::RegRoot::kCurrentUser, kShellFoldersKey, "Programs", dir_ + "/apps");
    prompter_.Clear();
    ctx_.reset(new SetupContext{StartChoices(7, *registry_), *registry_, prompter_, commands_,
                                SystemFacts{}, dir_ + "/medium/", TextsFor(7)});
    background_ = std::make_unique<QWidget>();
    wizard_ = new SetupWizard(*ctx_, background_.get());
    wizard_->Start();
  }
  void cleanup() {
    background_.reset();
    std::filesystem::remove_all(dir_);
  }

  void ForwardPathInstallsTheBuilderAlone() {
    QCOMPARE(wizard_->current(), SetupWizard::kWelcome);
    QCOMPARE(wizard_->page(SetupWizard::kWelcome)->next_button()->text(), QString("&Weiter >"));
    Click(wizard_->page(SetupWizard::kWelcome)->next_button());
    QCOMPARE(wizard_->current(), SetupWizard::kDestination);
    auto* dest = static_cast<TfrmDestination*>(wizard_->page(SetupWizard::kDestination));
    QCOMPARE(dest->next_button()->text(), QString::fromUtf8("&Nächste >"));
    QCOMPARE(ctx_->choices.base_folder, dir_ + "/programs/");
    QCOMPARE(ctx_->choices.install_folder_name, std::string("Rätsel NOVA"));
    Click(dest->next_button());
    QCOMPARE(wizard_->current(), SetupWizard::kFolder);
    QVERIFY(!ctx_->choices.solver && ctx_->choices.builder && !ctx_->choices.drawer);
    auto* folder = static_cast<TfrmFolder*>(wizard_->page(SetupWizard::kFolder));
    QCOMPARE(folder->group_edit()->text(), QString::fromUtf8("Rätsel"));
    QCOMPARE(folder->existing()->count(), 1);
    QCOMPARE(folder->existing()->item(0)->text(), QString("Spiele"));
    QCOMPARE(ctx_->choices.programs_folder, dir_ + "/apps/");
    Click(folder->next_button());
    QCOMPARE(wizard_->current(), SetupWizard::kReady);
    auto* ready = static_cast<TfrmStartCopying*>(wizard_->page(SetupWizard::kReady));
    // The setup-type page's choice is named even on the builder-only path.
    QCOMPARE(ready->summary()->toPlainText(),
             QString::fromUtf8("Der Typ vom Installieren:\n   Typisch\n\nZielverzeichnis:\n   ") +
                 Q(dir_) + QString::fromUtf8("/programs/Rätsel NOVA\n\nZielordner:\n   Rätsel"));
    Click(ready->back_button());
    QCOMPARE(wizard_->current(), SetupWizard::kFolder);
  }

  void AFolderThatCannotBeWrittenIsRefusedWhereItWasChosen() {
    std::ofstream(dir_ + "/plain") << "a file, not a folder";
    ctx_->choices.base_folder = dir_ + "/plain/";
    Click(wizard_->page(SetupWizard::kWelcome)->next_button());
    Click(wizard_->page(SetupWizard::kDestination)->next_button());
    QCOMPARE(wizard_->current(), SetupWizard::kDestination);
    QCOMPARE(prompter_.messages().size(), size_t{1});
    QCOMPARE(Q(prompter_.messages()[0].text),
             Q("In den Ordner " + dir_ + "/plain/Rätsel NOVA kann nicht installiert werden: " +
               dir_ + "/plain ist kein Ordner.\n\nBitte wählen Sie einen anderen Ordner."));
  }

  void BackFromTheGroupPageReachesSetupTypeAndProgramSelection() {
    Click(wizard_->page(SetupWizard::kWelcome)->next_button());
    Click(wizard_->page(SetupWizard::kDestination)->next_button());
    auto* folder = static_cast<TfrmFolder*>(wizard_->page(SetupWizard::kFolder));
    folder->group_edit()->setText("");  // an empty group is taken as typed
    Click(folder->back_button());
    QCOMPARE(ctx_->choices.program_group, std::string());
    QCOMPARE(wizard_->current(), SetupWizard::kSetupType);
    auto* type = static_cast<TfrmSetupType*>(wizard_->page(SetupWizard::kSetupType));
    QVERIFY(type->choice(0)->isChecked());
    // Its activation applies the first choice: all three programs again.
    QVERIFY(ctx_->choices.solver && ctx_->choices.builder && ctx_->choices.drawer);
    Click(type->back_button());  // German installer: back to the welcome page
    QCOMPARE(wizard_->current(), SetupWizard::kWelcome);
    wizard_->Go(SetupWizard::kSetupType);

    type->choice(1)->click();
    Click(type->next_button());
    QCOMPARE(wizard_->current(), SetupWizard::kCustom);
    auto* custom = static_cast<TfrmCustomSetup*>(wizard_->page(SetupWizard::kCustom));
    QCOMPARE(custom->language_list(0)->count(), 4);
    QCOMPARE(custom->language_list(0)->itemText(3), QString::fromUtf8("Dänisch"));
    // The four builder and drawer lists keep one entry.
    custom->language_list(6)->setCurrentIndex(2);
    Q_EMIT custom->language_list(6)->activated(2);
    for (int k = 3; k < 7; ++k) QCOMPARE(custom->language_list(k)->currentIndex(), 2);
    QCOMPARE(custom->language_list(0)->currentIndex(), 0);

    for (int i = 0; i < 3; ++i) custom->program_box(i)->click();
    QVERIFY(!custom->language_list(0)->isEnabled());
    QCOMPARE(RequiredMegabytes(ctx_->choices, ctx_->facts), 0.0);
    Click(custom->next_button());
    QCOMPARE(wizard_->current(), SetupWizard::kCustom);
    QCOMPARE(prompter_.messages().size(), size_t{1});
    QCOMPARE(prompter_.messages()[0].caption, std::string("KREUZWORTRÄTSEL "));
    QCOMPARE(prompter_.messages()[0].text,
             std::string("Sie müssen mindestens ein Programm oder mehr auswählen, um die "
                         "Installation fortzuführen."));

    custom->program_box(1)->click();
    custom->program_box(2)->click();
    Click(custom->next_button());
    QCOMPARE(wizard_->current(), SetupWizard::kFolder);
    QVERIFY(!ctx_->choices.solver && ctx_->choices.builder && ctx_->choices.drawer);
    QCOMPARE(ctx_->choices.builder_language, 10);  // entry 2 of the German list
    QCOMPARE(ctx_->choices.drawer_language, 10);
    Click(folder->back_button());
    QCOMPARE(wizard_->current(), SetupWizard::kCustom);
    Click(custom->back_button());
    QCOMPARE(wizard_->current(), SetupWizard::kSetupType);
  }

  void CancelAsksAndEndsOnlyWhenConfirmed() {
    QSignalSpy ended(wizard_, &SetupWizard::ended);
    bool leave = false;
    int asked = 0;
    wizard_->set_confirm_exit([&] {
      ++asked;
      return leave;
    });
    Click(wizard_->page(SetupWizard::kWelcome)->next_button());
    Click(wizard_->page(SetupWizard::kDestination)->cancel_button());
    QCOMPARE(asked, 1);
    QCOMPARE(ended.count(), 0);
    QCOMPARE(wizard_->current(), SetupWizard::kDestination);
    // Esc on a page acts as Cancel.
    leave = true;
    QTest::keyClick(wizard_->page(SetupWizard::kDestination), Qt::Key_Escape);
    QCOMPARE(asked, 2);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended[0][0].toInt(), 1);
    // Nothing was written before the copying page.
    QVERIFY(!std::filesystem::exists(dir_ + "/programs"));
  }

  void ExitConfirmationEscExitsCloseBoxResumes() {
    TfrmExit* exit = wizard_->exit_dialog();
    QCOMPARE(exit->windowTitle(), QString("SETUP abbrechen"));
    QCOMPARE(exit->resume_button()->text(), QString("&Fortsetzen >"));
    exit->show();
    QTest::keyClick(exit, Qt::Key_Escape);
    QCOMPARE(exit->result(), int(QDialog::Accepted));
    exit->show();
    exit->close();
    QCOMPARE(exit->result(), int(QDialog::Rejected));
    exit->show();
    Click(exit->resume_button());
    QCOMPARE(exit->result(), int(QDialog::Rejected));
  }

  void GermanDialogShowsOnlyItsOwnQuestion() {
    TfrmGermanDlg* dlg = wizard_->german_dialog();
    QStringList seen;
    auto answer = [&](bool yes) {
      QTimer::singleShot(0, dlg, [&, yes] {
        seen << dlg->text_area()->toPlainText();
        if (yes) {
          QTest::mouseClick(dlg->yes_button(), Qt::LeftButton);
        } else {
          QTest::keyClick(dlg, Qt::Key_Escape);
        }
      });
    };
    answer(true);
    QVERIFY(dlg->Ask("erste Frage?"));
    answer(false);
    QVERIFY(!dlg->Ask("zweite Frage?"));
    QCOMPARE(seen, (QStringList{"erste Frage?", "zweite Frage?"}));
    QCOMPARE(dlg->windowTitle(), QString::fromUtf8("Bestätigung"));
  }

  void FolderBrowserStripsSeparatorsAndCancelRestores() {
    TfrmChooseDir* browser = wizard_->browser();
    QTimer::singleShot(0, browser, [&] {
      browser->name_edit()->setText("/Neu/");
      QCOMPARE(ctx_->choices.install_folder_name, std::string("Neu"));
      browser->SetDirectory(Q(dir_));
      QCOMPARE(ctx_->choices.base_folder, dir_ + "/");
      QVERIFY(browser->path_label()->text().endsWith("Neu"));
      QTest::keyClick(browser, Qt::Key_Escape);
    });
    browser->exec();
    QCOMPARE(ctx_->choices.install_folder_name, std::string("Rätsel NOVA"));
    QCOMPARE(ctx_->choices.base_folder, dir_ + "/programs/");
    QTimer::singleShot(0, browser, [&] {
      browser->name_edit()->setText("Anders");
      browser->accept();
    });
    browser->exec();
    QCOMPARE(ctx_->choices.install_folder_name, std::string("Anders"));
  }

  void FolderBrowserWorksByKeyboardAndListsHiddenFoldersOnItsPath() {
    const std::string home = dir_ + "/home";
    for (const char* f : {"/.local/opt", "/.cache", "/Dokumente"}) {
      std::filesystem::create_directories(home + f);
    }
    TfrmChooseDir* browser = wizard_->browser();
    QListWidget* list = browser->directory_list();
    auto names = [list] {
      QStringList out;
      for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
      return out;
    };
    auto enter_on = [&](const QString& name) {
      list->setFocus();
      list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
      QVERIFY(list->currentItem());
      QTest::keyClick(list, Qt::Key_Return);
      QVERIFY(browser->isVisible());  // Enter opens a folder, it does not close the browser
    };
    bool checked = false;
    QTimer::singleShot(0, browser, [&] {
      browser->SetDirectory(Q(home + "/.local/opt"));
      enter_on("..");
      enter_on("..");
      QCOMPARE(browser->directory(), Q(home));
      // Only the hidden folder the path came through is listed.
      QCOMPARE(names(), (QStringList{"..", ".local", "Dokumente"}));
      enter_on(".local");
      QCOMPARE(browser->directory(), Q(home + "/.local"));
      QVERIFY(names().contains("opt"));
      checked = true;
      browser->accept();
    });
    browser->exec();
    QVERIFY(checked);
    QCOMPARE(ctx_->choices.base_folder, home + "/.local/");
  }

  void CopyingPageRunsTheInstallationOnceAndShowsTheCompletion() {
    // A medium with every file of the plan, each a line of text.
    const std::string medium = dir_ + "/medium/";
    for (const auto& p : AllMediumPaths()) {
      if (p.back() == '/') {
        std::filesystem::create_directories(medium + p);
        continue;
      }
      std::filesystem::create_directories(std::filesystem::path(medium + p).parent_path());
      std::ofstream(medium + p) << "medium " << p << "\n";
    }
    const std::string saved_home = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", (dir_ + "/home").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    ApplyBuilderOnly(ctx_->choices);
    ctx_->choices.programs_folder = dir_ + "/apps/";
    wizard_->Go(SetupWizard::kCopying);
    QTRY_COMPARE(wizard_->current(), SetupWizard::kComplete);
    auto* copying = static_cast<TfrmCopyingFiles*>(wizard_->page(SetupWizard::kCopying));
    QCOMPARE(copying->progress_bar()->value(), 100);
    QVERIFY(!copying->next_button()->isVisible() && !copying->cancel_button()->isVisible());
    QVERIFY(std::filesystem::exists(dir_ + "/programs/Rätsel NOVA/Builder/kqde.exe"));
    QVERIFY(std::filesystem::exists(dir_ + "/apps/Rätsel/Generator.desktop"));
    QCOMPARE(copying->RunInstallation(), RunEnd::kCompleted);  // the run happens once
    setenv("HOME", saved_home.c_str(), 1);
  }

  void CompletionStartsTheUpdatesAndEnds() {
    ctx_->facts.html_open_command = false;
    QSignalSpy ended(wizard_, &SetupWizard::ended);
    wizard_->Go(SetupWizard::kComplete);
    QCOMPARE(wizard_->page(SetupWizard::kComplete)->next_button()->text(), QString("&Beenden"));
    wizard_->page(SetupWizard::kComplete)->close();  // the frame acts as Finish
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended[0][0].toInt(), 0);
    QCOMPARE(commands_.started.size(), size_t{1});
    QCOMPARE(commands_.started[0][0], dir_ + "/medium/ie5/de/ie5setup.exe");
  }
};

QTEST_MAIN(SetupPagesTest)
#include "setup_pages_test.moc"

// The installer's window program: the background, then the pages in order. With
// --screenshots DIR it walks through every page by itself and saves a picture of each.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/qt/qt_prompter.h"
#include "platform/registry.h"
#include "setup/pages/pages.h"
#include "setup/system_paths.h"

namespace {

using kq::Q;

// The screen as the user sees it: the background with the window on top, framed by a title
// bar that carries the window's caption.
QImage Composite(QWidget* background, QWidget* window) {
  QImage shot = background->grab().toImage();
  QPainter p(&shot);
  const QPixmap page = window->grab();
  const int bar = 24;
  const QPoint at((shot.width() - page.width()) / 2, (shot.height() - page.height() + bar) / 2);
  p.fillRect(QRect(at.x() - 2, at.y() - bar - 2, page.width() + 4, page.height() + bar + 4),
             QColor(60, 60, 60));
  QLinearGradient g(at.x(), 0, at.x() + page.width(), 0);
  g.setColorAt(0, QColor(0, 0, 128));
  g.setColorAt(1, QColor(16, 132, 208));
  p.fillRect(QRect(at.x(), at.y() - bar, page.width(), bar), g);
  QFont f = QApplication::font();
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(at.x() + 8, at.y() - bar, page.width() - 16, bar), Qt::AlignVCenter,
             window->windowTitle());
  p.drawPixmap(at, page);
  return shot;
}

void Screenshots(kq::setup::SetupWizard& wizard, QWidget* background, const QString& dir,
                 kq::setup::SetupContext& ctx) {
  using W = kq::setup::SetupWizard;
  QDir().mkpath(dir);
  auto save = [=](QWidget* w, const char* name) {
    QApplication::processEvents();
    Composite(background, w).save(dir + "/" + name + ".png");
  };
  // A modal dialog is pictured from inside its own loop, then closed.
  auto modal = [=](QDialog* d, const char* name, const std::function<void()>& open) {
    QTimer::singleShot(400, d, [=] {
      save(d, name);
      d->reject();
    });
    open();
  };
  std::vector<std::function<void()>> steps = {
      [&] { wizard.Start(); },
      [&, save] {
        save(wizard.page(W::kWelcome), "01-welcome");
        wizard.Go(W::kDestination);
      },
      [&, save, modal] {
        save(wizard.page(W::kDestination), "02-destination");
        modal(wizard.browser(), "03-folder-browser", [&] { wizard.browser()->exec(); });
        kq::setup::ApplyBuilderOnly(ctx.choices);
        wizard.Go(W::kFolder);
      },
      [&, save] {
        save(wizard.page(W::kFolder), "04-program-group");
        wizard.Go(W::kSetupType);
      },
      [&, save] {
        save(wizard.page(W::kSetupType), "05-setup-type");
        static_cast<kq::setup::TfrmSetupType*>(wizard.page(W::kSetupType))->choice(1)->click();
        wizard.Go(W::kCustom);
      },
      [&, save] {
        save(wizard.page(W::kCustom), "06-program-selection");
        wizard.Go(W::kFolder);
      },
      [&] { wizard.Go(W::kReady); },
      [&, save, modal] {
        save(wizard.page(W::kReady), "07-ready");
        modal(wizard.exit_dialog(), "08-exit-confirmation", [&] { wizard.exit_dialog()->exec(); });
        modal(wizard.german_dialog(), "09-german-dialog", [&] {
          wizard.german_dialog()->Ask(kq::setup::DictionaryQuestion(
              ctx.choices.installer_language,
              kq::setup::BuilderQuestionText(ctx.choices.installer_language, "mid_143.dic")));
        });
        wizard.set_run_on_show(false);
        wizard.Go(W::kCopying);
        static_cast<kq::setup::TfrmCopyingFiles*>(wizard.page(W::kCopying))->SetProgress(42);
      },
      [&, save] {
        save(wizard.page(W::kCopying), "10-copying");
        wizard.Go(W::kComplete);
      },
      [&, save] {
        save(wizard.page(W::kComplete), "11-complete");
        QApplication::exit(0);
      },
  };
  auto run = std::make_shared<std::function<void(size_t)>>();
  *run = [steps, run](size_t i) {
    if (i >= steps.size()) return;
    steps[i]();
    QTimer::singleShot(400, [run, i] { (*run)(i + 1); });
  };
  QTimer::singleShot(300, [run] { (*run)(0); });
}

}  // namespace

int RunSetupPages(int argc, char** argv) {
  QApplication app(argc, argv);
  QString shots_dir;
  std::string medium = kq::setup::MediumFolder();
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--screenshots" && i + 1 < args.size()) shots_dir = args[++i];
    if (args[i] == "--medium" && i + 1 < args.size()) medium = args[++i].toStdString();
  }
  if (medium.empty() || medium.back() != '/') medium.push_back('/');
  kq::Registry registry(kq::Registry::DefaultPath());
  kq::QtPrompter prompter;
  kq::setup::RealSystemCommands commands;
  const int code = kq::setup::InstallerLanguage();
  kq::setup::SetupContext ctx{kq::setup::StartChoices(code, registry),
                              registry,
                              prompter,
                              commands,
                              kq::setup::ReadSystemFacts(registry),
                              medium,
                              kq::setup::TextsFor(code)};
  QApplication::setApplicationName(Q(ctx.texts.application_title));
  kq::setup::TfrmBackground background(ctx);
  background.setWindowTitle(Q(ctx.texts.application_title));
  kq::setup::SetupWizard wizard(ctx, &background);
  QObject::connect(&wizard, &kq::setup::SetupWizard::ended, &app, [&app](int rc) { app.exit(rc); });
  if (!shots_dir.isEmpty()) {
    background.resize(1024, 768);
    background.show();
    Screenshots(wizard, &background, shots_dir, ctx);
  } else {
    background.showFullScreen();
    QTimer::singleShot(0, &wizard, [&wizard] { wizard.Start(); });
  }
  return app.exec();
}

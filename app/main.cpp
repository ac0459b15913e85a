// Kasmon, the service tool for Voltra fiscal registrars.
//   kasmon                      the application on this machine's serial ports and USB
//   kasmon --simulator          the application with a simulated registrar on its port list
//   kasmon --screenshots DIR    connects to a simulated registrar and writes a PNG of every window, and beside
//                               each a JSON list of its visible widgets, marking texts that do not fit
//   kasmon --version | --help
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <exception>

#include "config/logo_window.h"
#include "console/monitor_window.h"
#include "app/app_context.h"
#include "i18n/language_choice.h"
#include "shell/language_setting.h"
#include "shell/settings_file.h"
#include "shell/main_window.h"
#include "shell/settings_location.h"
#include "shell/version.h"
#include "shell/system_links.h"
#include "app/windows.h"
#include "sim/registrar.h"
#include "sim/simulated_links.h"
#include "ui/interface_language.h"
#include "ui/widget_inventory.h"

namespace {

// Errors that no window handled: their message is shown and the program goes on, so that the
// work in the open windows is not lost.
class KasmonApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* e) override {
        try {
            return QApplication::notify(receiver, e);
        } catch (const std::exception& ex) {
            QMessageBox::warning(activeWindow(), "Kasmon", QString::fromUtf8(ex.what()));
        } catch (...) {
            QMessageBox::warning(activeWindow(), "Kasmon", QCoreApplication::translate("KasmonApplication", "Непредвиденная ошибка."));
        }
        return false;
    }
};

int screenshots(const QString& dir) {
    kasmon::SystemClock realClock;
    kasmon::FakeClock clock(realClock.now());
    sim::Registrar registrar(clock);
    sim::SimulatedLinks links(registrar, clock);
    links.ports = {"/dev/ttyS0", "/dev/ttyKASMON"};
    ui::RecordingDialogs dialogs;
    QDir().mkpath(dir);
    const QString work = QDir(dir).absoluteFilePath(".settings");
    QDir().mkpath(work);
    AppAssembly app(clock, dialogs, links, [work] { return work.toStdString(); });
    TForm1& main = app.windows().mainWindow();
    main.show();
    main.FormActivate();
    main.ComboBox1->setEditText("/dev/ttyKASMON");
    main.Button3Click();
    auto save = [&](QWidget& w, const QString& name) {
        w.adjustSize();
        w.grab().save(QDir(dir).absoluteFilePath(name + ".png"));
        // Beside the picture, what it shows: every visible widget and whether its text fits.
        QFile inventory(QDir(dir).absoluteFilePath(name + ".json"));
        if (inventory.open(QIODevice::WriteOnly)) inventory.write(ui::inventoryJson(w));
        std::printf("%s\n", qPrintable(QDir(dir).absoluteFilePath(name + ".png")));
    };
    save(main, "TForm1");
    // A short script run, so that the monitor and the variables grid show something.
    TForm28* monitor = &app.windows().get<TForm28>();
    {
        const QString script = QDir(work).absoluteFilePath("model.txt");
        QFile f(script);
        if (f.open(QIODevice::WriteOnly)) {
            f.write("%DeclareBeg\n%New model\n%DeclareEnd\n80418263;\n%Set model = %Ret0\n%Print model\n");
            f.close();
        }
        dialogs.fileNames.push_back(script);
        monitor->beginOpening();
        monitor->activate();
        monitor->Button5Click();
        monitor->D();
        monitor->Button10Click();
    }
    {
        // The logo window with a picture loaded: its preview shows what will print.
        const QString picture = QDir(work).absoluteFilePath("logo.bmp");
        QImage image(240, 64, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 4));
        painter.drawEllipse(4, 4, 56, 56);
        painter.setFont(QFont("DejaVu Sans", 26, QFont::Bold));
        painter.drawText(QRect(64, 0, 176, 64), Qt::AlignCenter, "KASMON");
        painter.end();
        image.save(picture, "BMP");
        auto& logo = app.windows().get<TForm6>();
        logo.beginOpening();
        logo.activate();
        logo.loadPicture(picture);
    }
    for (QDialog* w : app.windows().all()) {
        // Each window as it looks when opened; the monitor keeps the run it just made.
        if (auto* window = qobject_cast<ui::Window*>(w); window && w != monitor) {
            window->beginOpening();
            window->activate();
        }
        save(*w, w->objectName());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before the widget kit starts, so that they work without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("kasmon %s (%s)\n", kasmon::kVersion, kasmon::kVersionDate);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf(
                "usage: kasmon [--simulator] [--screenshots DIR] [--language ru|uk] [--version] [--help]\n"
                "Kasmon, the service tool for Voltra fiscal registrars.\n"
                "  --simulator        list a simulated registrar among the ports\n"
                "  --screenshots DIR  connect to a simulated registrar and write a PNG of every window into DIR,\n"
                "                     with a JSON list of its widgets beside each, texts that do not fit marked\n"
                "  --language ru|uk   the interface's language: Russian or Ukrainian (by default the setting\n"
                "                     [Interface] Language of dovevo.ini, else the locale: uk gives Ukrainian)\n"
                "  --version          print the version and exit\n"
                "  --help             this text\n"
                "The settings file dovevo.ini is kept in the current folder; when that folder is the home folder\n"
                "or cannot be written (as when started from the desktop menu), in $XDG_CONFIG_HOME/kasmon.\n"
                "kasmon-cli(1) is the command-line tool, kasmon-sim(1) the simulated registrar.\n");
            return 0;
        }
    }
    const i18n::LanguageOption languageOption = i18n::findLanguageOption(std::vector<std::string>(argv + 1, argv + argc));
    if (!languageOption.error.empty()) {
        std::fprintf(stderr, "kasmon: %s\n", languageOption.error.c_str());
        return 2;
    }
    KasmonApplication qapp(argc, argv);
    QApplication::setApplicationName("Kasmon");
    QApplication::setDesktopFileName(QStringLiteral(KASMON_DESKTOP_ID));
    const kasmon::SettingsLocation location = kasmon::settingsLocationOfProcess();
    const i18n::Language language = i18n::chooseLanguage(
        languageOption.language, kasmon::interfaceLanguageSetting(kasmon::SettingsFile([location] { return location.directory; })),
        i18n::environmentVariable);
    if (!ui::installInterfaceLanguage(qapp, language))
        std::fprintf(stderr, "kasmon: Qt's %s texts (qt6-translations-l10n) are not installed\n",
                     language == i18n::Language::Ukrainian ? "Ukrainian" : "Russian");
    const QStringList args = QApplication::arguments();
    const int shots = static_cast<int>(args.indexOf("--screenshots"));
    if (shots > 0) {
        if (shots + 1 >= args.size()) {
            std::fprintf(stderr, "kasmon: --screenshots needs a folder\n");
            return 2;
        }
        return screenshots(args[shots + 1]);
    }

    kasmon::SystemClock clock;
    ui::QtDialogs dialogs;
    std::unique_ptr<sim::Registrar> registrar;
    std::unique_ptr<kasmon::LinkProvider> links;
    if (args.contains("--simulator")) {
        registrar = std::make_unique<sim::Registrar>(clock);
        links = std::make_unique<sim::SimulatedLinks>(*registrar, clock);
    } else {
        links = std::make_unique<kasmon::SystemLinks>(clock);
    }
    // The folder was chosen before the language was known: its problem is told again in that language.
    if (!location.problem.empty())
        std::fprintf(stderr, "kasmon: %s\n", kasmon::settingsLocationOfProcess().problem.c_str());
    AppAssembly app(clock, dialogs, *links, [location] { return location.directory; });
    TForm1& main = app.windows().mainWindow();
    main.show();
    // Without a window manager the window is never activated; the first activation must run anyway.
    QTimer::singleShot(0, &main, [&main] {
        if (!main.isActiveWindow()) main.FormActivate();
    });
    return qapp.exec();
}

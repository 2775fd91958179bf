// rk5100: the desktop programming software.

#include <QApplication>
#include <QIcon>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "core/app/app_state.h"
#include "gui/app/main_window.h"
#include "gui/base/application.h"
#include "gui/base/qt_translations.h"
#include "gui/base/resources.h"

namespace {

// --help and --version are answered before Qt looks for a display, so they work on a console
// without one. True when the program ends here.
bool AnswerCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("rk5100 %s\n", RK_VERSION);
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("usage: rk5100 [FILE.dat]\n"
                        "       rk5100 --help | --version\n"
                        "\n"
                        "The programming software for RK-5100 FM two-way radios. FILE.dat, when given, is\n"
                        "opened as File, Open opens it. Qt's own options (-platform, -style ...) are taken\n"
                        "as well. rk5100-cli does the same work without a window.\n");
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (AnswerCommandLine(argc, argv))
        return 0;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RK-5100"));
    QApplication::setApplicationVersion(QStringLiteral(RK_VERSION));
    rk::InitResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/rk5100/app.png")));

    // The state exists before any window: catalogue, settings file, message table.
    static rk::AppState app;
    const rk::AppPaths paths = rk::CurrentAppPaths();
    rk::PrepareConfigDir(paths);  // without a copy the shipped settings are used, unsaved
    rk::StartUp(app, paths);
    rk::SetApp(&app);
    rk::UseQtTranslations(app.AllData.LanguageName, app.AllData.AppDir);

    auto* mainFrm = new rk::MainWindow;
    mainFrm->setAttribute(Qt::WA_DeleteOnClose);
    mainFrm->ShowAsLaidOut();

    // A data file named on the command line (a double-click in the file manager) is opened once
    // the window has made its start-up image, by the route of File, Open.
    const QStringList arguments = QApplication::arguments();  // Qt's own options taken out
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].startsWith(QLatin1Char('-')))
            continue;
        const QString path = arguments[i];
        QTimer::singleShot(0, mainFrm, [mainFrm, path] { mainFrm->OpenRecentFile(path); });
        break;
    }
    return QApplication::exec();
}

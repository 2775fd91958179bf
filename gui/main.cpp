// rk5100: the desktop programming software.

#include <QApplication>
#include <QIcon>
#include <QScreen>

#include "core/app/app_state.h"
#include "gui/base/application.h"
#include "gui/app/main_window.h"
#include "gui/base/resources.h"
#include "gui/base/qt_translations.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RK-5100"));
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
    // Without a window manager (a bare X server) maximising does nothing: start at full size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        mainFrm->setGeometry(screen->availableGeometry());
    mainFrm->showMaximized();
    return QApplication::exec();
}

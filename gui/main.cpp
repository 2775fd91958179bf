// rk5100: the desktop programming software.

#include <QApplication>
#include <QIcon>

#include "core/app/app_state.h"
#include "gui/app/application.h"
#include "gui/app/main_frm.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RK-5100"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/rk5100/app.png")));

    // The state exists before any window: catalogue, settings file, message table.
    static rk::AppState app;
    rk::StartUp(app, rk::ExecutableDir());
    rk::SetApp(&app);

    auto* mainFrm = new rk::TfMainFrm;
    mainFrm->setAttribute(Qt::WA_DeleteOnClose);
    mainFrm->showMaximized();
    return QApplication::exec();
}

#include "gui/app/open_help.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/app/application.h"
#include "gui/app/qt_text.h"
#include "gui/lang/prompt_box.h"

namespace rk {

namespace {

QPointer<QWidget>& TheHelpWindow()
{
    static QPointer<QWidget> window;
    return window;
}

void ShowHelpWindow(QWidget* parent, const QString& htmlFile, const QString& title)
{
    auto* window = new QWidget(parent, Qt::Window);
    window->setObjectName(QStringLiteral("HelpWindow"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    auto* browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("HelpBrowser"));
    browser->setOpenExternalLinks(true);
    browser->setSource(QUrl::fromLocalFile(htmlFile));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    window->resize(820, 640);
    window->show();
    TheHelpWindow() = window;
}

}  // namespace

QWidget* HelpWindow() { return TheHelpWindow(); }

void OpenHelp(QWidget* parent, const QString& notFoundText)
{
    if (QWidget* open = TheHelpWindow()) {
        if (open->isMinimized())
            open->showNormal();
        open->raise();
        open->activateWindow();
        return;
    }
    const TALL& all = AllData();
    const QString base = ToQ(all.AppDir + all.HelpName + "_" + all.LanguageName);
    const QString title = ToQ(all.HelpName) + QStringLiteral("_Help");

    const QString chm = base + QStringLiteral(".chm");
    if (QFileInfo::exists(chm) && QDesktopServices::openUrl(QUrl::fromLocalFile(chm)))
        return;
    const QString html = base + QStringLiteral(".html");
    if (QFileInfo(html).isFile()) {
        ShowHelpWindow(parent, html, title);
        return;
    }
    if (QFileInfo(base).isDir()) {
        const QString index = QDir(base).filePath(QStringLiteral("index.html"));
        if (QFileInfo(index).isFile())
            ShowHelpWindow(parent, index, title);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(base));
        return;
    }
    PromptBox(ToQ(Messages().Confirmation), notFoundText + QStringLiteral("\n") + html, PromptInfo);
}

}  // namespace rk

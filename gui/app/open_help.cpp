#include "gui/app/open_help.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/message_box.h"
#include "gui/base/qt_text.h"

namespace rk {

namespace {

QPointer<QWidget>& TheHelpWindow()
{
    static QPointer<QWidget> window;
    return window;
}

void ShowHelpWindow(QWidget* parent, const QString& htmlFile, const QString& title)
{
    QWidget* window = NewHelpWindow(parent);
    window->setWindowTitle(title);
    window->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"))->setSource(QUrl::fromLocalFile(htmlFile));
    TranslateWindow(window, true);
    window->setWindowTitle(title);  // the title is how an open help window is recognised
    window->resize(820, 640);
    window->show();
    TheHelpWindow() = window;
}

}  // namespace

QWidget* NewHelpWindow(QWidget* parent)
{
    auto* window = new QWidget(parent, Qt::Window);
    MarkForm(window, "fHelp");
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("HelpBrowser"));
    browser->setOpenExternalLinks(true);
    auto* close = new QPushButton(QStringLiteral("&Close"), window);
    close->setObjectName(QStringLiteral("btnClose"));
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
    // Escape closes it, as it closes the program's other windows.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 8);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser, 1);
    layout->addLayout(buttons);
    return window;
}

QWidget* HelpWindow()
{
    return TheHelpWindow();
}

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

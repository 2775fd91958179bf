#include "gui/app/open_help.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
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

QUrl SectionUrl(const QString& htmlFile, const QString& section)
{
    QUrl url = QUrl::fromLocalFile(htmlFile);
    if (!section.isEmpty())
        url.setFragment(section);
    return url;
}

// Another owner for the window, which stays where it stands on the screen, frame included.
void MoveKeepingPlace(QWidget* window, QWidget* owner)
{
    const QPoint framePos = window->pos();
    const QSize size = window->size();
    window->setParent(owner, window->windowFlags());
    window->resize(size);
    window->move(framePos);
}

// A window blocked by a modal dialog takes no keys and no clicks. Help asked for from a dialog
// stands above that dialog while it is open and goes back to `home` when it closes.
void KeepUsable(QWidget* window, QWidget* home)
{
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* owner = modal && modal != window ? modal : home;
    if (window->parentWidget() == owner)
        return;
    MoveKeepingPlace(window, owner);
    if (auto* dialog = qobject_cast<QDialog*>(owner)) {
        const QPointer<QWidget> back(home);
        QObject::connect(dialog, &QDialog::finished, window, [window, back] {
            if (!back)
                return;
            MoveKeepingPlace(window, back);
            window->show();
        });
    }
}

void ShowHelpWindow(QWidget* parent, const QString& htmlFile, const QString& section)
{
    QWidget* window = TheHelpWindow();
    if (!window) {
        window = NewHelpWindow(parent);
        TranslateWindow(window, true);
        // Titled with the program's name and what the window is ("Help" in the language file).
        window->setWindowTitle(ToQ(AllData().ProductTitle) + QStringLiteral(" - ") + window->windowTitle());
        window->resize(820, 640);
        TheHelpWindow() = window;
    }
    KeepUsable(window, parent);
    window->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"))->setSource(SectionUrl(htmlFile, section));
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

QWidget* NewHelpWindow(QWidget* parent)
{
    auto* window = new QWidget(parent, Qt::Window);
    MarkForm(window, "fHelp");
    window->setWindowTitle(QStringLiteral("Help"));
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

QString HelpSectionOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (IsForm(w))
            return w->objectName();
    return QString::fromLatin1(HelpContentsSection);
}

void OpenHelp(QWidget* parent, const QString& notFoundText, const QString& section)
{
    const ProgramData& all = AllData();
    const QString base = ToQ(all.AppDir + App().Window.HelpName + "_" + all.LanguageName);

    const QString html = base + QStringLiteral(".html");
    const QString index = QDir(base).filePath(QStringLiteral("index.html"));
    const QString chm = base + QStringLiteral(".chm");
    if (QFileInfo::exists(chm) && QDesktopServices::openUrl(QUrl::fromLocalFile(chm)))
        return;  // the desktop's viewer has no way to be told the section
    if (QFileInfo(html).isFile()) {
        ShowHelpWindow(parent, html, section);
    } else if (QFileInfo(index).isFile()) {
        ShowHelpWindow(parent, index, section);
    } else if (QFileInfo(base).isDir()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(base));
    } else {
        PromptBox(ToQ(Messages().Confirmation), notFoundText + QStringLiteral("\n") + html, PromptInfo);
    }
}

}  // namespace rk

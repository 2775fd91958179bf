// Help that knows the program: both help files name every visible menu command of their language
// and have a section for every window, and F1 opens the help at the section of the window the
// user works in.

#include <QFile>
#include <QMdiArea>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <functional>

#include "core/common/ini_file.h"
#include "gui/app/commands.h"
#include "gui/app/open_help.h"
#include "gui/base/qt_text.h"
#include "main_window_fixture.h"

namespace rk::test {
namespace {

QString ShippedText(const QString& relativePath)
{
    QFile file(QString::fromUtf8(RK_DATA_DIR) + relativePath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relativePath.toStdString();
    return QString::fromUtf8(file.readAll());
}

QString HelpFileName(const QString& language)
{
    return QStringLiteral("help/BJ_%1.html").arg(language);
}

// A menu caption as the help text writes it: without its access key and the dots that say a
// dialog follows.
QString PlainCaption(QString caption)
{
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    caption.remove(QLatin1Char('&'));
    caption.remove(QRegularExpression(QStringLiteral("(\\.\\.\\.|…)$")));
    return caption.trimmed();
}

class HelpFilesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HelpFilesTest, EveryVisibleMenuCaptionOfTheLanguageIsInItsHelp)
{
    const QString language = QString::fromLatin1(GetParam());
    const IniFile captions = IniFile::Load(std::string(RK_DATA_DIR) + GetParam() + ".Ini");
    const QString help = QTextDocumentFragment::fromHtml(ShippedText(HelpFileName(language))).toPlainText();
    const auto caption = [&](const char* name, const char* builtIn) {
        return PlainCaption(ToQ(captions.ReadString("fMainFrm", std::string(name) + ".Caption", builtIn)));
    };
    int checked = 0;
    for (const MenuRow& menu : MenuRows()) {
        if (!menu.shown)
            continue;
        EXPECT_TRUE(help.contains(caption(menu.name, menu.caption)))
            << caption(menu.name, menu.caption).toStdString();
        for (const CommandRow& command : CommandRows()) {
            if (command.menu != menu.id || !command.shown)
                continue;
            const QString text = caption(command.name, command.caption);
            EXPECT_TRUE(help.contains(text)) << command.name << ": " << text.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 30);
}

TEST_P(HelpFilesTest, EveryWindowHasItsSection)
{
    const QString language = QString::fromLatin1(GetParam());
    const QString languageFile = ShippedText(language + QStringLiteral(".Ini"));
    const QString help = ShippedText(HelpFileName(language));
    const QRegularExpression form(QStringLiteral("^\\[(f\\w+)\\]"), QRegularExpression::MultilineOption);
    int forms = 0;
    for (const QRegularExpressionMatch& m : form.globalMatch(languageFile)) {
        EXPECT_TRUE(help.contains(QStringLiteral("<a name=\"%1\"></a>").arg(m.captured(1))))
            << m.captured(1).toStdString();
        ++forms;
    }
    EXPECT_GT(forms, 15);
    // Every link inside the help leads to a section of it.
    const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
    for (const QRegularExpressionMatch& m : link.globalMatch(help))
        EXPECT_TRUE(help.contains(QStringLiteral("name=\"%1\"").arg(m.captured(1))))
            << m.captured(1).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Data, HelpFilesTest, ::testing::Values("English", "Chinese"));

class F1Test : public MainFrmFixture<MainWindow> {
protected:
    void SetUp() override
    {
        for (const char* language : {"English", "Chinese"}) {
            const QString name = HelpFileName(QString::fromLatin1(language));
            WriteFile(name.mid(5).toStdString(), ShippedText(name).toUtf8().toStdString());
        }
        // The language of a fresh start, with its file, so the windows speak it.
        WriteFile("Chinese.Ini", ShippedText(QStringLiteral("Chinese.Ini")).toUtf8().toStdString());
        MainFrmFixture::SetUp();
    }
    void TearDown() override
    {
        if (QWidget* help = HelpWindow())
            delete help;
        MainFrmFixture::TearDown();
    }
    // The section the help window shows; empty when none is open.
    static QString ShownSection()
    {
        QWidget* help = HelpWindow();
        if (!help || !help->isVisible())
            return QStringLiteral("(no help window)");
        return help->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"))->source().fragment();
    }
};

struct F1Case {
    const char* section;
    const char* menu;  // the window is opened from this menu's item, or with a click (null)
    const char* item;
    bool modal;
};

const F1Case F1Cases[] = {
    {"fMainFrm", nullptr, nullptr, false},  // the tree has the keyboard
    {"fChInfo", nullptr, nullptr, false},   // the channel grid has it
    {"fBInfoEdit", "nEdit", "E1", false},   {"fInfoMsg", "nEdit", "RI0", false},
    {"fBFunSet", "nEdit", "E12", false},    {"fModel", "nSetup", "N4", true},
    {"fSetPort", "nSetup", "C2", true},     {"fSetLanguage", "nSetup", "nLanguage", true},
    {"fFrmAbout", "nHelp", "nAbout", true},
};

TEST_F(F1Test, F1OpensTheHelpAtTheSectionOfTheWindowInUse)
{
    for (const F1Case& c : F1Cases) {
        SCOPED_TRACE(c.section);
        user::Activate(frm.get());
        if (c.modal) {
            QString seen;
            OnModal([&seen](QDialog& dialog) {
                user::Press(Qt::Key_F1);
                seen = ShownSection();
                // The help stands above the dialog, so it can be read and scrolled meanwhile.
                EXPECT_TRUE(HelpWindow() && HelpWindow()->parentWidget() == &dialog);
                dialog.reject();
            });
            ChooseFromMenu(*frm, c.menu, c.item);
            EXPECT_EQ(seen, QString::fromLatin1(c.section));
            ASSERT_NE(HelpWindow(), nullptr) << "the help closed with the dialog";
            EXPECT_EQ(HelpWindow()->parentWidget(), frm.get());
            continue;
        }
        if (c.menu)
            ChooseFromMenu(*frm, c.menu, c.item);
        else if (std::string_view(c.section) == "fMainFrm")
            user::Click(frm->Tree()->viewport());
        else
            user::Click(frm->MdiChild(CmdChannelInfo)->findChild<QWidget*>(QStringLiteral("gvData")));
        user::Press(Qt::Key_F1);
        EXPECT_EQ(ShownSection(), QString::fromLatin1(c.section));
    }
    // One help window all along, titled with the program's name in the current language.
    EXPECT_EQ(frm->findChildren<QWidget*>(QStringLiteral("fHelp")).size(), 1);
    EXPECT_EQ(HelpWindow()->windowTitle(), ToQ(AllData().ProductTitle) + QStringLiteral(" - 帮助"));
}

TEST_F(F1Test, F1InTheHelpWindowShowsItsContents)
{
    user::Press(Qt::Key_F1);
    ASSERT_NE(HelpWindow(), nullptr);
    user::Activate(HelpWindow());
    user::Press(Qt::Key_F1);
    EXPECT_EQ(ShownSection(), QStringLiteral("fHelp"));
}

}  // namespace
}  // namespace rk::test

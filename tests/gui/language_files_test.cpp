// The shipped language files against the windows. For every window and every language file:
//  - each key of the window's section reaches a control through TranslateForm (a misspelt or
//    stale key shows up), and
//  - each text of the window that TranslateForm can replace has a key, so no caption, hint,
//    list entry or heading is left in the design language.
// The window is translated with a copy of its section whose values are markers naming their keys;
// afterwards every marker must be found on the window, and every other text is one the file
// missed.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <memory>

#include "core/common/ini_file.h"
#include "gui/base/form_translation.h"
#include "gui/base/qt_text.h"
#include "gui_test_support.h"
#include "tests/gui/form_cases.h"

namespace rk::test {
namespace {

QString Marker(const std::string& key)
{
    return QStringLiteral("@@%1@@").arg(ToQ(key));
}

struct ShownText {
    QString control;
    QString text;
};

// The texts TranslateForm may replace, gathered by its rules (named controls of this form only).
void Collect(QObject* parent, bool listsFlag, std::vector<ShownText>& out)
{
    for (QObject* o : parent->children()) {
        if (IsForm(o) || qobject_cast<QDialog*>(o) || qobject_cast<QMdiSubWindow*>(o))
            continue;
        const QString name = o->objectName();
        auto add = [&](const QString& text) { out.push_back({name, text}); };
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) {
            if (auto* widget = qobject_cast<QWidget*>(o); widget && !widget->accessibleName().isEmpty())
                add(widget->accessibleName());
            if (auto* label = qobject_cast<QLabel*>(o))
                add(label->text());
            else if (auto* action = qobject_cast<QAction*>(o))
                add(action->text());
            else if (auto* menu = qobject_cast<QMenu*>(o))
                add(menu->title());
            else if (auto* button = qobject_cast<QAbstractButton*>(o)) {
                add(button->text());
                if (qobject_cast<QToolButton*>(o))
                    add(button->toolTip());
            } else if (auto* table = qobject_cast<QTableWidget*>(o)) {
                if (!MarkedNeverTranslate(o))
                    for (int c = 0; c < table->columnCount(); ++c)
                        add(table->model()->headerData(c, Qt::Horizontal).toString());
            } else if (auto* combo = qobject_cast<QComboBox*>(o)) {
                if (listsFlag && !MarkedNeverTranslate(o))
                    for (int i = 0; i < (MarkedFirstEntryOnly(o) ? 1 : combo->count()); ++i)
                        add(combo->itemText(i));
            } else if (auto* group = qobject_cast<QGroupBox*>(o)) {
                add(group->title());
            } else if (auto* list = qobject_cast<QListWidget*>(o)) {
                if (!MarkedNeverTranslate(o))
                    for (int i = 0; i < list->count(); ++i)
                        add(list->item(i)->text());
            } else if (auto* page = qobject_cast<QWidget*>(o)) {
                auto* stack = qobject_cast<QStackedWidget*>(page->parent());
                auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parent()) : nullptr;
                if (tabs && tabs->indexOf(page) >= 0)
                    add(tabs->tabText(tabs->indexOf(page)));
            }
        }
        Collect(o, listsFlag, out);
    }
}

bool HasLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

class LanguageFilesTest : public GuiTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LanguageFilesTest, EveryKeyReachesAControlAndEveryTextHasAKey)
{
    const IniFile shipped = IniFile::Load(std::string(RK_DATA_DIR) + GetParam() + ".Ini");
    for (const FormCase& form : Forms) {
        SCOPED_TRACE(form.section);
        const std::vector<std::string> keys = shipped.Keys(form.section);
        std::string markers = std::string("[") + form.section + "]\n";
        for (const std::string& key : keys) {
            EXPECT_NE(shipped.ReadString(form.section, key, ""), "") << key << " is empty";
            markers += key + "=" + ToStd(Marker(key)) + "\n";
        }

        std::unique_ptr<QWidget> window(form.make());
        TranslateForm(window.get(), IniFile::FromText(markers), form.listsFlag);
        std::vector<ShownText> shown{{form.section, window->windowTitle()}};
        Collect(window.get(), form.listsFlag, shown);

        for (const std::string& key : keys) {
            const bool reached = std::any_of(shown.begin(), shown.end(),
                                             [&](const ShownText& s) { return s.text == Marker(key); });
            EXPECT_TRUE(reached) << key << " names nothing on the window";
        }
        const QRegularExpression fixed(QString::fromLatin1(form.fixedNames ? form.fixedNames : "^$"));
        for (const ShownText& s : shown)
            if (HasLetter(s.text) && !s.text.startsWith(QLatin1String("@@")) &&
                !fixed.match(s.control).hasMatch())
                ADD_FAILURE() << "no key for " << ToStd(s.control) << ": \"" << ToStd(s.text) << "\"";
    }
}

// Pictures of every window in the language, for a person to look at: runs only when
// RK_SCREENSHOT_DIR names a folder (for example under xvfb-run with QT_QPA_PLATFORM=xcb).
TEST_P(LanguageFilesTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("RK_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "RK_SCREENSHOT_DIR not set";
    const IniFile shipped = IniFile::Load(std::string(RK_DATA_DIR) + GetParam() + ".Ini");
    for (const FormCase& form : Forms) {
        std::unique_ptr<QWidget> window(form.make());
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->show();  // its own show step first: translation comes after it, as in the program
        TranslateForm(window.get(), shipped, form.listsFlag);
        window->adjustSize();
        QApplication::processEvents();
        const QString name =
            QStringLiteral("%1_%2.png").arg(QLatin1String(GetParam()), QLatin1String(form.section));
        EXPECT_TRUE(window->grab().save(QDir(dir).filePath(name)));
    }
}

INSTANTIATE_TEST_SUITE_P(Data, LanguageFilesTest, ::testing::Values("English", "Chinese"));

}  // namespace
}  // namespace rk::test

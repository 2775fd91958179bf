/*
 * Translates a window's texts from a language INI file. The form's object name picks the section,
 * and each named child's object name plus a suffix (.Caption, .Hint, .Name, or .N for list entries
 * and headings) picks the key. The current text is the default, so a missing key leaves a text
 * unchanged. TranslateChildren walks the object tree depth first but skips nested forms, dialogs
 * and MDI windows, which translate with their own sections. Dynamic properties mark forms, and
 * mark controls to skip list translation or to translate only their first entry.
 */
#include "gui/base/form_translation.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "core/common/ini_file.h"
#include "gui/base/application.h"
#include "gui/base/qt_text.h"

namespace rk {

namespace {

// An object that never received one of these properties reads it as false.
constexpr const char* FormProperty = "rkForm";
constexpr const char* NeverTranslateProperty = "rkNeverTranslate";
constexpr const char* FirstEntryOnlyProperty = "rkFirstEntryOnly";

// Binds one section of the file; every read falls back to the text the control already has.
class Lookup {
public:
    Lookup(const IniFile& file, std::string section) : file_(file), section_(std::move(section)) {}

    // The value of <name><suffix>, or `current` when the file has no such key.
    QString Text(const QString& name, const QString& suffix, const QString& current) const
    {
        const std::string key = ToStd(name + suffix);
        const std::string cur = ToStd(current);
        return ToQ(file_.ReadString(section_, key, cur));
    }
    QString Caption(const QObject* o, const QString& current) const
    {
        return Text(o->objectName(), QStringLiteral(".Caption"), current);
    }
    QString Entry(const QObject* o, int index, const QString& current) const
    {
        return Text(o->objectName(), QStringLiteral(".") + QString::number(index), current);
    }

private:
    const IniFile& file_;
    std::string section_;
};

void TranslateTableHeadings(QTableWidget* table, const Lookup& lookup)
{
    // Headings are keyed from 1 while Qt columns count from 0, so column 0 reads the key
    // "<name>.1".
    for (int c = 1; c <= table->columnCount(); ++c) {
        QTableWidgetItem* item = table->horizontalHeaderItem(c - 1);
        const QString current =
            item ? item->text() : table->model()->headerData(c - 1, Qt::Horizontal).toString();
        const QString text = lookup.Entry(table, c, current);
        // An unchanged text is skipped, so no header item is created for a column whose text stays
        // the same.
        if (text == current)
            continue;
        if (item)
            item->setText(text);
        else
            table->setHorizontalHeaderItem(c - 1, new QTableWidgetItem(text));
    }
}

void TranslateCombo(QComboBox* combo, const Lookup& lookup)
{
    const int selected = combo->currentIndex();
    // A combo marked first-entry-only translates at most its item 0, and nothing when it is empty.
    // Combo entries are keyed from 0.
    const int count = MarkedFirstEntryOnly(combo) ? std::min(1, combo->count()) : combo->count();
    for (int i = 0; i < count; ++i)
        combo->setItemText(i, lookup.Entry(combo, i, combo->itemText(i)));
    // The selection is remembered beforehand and put back if rewriting the item texts moved it.
    if (combo->currentIndex() != selected)
        combo->setCurrentIndex(selected);
}

// One component by the first rule that fits its class.
void TranslateOne(QObject* o, const Lookup& lookup, bool listsFlag)
{
    // The first matching branch wins. A TranslatableGrid is tested before QTableWidget, so a grid
    // that is both gets the grid rule. The QWidget branch comes last and acts only on tab pages.
    if (auto* label = qobject_cast<QLabel*>(o)) {
        label->setText(lookup.Caption(o, label->text()));
    } else if (auto* action = qobject_cast<QAction*>(o)) {
        action->setText(lookup.Caption(o, action->text()));
    } else if (auto* menu = qobject_cast<QMenu*>(o)) {
        menu->setTitle(lookup.Caption(o, menu->title()));
    } else if (auto* button = qobject_cast<QPushButton*>(o)) {
        button->setText(lookup.Caption(o, button->text()));
    } else if (auto* tool = qobject_cast<QToolButton*>(o)) {
        tool->setText(lookup.Caption(o, tool->text()));
        tool->setToolTip(lookup.Text(o->objectName(), QStringLiteral(".Hint"), tool->toolTip()));
    } else if (auto* grid = dynamic_cast<TranslatableGrid*>(o)) {
        // Grid headings, like table columns, are keyed from 1.
        if (!MarkedNeverTranslate(o))
            for (int c = 1; c <= grid->HeadingCount(); ++c)
                grid->SetHeadingText(c, lookup.Entry(o, c, grid->HeadingText(c)));
    } else if (auto* table = qobject_cast<QTableWidget*>(o)) {
        if (!MarkedNeverTranslate(o))
            TranslateTableHeadings(table, lookup);
    } else if (auto* combo = qobject_cast<QComboBox*>(o)) {
        // Combo entries are translated only when listsFlag is set; captions elsewhere are
        // translated regardless of it.
        if (listsFlag && !MarkedNeverTranslate(o))
            TranslateCombo(combo, lookup);
    } else if (auto* check = qobject_cast<QCheckBox*>(o)) {
        check->setText(lookup.Caption(o, check->text()));
    } else if (auto* radio = qobject_cast<QRadioButton*>(o)) {
        radio->setText(lookup.Caption(o, radio->text()));
    } else if (auto* group = qobject_cast<QGroupBox*>(o)) {
        group->setTitle(lookup.Caption(o, group->title()));
    } else if (auto* list = qobject_cast<QListWidget*>(o)) {
        // List entries are keyed from 0, unlike table and grid headings.
        if (!MarkedNeverTranslate(o))
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setText(lookup.Entry(o, i, list->item(i)->text()));
    } else if (auto* page = qobject_cast<QWidget*>(o)) {
        // A tab page: its caption is the tab text of the QTabWidget that holds it.
        auto* stack = qobject_cast<QStackedWidget*>(page->parent());
        // A QTabWidget holds its pages in an inner QStackedWidget, so the tab widget is the page's
        // grandparent. Any other widget gives index -1 and is left alone.
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parent()) : nullptr;
        const int index = tabs ? tabs->indexOf(page) : -1;
        if (index >= 0)
            tabs->setTabText(index, lookup.Caption(o, tabs->tabText(index)));
    }
}

// Another form nested in this one (an MDI child, a dialog) translates itself.
bool IsOtherForm(const QObject* o)
{
    // Only children are tested, so the form passed to TranslateForm is still translated even
    // though it is marked as a form.
    return IsForm(o) || qobject_cast<const QDialog*>(o) || qobject_cast<const QMdiSubWindow*>(o);
}

// The name a screen reader gives `control`: its own, else the text of the label it is the
// buddy of, without the access-key mark.
QString NameOfControl(QWidget* control)
{
    if (!control->accessibleName().isEmpty())
        return control->accessibleName();
    // Searches each ancestor's descendants for a label whose buddy is the control, nearest
    // ancestor first, and stops after the enclosing window.
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        for (const QLabel* label : w->findChildren<QLabel*>())
            if (label->buddy() == control)
                return QString(label->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
        if (w->isWindow())
            break;
    }
    return {};
}

void TranslateChildren(QObject* parent, const Lookup& lookup, bool listsFlag)
{
    for (QObject* child : parent->children()) {
        // A nested form is skipped together with its whole subtree.
        if (IsOtherForm(child))
            continue;
        // An unnamed object gets no translation, but its children are still visited by the
        // recursion below.
        if (!child->objectName().isEmpty()) {
            TranslateOne(child, lookup, listsFlag);
            // A control without a label of its own is named for screen readers by its key.
            if (auto* widget = qobject_cast<QWidget*>(child))
                widget->setAccessibleName(
                    lookup.Text(child->objectName(), QStringLiteral(".Name"), widget->accessibleName()));
            // The text field of an editable box is what takes the keyboard; it is named as its
            // box, or by the label whose buddy the box is.
            if (auto* box = qobject_cast<QComboBox*>(child); box && box->lineEdit())
                box->lineEdit()->setAccessibleName(NameOfControl(box));
        }
        // Recursion reaches grandchildren such as tab pages inside their stack and the actions
        // inside menus.
        TranslateChildren(child, lookup, listsFlag);
    }
}

}  // namespace

void MarkNeverTranslate(QObject* widget)
{
    widget->setProperty(NeverTranslateProperty, true);
}

void MarkFirstEntryOnly(QObject* comboBox)
{
    comboBox->setProperty(FirstEntryOnlyProperty, true);
}

bool MarkedNeverTranslate(const QObject* widget)
{
    return widget->property(NeverTranslateProperty).toBool();
}

bool MarkedFirstEntryOnly(const QObject* comboBox)
{
    return comboBox->property(FirstEntryOnlyProperty).toBool();
}

void MarkForm(QWidget* form, const char* formName)
{
    // The name becomes the form's INI section and, through HelpSectionOf, its help section.
    form->setObjectName(QString::fromLatin1(formName));
    form->setProperty(FormProperty, true);
}

bool IsForm(const QObject* object)
{
    return object->property(FormProperty).toBool();
}

QString HiddenLabelText(const QObject* owner, const char* name)
{
    // Searches every descendant by object name; the result is an empty string when no such label
    // exists.
    const auto* label = owner->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

std::string LanguageFilePath(const std::string& languageName)
{
    // AppDir is joined with no separator added: "/opt/rk/" and "English" give
    // "/opt/rk/English.Ini".
    return AllData().AppDir + languageName + ".Ini";
}

void TranslateForm(QWidget* form, const IniFile& file, bool listsFlag)
{
    const Lookup lookup(file, ToStd(form->objectName()));
    // The title is read from "<formName>.Caption" in the form's own section.
    form->setWindowTitle(lookup.Caption(form, form->windowTitle()));
    TranslateChildren(form, lookup, listsFlag);
}

bool TranslateWindow(QWidget* form, bool listsFlag)
{
    const std::string path = LanguageFilePath(AllData().LanguageName);
    // When the file is missing, the call returns false and leaves the form's built-in texts in
    // place.
    if (!QFileInfo(QString::fromStdString(path)).isFile())
        return false;
    TranslateForm(form, IniFile::Load(path), listsFlag);
    return true;
}

bool TranslateForm(QWidget* form, const std::string& languageName, int listsFlag)
{
    // This overload loads the named file directly; listsFlag counts as true when nonzero, and the
    // result is always true.
    TranslateForm(form, IniFile::Load(LanguageFilePath(languageName)), listsFlag != 0);
    return true;
}

}  // namespace rk

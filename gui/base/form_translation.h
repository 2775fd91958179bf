#pragma once
// TranslateForm: replaces a form's caption and the texts of its widgets with those of the
// language file <AppDir><languageName>.Ini, section = the form's objectName ("fMainFrm",
// "fChInfo" ...), key = widget objectName + ".Caption" / ".Hint" / "." + index.
//
// How a window takes part:
//  - MarkForm(this, "fChInfo") in its constructor: sets the objectName (the section) and marks
//    the widget as a form, so the translation of an enclosing window (the main window around
//    MDI children) stops at it.
//  - every widget the language file addresses carries its component name as objectName
//    ("btnOk", "L1", "cbQT"); widgets without a name are never translated.
//  - a widget whose headings or entries stay as they are (digits, codes, port names, file
//    names) is marked with MarkNeverTranslate; a combo box of which only entry 0 ("Off") is
//    translated, with MarkFirstEntryOnly.
//
// What is translated, first matching rule wins:
//   QLabel                         .Caption -> text
//   QAction, QMenu                 .Caption -> text / title (a hint key is ignored)
//   QPushButton                    .Caption -> text
//   QToolButton                    .Caption -> text, .Hint -> tool tip
//   grid (see TranslatableGrid)    .1 .. .N -> column headings, unless marked never translate
//   QComboBox                      .0 .. .n-1 -> entries, only with listsFlag and unless marked
//                                  never translate; marked first entry only: only entry 0;
//                                  the selected index stays
//   QCheckBox, QRadioButton        .Caption -> text
//   QGroupBox                      .Caption -> title
//   tab page (a page of QTabWidget) .Caption -> its tab text
//   QListWidget                    .0 .. .n-1 -> entries, unless marked never translate
// and besides, for every widget: .Name -> its accessible name, the name a screen reader gives
// a control that has no label (a label's buddy takes the label's text by itself).
// A missing key leaves the text as it is; a key with an empty value empties it.

#include <QString>
#include <string>

class QObject;
class QWidget;

namespace rk {

class IniFile;

// The marks of the translation, each a property of its own on the widget.
void MarkNeverTranslate(QObject* widget);
void MarkFirstEntryOnly(QObject* comboBox);
bool MarkedNeverTranslate(const QObject* widget);
bool MarkedFirstEntryOnly(const QObject* comboBox);

// Sets the form's objectName (its language-file section) and marks it as a form.
void MarkForm(QWidget* form, const char* formName);
bool IsForm(const QObject* object);

// The text of the label `name` among the children of `owner`: the messages a window keeps as
// hidden labels, so that its section of the language file translates them with the form.
// Empty when there is no such label.
QString HiddenLabelText(const QObject* owner, const char* name);

// Column headings of a grid, numbered as in the language file (<grid>.1 ...).
//
// A plain QTableWidget needs nothing: heading c is its horizontal header section c - 1
// (the grid component's title column, numbered 0 in the language files, has no counterpart in
// a QTableWidget). A grid laid out otherwise (for example one that keeps the headings in its
// first row) derives from this interface next to its QWidget base, and TranslateForm uses it.
class TranslatableGrid {
public:
    virtual ~TranslatableGrid() = default;
    virtual int HeadingCount() const = 0;  // headings 1 .. HeadingCount()
    virtual QString HeadingText(int column) const = 0;
    virtual void SetHeadingText(int column, const QString& text) = 0;
};

// Always returns true.
bool TranslateForm(QWidget* form, const std::string& languageName, int listsFlag);
// The same with a file already loaded (tests, or a window that translates several forms).
void TranslateForm(QWidget* form, const IniFile& file, bool listsFlag);

// <AppDir><languageName>.Ini
std::string LanguageFilePath(const std::string& languageName);

// What every window calls in its show step: translates `form` with the current language
// (AllData().LanguageName), whichever position it has in the language list, when its language
// file exists. Without a file the window keeps its built-in texts. Returns whether a file was
// applied. listsFlag: whether combo-box entries are translated too.
bool TranslateWindow(QWidget* form, bool listsFlag);

}  // namespace rk

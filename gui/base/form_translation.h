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
//  - list marks go on the widget with SetTag(widget, TagNeverTranslate / TagFirstEntryOnly).
//    The same "rkTag" property carries the command tag of menu items, tool buttons and the like.
//
// What is translated, first matching rule wins:
//   QLabel                         .Caption -> text
//   QAction, QMenu                 .Caption -> text / title (a hint key is ignored)
//   QPushButton                    .Caption -> text
//   QToolButton                    .Caption -> text, .Hint -> tool tip
//   grid (see TranslatableGrid)    .1 .. .N -> column headings, unless marked -2
//   QComboBox                      .0 .. .n-1 -> entries, only with listsFlag and unless marked
//                                  -2; marked -3: only entry 0; the selected index stays
//   QCheckBox, QRadioButton        .Caption -> text
//   QGroupBox                      .Caption -> title
//   tab page (a page of QTabWidget) .Caption -> its tab text
//   QListWidget                    .0 .. .n-1 -> entries, unless marked -2
// and besides, for every widget: .Name -> its accessible name, the name a screen reader gives
// a control that has no label (a label's buddy takes the label's text by itself).
// A missing key leaves the text as it is; a key with an empty value empties it.

#include <QString>
#include <string>

class QObject;
class QWidget;

namespace rk {

class IniFile;

inline constexpr const char* TagProperty = "rkTag";
inline constexpr int TagNeverTranslate = -2;
inline constexpr int TagFirstEntryOnly = -3;

void SetTag(QObject* object, int tag);
int Tag(const QObject* object);  // 0 when none was set

// Sets the form's objectName (its language-file section) and marks it as a form.
void MarkForm(QWidget* form, const char* formName);
bool IsForm(const QObject* object);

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

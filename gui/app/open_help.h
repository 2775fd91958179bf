#pragma once
// Help Topics: the help file of the current language beside the program,
// <AppDir><HelpName>_<LanguageName> with ".chm" (handed to the desktop), or ".html" (or a folder
// of that name holding index.html) shown in the program's own help window, titled with the
// program's name. A help window that is still open is raised instead of opening a second one.
//
// Each window has its section in the help files: the anchor named like the window's form
// ("fChInfo", "fSetPort" ...). F1 opens the help at the section of the window the user works in.

#include <QString>

class QWidget;

namespace rk {

// The section that opens the help files when no window asks for one of its own.
inline constexpr const char* HelpContentsSection = "fMainFrm";

// notFoundText heads the notice shown when there is no help file for the language. `section`
// names the anchor to show (empty: the top of the help).
void OpenHelp(QWidget* parent, const QString& notFoundText, const QString& section = {});

// The help section of the window `widget` belongs to: the form that holds it (an editor inside
// the main window, a dialog), or the main window's own section.
QString HelpSectionOf(const QWidget* widget);

// A help window (browser and Close button; Escape closes it too), not shown yet.
QWidget* NewHelpWindow(QWidget* parent);

// The help window of this run, or null when none is open.
QWidget* HelpWindow();

}  // namespace rk

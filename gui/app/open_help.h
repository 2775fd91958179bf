#pragma once
// Help Topics: the help file of the current language beside the program,
// <AppDir><HelpName>_<LanguageName> with ".chm" (handed to the desktop), or ".html" (or a folder
// of that name holding index.html) shown in the program's own help window, titled
// <HelpName>_Help. A help window that is still open is raised instead of opening a second one.

#include <QString>

class QWidget;

namespace rk {

// notFoundText heads the notice shown when there is no help file for the language.
void OpenHelp(QWidget* parent, const QString& notFoundText);

// A help window (browser and Close button; Escape closes it too), not shown yet.
QWidget* NewHelpWindow(QWidget* parent);

// The help window of this run, or null when none is open.
QWidget* HelpWindow();

}  // namespace rk

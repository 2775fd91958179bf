/*
 * Makes the backups folder when it is missing and opens it in the desktop file manager. If either
 * step fails, an error box shows the folder and the reason, or a generic notice when
 * MakeBackupsDir gave none.
 */
#include "gui/app/open_backups.h"

#include <QDesktopServices>
#include <QUrl>

#include "core/app/backup_file.h"
#include "gui/base/application.h"
#include "gui/base/message_box.h"
#include "gui/base/qt_text.h"

namespace rk {

void OpenBackupsFolder(QWidget*)
{
    const std::string dir = CurrentBackupsDir();
    std::string error;
    if (MakeBackupsDir(dir, error) && QDesktopServices::openUrl(QUrl::fromLocalFile(ToQ(dir))))
        return;
    if (error.empty())
        error = Messages().Text(Note::NoFolderOpener);
    PromptBox(ToQ(Messages().Confirmation), ToQ(dir) + QStringLiteral("\n") + ToQ(error), PromptError);
}

}  // namespace rk

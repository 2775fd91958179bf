#include "gui/app/open_backups.h"

#include <QDesktopServices>
#include <QUrl>

#include "core/app/backup_file.h"
#include "gui/app/application.h"
#include "gui/app/qt_text.h"
#include "gui/lang/prompt_box.h"

namespace rk {

void OpenBackupsFolder(QWidget*)
{
    const std::string dir = CurrentBackupsDir();
    std::string error;
    if (MakeBackupsDir(dir, error) && QDesktopServices::openUrl(QUrl::fromLocalFile(ToQ(dir))))
        return;
    if (error.empty())
        error = "no program opens folders on this desktop";
    PromptBox(ToQ(Messages().Confirmation), ToQ(dir) + QStringLiteral("\n") + ToQ(error), PromptError);
}

}  // namespace rk

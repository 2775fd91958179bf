#include "gui/app/radio_dialogs.h"

#include <QString>

#include "gui/lang/prompt_box.h"

// Not yet: the read and write dialogs (TfReadRadio, TfWriteRadio) come with the link's Qt
// binding. Until then both commands only say so.

namespace rk {

namespace {

void NotYetAvailable(const char* what)
{
    PromptBox(QStringLiteral("RK-5100"),
              QStringLiteral("%1 is not available in this build yet.").arg(QLatin1String(what)),
              PromptInfo);
}

}  // namespace

bool RunReadRadio(QWidget*)
{
    NotYetAvailable("Read From Radio");
    return false;
}

void RunWriteRadio(QWidget*) { NotYetAvailable("Write To Radio"); }

}  // namespace rk

#include "gui/app/radio_dialogs.h"

#include <memory>

#include "gui/app/main_window.h"
#include "gui/base/modal_dialog.h"
#include "gui/link/read_radio_dialog.h"
#include "gui/link/write_radio_dialog.h"

namespace rk {

namespace {

// The user asked, after a failed start, to look for the radio: the port dialog, probing at once.
void LookForRadioIfWanted(QWidget* parent, const LinkDialog& dialog)
{
    if (!dialog.PortDialogWanted())
        return;
    if (auto* frm = qobject_cast<MainWindow*>(parent))
        frm->ChangePort(true);
}

}  // namespace

bool RunReadRadio(QWidget* parent)
{
    // A new dialog for every read, freed once it has closed (never from inside its own events).
    auto dialog = std::make_unique<ReadRadioDialog>(parent);
    ExecModal(*dialog);
    LookForRadioIfWanted(parent, *dialog);
    // Not the dialog's result: a read that completed has changed the image even when the user
    // closed the dialog before it closed itself.
    return dialog->Succeeded();
}

void RunWriteRadio(QWidget* parent)
{
    auto dialog = std::make_unique<WriteRadioDialog>(parent);
    ExecModal(*dialog);
    LookForRadioIfWanted(parent, *dialog);
}

}  // namespace rk

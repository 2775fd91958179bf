#include "gui/app/radio_dialogs.h"

#include <memory>

#include "gui/base/modal_dialog.h"
#include "gui/link/read_radio_dialog.h"
#include "gui/link/write_radio_dialog.h"

namespace rk {

bool RunReadRadio(QWidget* parent)
{
    // A new dialog for every read, freed once it has closed (never from inside its own events).
    auto dialog = std::make_unique<ReadRadioDialog>(parent);
    ExecModal(*dialog);
    // Not the dialog's result: a read that completed has changed the image even when the user
    // closed the dialog before it closed itself.
    return dialog->Succeeded();
}

void RunWriteRadio(QWidget* parent)
{
    auto dialog = std::make_unique<WriteRadioDialog>(parent);
    ExecModal(*dialog);
}

}  // namespace rk

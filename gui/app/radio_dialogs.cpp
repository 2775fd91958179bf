#include "gui/app/radio_dialogs.h"

#include <memory>

#include "gui/app/modal_dialog.h"
#include "gui/link/read_radio.h"
#include "gui/link/write_radio.h"

namespace rk {

bool RunReadRadio(QWidget* parent)
{
    // A new dialog for every read, freed once it has closed (never from inside its own events).
    auto dialog = std::make_unique<TfReadRadio>(parent);
    ExecModal(*dialog);
    // Not the dialog's result: a read that completed has changed the image even when the user
    // closed the dialog before it closed itself.
    return dialog->Succeeded();
}

void RunWriteRadio(QWidget* parent)
{
    auto dialog = std::make_unique<TfWriteRadio>(parent);
    ExecModal(*dialog);
}

}  // namespace rk

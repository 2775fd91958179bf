/*
 * Read dialog that records itself in fReadRadio while alive and clears it only if it still points
 * here.
 */
#include "gui/link/read_radio.h"

#include "gui/app/application.h"

namespace rk {

TfReadRadio::TfReadRadio(QWidget* parent)
    : LinkDialog(LinkRunner::Direction::Read, "fReadRadio", QStringLiteral("Read data From radio"), parent)
{
    fReadRadio = this;
}

TfReadRadio::~TfReadRadio()
{
    if (fReadRadio == this)
        fReadRadio = nullptr;
}

}  // namespace rk

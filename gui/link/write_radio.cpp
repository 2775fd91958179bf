/*
 * A LinkDialog set to the write direction that passes its clock on and records itself in
 * fWriteRadio, cleared on destruction only while it still points here.
 */
#include "gui/link/write_radio.h"

#include "gui/app/application.h"

namespace rk {

TfWriteRadio::TfWriteRadio(QWidget* parent, WriteSession::Clock now)
    : LinkDialog(LinkRunner::Direction::Write, "fWriteRadio", QStringLiteral("Write data to radio"), parent,
                 std::move(now))
{
    fWriteRadio = this;
}

TfWriteRadio::~TfWriteRadio()
{
    if (fWriteRadio == this)
        fWriteRadio = nullptr;
}

}  // namespace rk

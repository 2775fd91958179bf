/*
 * A LinkDialog set to the read direction under form name fReadRadio; it adds no behaviour.
 */
#include "gui/link/read_radio_dialog.h"

#include "gui/base/application.h"

namespace rk {

ReadRadioDialog::ReadRadioDialog(QWidget* parent)
    : LinkDialog(LinkRunner::Direction::Read, "fReadRadio", QStringLiteral("Read data From radio"), parent)
{}

ReadRadioDialog::~ReadRadioDialog() {}

}  // namespace rk

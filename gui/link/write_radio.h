#pragma once
// TfWriteRadio: "Write data to radio". Ok checks the radio's model, stamps the write time into
// the image and sends it; after WriteOk the dialog stays open and Ok writes the next radio.

#include "gui/link/link_dialog.h"

namespace rk {

class TfWriteRadio : public LinkDialog {
    Q_OBJECT

public:
    // `now`: the local time stamped into the image (tests give a fixed one).
    explicit TfWriteRadio(QWidget* parent = nullptr, WriteSession::Clock now = CurrentLocalTime);
    ~TfWriteRadio() override;
};

}  // namespace rk

#pragma once
// ReadRadioDialog: "Read data From radio". Ok starts the read; a read that completes has stored the
// radio's memory in the image (Succeeded), shows ReadOk and closes the dialog 300 ms later.
// The main window runs AfterRadioRead when Succeeded is set after the dialog closed.

#include "gui/link/link_dialog.h"

namespace rk {

class ReadRadioDialog : public LinkDialog {
    Q_OBJECT

public:
    explicit ReadRadioDialog(QWidget* parent = nullptr);
    ~ReadRadioDialog() override;

    // The image, model and band now hold what the radio sent.
    bool Succeeded() const { return Runner().succeeded(); }
};

}  // namespace rk

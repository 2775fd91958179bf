#pragma once
// ImportChannelsDialog: the choices of File, Import Channels... after the file was chosen: where the
// rows of the file go (to the channel of their Location, or in file order from a chosen
// channel) and whether channels that no row names are emptied.

#include <QDialog>

#include "core/channels/channel_csv.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace rk {

class ImportChannelsDialog : public QDialog {
    Q_OBJECT

public:
    // `firstChannel`: the channel the file-order choice proposes (the grid's first selected one).
    ImportChannelsDialog(QWidget* parent, int firstChannel);

    // The import options as chosen.
    ChannelCsvOptions Options() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QRadioButton* rbByLocation_ = nullptr;
    QRadioButton* rbFromChannel_ = nullptr;
    QSpinBox* seFirstChannel_ = nullptr;
    QCheckBox* chReplaceAll_ = nullptr;
    bool translated_ = false;
};

}  // namespace rk

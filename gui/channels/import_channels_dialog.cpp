/*
 * Builds the import-options dialog and turns its choices into ChannelCsvOptions. The by-Location
 * radio starts checked, and the first-channel spin box stays disabled until the file-order radio's
 * toggled signal enables it. Options reads the replace-all check box and sets renumberFrom only
 * for the file-order choice. Translation runs once, on the first show, and the dialog then resizes
 * to its translated captions.
 */
#include "gui/channels/import_channels_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/print/report_rows.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/modal_dialog.h"

namespace rk {

ImportChannelsDialog::ImportChannelsDialog(QWidget* parent, int firstChannel) : QDialog(parent)
{
    MarkForm(this, "fImportChannels");
    setWindowTitle(QStringLiteral("Import Channels"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    rbByLocation_ = new QRadioButton(QStringLiteral("Place rows by their &Location"), this);
    rbByLocation_->setObjectName(QStringLiteral("rbByLocation"));
    rbByLocation_->setChecked(true);
    rbFromChannel_ = new QRadioButton(QStringLiteral("Place rows in &file order from channel"), this);
    rbFromChannel_->setObjectName(QStringLiteral("rbFromChannel"));
    seFirstChannel_ = new QSpinBox(this);
    seFirstChannel_->setObjectName(QStringLiteral("seFirstChannel"));
    // The range runs from 1 to the grid's channel count, read from AllData when the dialog is
    // built.
    seFirstChannel_->setRange(1, GridChannelCount(AllData()));
    // Clamping keeps the proposed channel inside that range: with 128 channels, a proposal of 0
    // becomes 1 and a proposal of 200 becomes 128.
    seFirstChannel_->setValue(std::clamp(firstChannel, 1, GridChannelCount(AllData())));
    seFirstChannel_->setEnabled(false);
    connect(rbFromChannel_, &QRadioButton::toggled, seFirstChannel_, &QWidget::setEnabled);
    chReplaceAll_ = new QCheckBox(QStringLiteral("&Replace the whole channel list"), this);
    chReplaceAll_->setObjectName(QStringLiteral("chReplaceAll"));

    auto* choices = new QGridLayout;
    choices->addWidget(rbByLocation_, 0, 0, 1, 2);
    choices->addWidget(rbFromChannel_, 1, 0);
    choices->addWidget(seFirstChannel_, 1, 1);
    choices->addWidget(chReplaceAll_, 2, 0, 1, 2);
    QHBoxLayout* buttons = OkCancelRow(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(buttons);
}

void ImportChannelsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // translated_ stops a later show of the same dialog object from translating its captions a
    // second time.
    if (translated_)
        return;
    translated_ = true;
    TranslateWindow(this, true);
    adjustSize();  // a translated caption may need more room
}

ChannelCsvOptions ImportChannelsDialog::Options() const
{
    ChannelCsvOptions options;
    options.replaceAll = chReplaceAll_->isChecked();
    if (rbFromChannel_->isChecked())
        options.renumberFrom = seFirstChannel_->value();
    return options;
}

}  // namespace rk

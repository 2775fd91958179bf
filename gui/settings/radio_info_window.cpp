/*
 * Shows the image's model name, band text, serial number and write time in four read-only
 * label-and-box rows. The first three rows come from the RadioInfoHeaderFields table and the
 * fourth is added by hand. Each show started by the program translates the window and reloads the
 * values. An imageReplaced signal reloads the values but does not translate. The window is placed
 * in the MDI area only on its first show.
 */
#include "gui/settings/radio_info_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/print/report_rows.h"
#include "core/settings/radio_info.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/image_document.h"
#include "gui/base/qt_text.h"
#include "gui/base/settings_form.h"

namespace rk {

RadioInfoWindow::RadioInfoWindow(QWidget* parent) : QWidget(parent)
{
    MarkForm(this, "fInfoMsg");
    // After an undo or a redo, or a new image, the window shows the image again.
    connect(&Document(), &ImageDocument::imageReplaced, this, &RadioInfoWindow::LoadInfo);
    setWindowTitle(QStringLiteral("Radio Information"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    // The model, band and serial number boxes are those the printed page header shows.
    QLineEdit* headerBoxes[RadioInfoHeaderFields.size()];
    for (std::size_t i = 0; i < RadioInfoHeaderFields.size(); ++i) {
        const RadioInfoField& f = RadioInfoHeaderFields[i];
        headerBoxes[i] = AddBox(grid, static_cast<int>(i), f.label, f.caption, f.box);
    }
    // The boxes are taken by index, so entries 0, 1 and 2 of RadioInfoHeaderFields must be the
    // model, band and serial rows, in that order.
    cxModel_ = headerBoxes[0];
    cxFreq_ = headerBoxes[1];
    cxSerial_ = headerBoxes[2];
    // The write time takes row 3, just below the three header rows.
    cxRadioTime_ = AddBox(grid, 3, "Label4", "Write Time", "cxRadioTime");
    // QLineEdit cuts any text set later to this length, so a longer serial number text from
    // LoadInfo shows only its first SerialNumberLength characters.
    cxSerial_->setMaxLength(SerialNumberLength);
    grid->setColumnMinimumWidth(1, 190);

    QHBoxLayout* buttons = OkCloseRow(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

RadioInfoWindow::~RadioInfoWindow() {}

QLineEdit* RadioInfoWindow::AddBox(QGridLayout* grid, int row, std::string_view labelName,
                                   std::string_view caption, std::string_view boxName)
{
    auto* label = new QLabel(ToQ(caption), this);
    label->setObjectName(ToQ(labelName));
    auto* box = new QLineEdit(this);
    box->setObjectName(ToQ(boxName));
    MakeReadOnlyBox(box);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

void RadioInfoWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show, such as the system restoring the window, keeps the current texts.
    if (event->spontaneous())
        return;
    ShowInfo();
    // Only the first show places the window, so later shows keep the position the user left it at.
    if (!placed_) {
        placed_ = true;
        PlaceInMdiArea(this);
    }
}

void RadioInfoWindow::LoadInfo()
{
    const ProgramData& all = AllData();
    cxModel_->setText(ToQ(all.ModelName));
    cxFreq_->setText(ToQ(all.BandText));
    cxSerial_->setText(ToQ(SerialNumberText(all.Image)));
    cxRadioTime_->setText(ToQ(RadioWriteTimeText(all.Image)));
    // setText leaves the cursor at the end; moving it to 0 makes a text longer than its box show
    // its start.
    for (QLineEdit* box : {cxModel_, cxFreq_, cxSerial_, cxRadioTime_})
        box->setCursorPosition(0);
}

void RadioInfoWindow::ShowInfo()
{
    TranslateWhenNeeded(this);
    LoadInfo();
}

}  // namespace rk

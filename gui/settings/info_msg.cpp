/*
 * Builds a read-only radio information window with four labelled boxes: model, frequency band,
 * serial number and write time. Their values come from the program data and image each time the
 * program shows the window. The global fInfoMsg points at the live window. FillPrintHeader reloads
 * the boxes and copies three caption-value pairs, with the product title, into the print header
 * dataset, so the header carries the same translated captions the window shows. The OK button is
 * hidden; both buttons only close the form.
 */
#include "gui/settings/info_msg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/print/print_datasets.h"
#include "core/settings/radio_info.h"
#include "gui/app/application.h"
#include "gui/app/qt_text.h"
#include "gui/lang/translate_form.h"
#include "gui/settings/settings_form.h"

namespace rk {

TfInfoMsg::TfInfoMsg(QWidget* parent) : QWidget(parent)
{
    MarkForm(this, "fInfoMsg");
    // The destructor clears this only if it still names this window, so a newer window's pointer
    // survives the destruction of an older one.
    fInfoMsg = this;
    setWindowTitle(QStringLiteral("Radio Information"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    cxModel_ = AddBox(grid, 0, "Label1", "Model Type", "cxModel");
    cxFreq_ = AddBox(grid, 1, "Label2", "Frequency[MHz]", "cxFreq");
    cxSerial_ = AddBox(grid, 2, "Label3", "Serial Number", "cxSerial");
    cxRadioTime_ = AddBox(grid, 3, "Label4", "Write Time", "cxRadioTime");
    // The serial box is the only one given a length limit.
    cxSerial_->setMaxLength(SerialNumberLength);
    grid->setColumnMinimumWidth(1, 190);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->hide();
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, [this] { CloseForm(this); });
    connect(close, &QPushButton::clicked, this, [this] { CloseForm(this); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

TfInfoMsg::~TfInfoMsg()
{
    if (fInfoMsg == this)
        fInfoMsg = nullptr;
}

QLineEdit* TfInfoMsg::AddBox(QGridLayout* grid, int row, const char* labelName, const char* caption,
                             const char* boxName)
{
    auto* label = new QLabel(QString::fromLatin1(caption), this);
    label->setObjectName(QString::fromLatin1(labelName));
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(boxName));
    MakeReadOnlyBox(box);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

void TfInfoMsg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Nothing is reloaded when the window system shows the window again.
    if (event->spontaneous())
        return;
    ShowInfo();
    if (!placed_) {
        placed_ = true;
        PlaceInMdiArea(this);
    }
}

void TfInfoMsg::LoadInfo()
{
    const TALL& all = AllData();
    cxModel_->setText(ToQ(all.ModelName));
    cxFreq_->setText(ToQ(all.BandText));
    cxSerial_->setText(ToQ(SerialNumberText(all.Image)));
    cxRadioTime_->setText(ToQ(RadioWriteTimeText(all.Image)));
    // The cursor goes back to the start, so a text longer than its box shows its beginning rather
    // than its end.
    for (QLineEdit* box : {cxModel_, cxFreq_, cxSerial_, cxRadioTime_})
        box->setCursorPosition(0);
}

void TfInfoMsg::ShowInfo()
{
    TranslateWhenNeeded(this);
    LoadInfo();
}

void TfInfoMsg::FillPrintHeader()
{
    // Reloads first, so the header follows the current language and image even when the window is
    // not on screen.
    ShowInfo();
    auto caption = [this](const char* labelName) {
        // Assumes each named label exists; the constructor creates Label1 to Label4.
        return ToStd(findChild<QLabel*>(QString::fromLatin1(labelName))->text());
    };
    PrintHeaderRecord r;
    r.Title = AllData().ProductTitle;
    r.AField = caption("Label1");
    // The write time, with Label4, is left out of the header record.
    r.AValue = ToStd(cxModel_->text());
    r.BField = caption("Label2");
    r.BValue = ToStd(cxFreq_->text());
    r.CField = caption("Label3");
    r.CValue = ToStd(cxSerial_->text());
    // Appends to myMain and never clears it; removing earlier records is the caller's job.
    App().PrintData.myMain.push_back(std::move(r));
}

}  // namespace rk

/*
 * A dialog with two list boxes: the model names from Models(), and the band texts of the chosen
 * model. Every time it is shown, it translates itself and reloads both boxes, preselecting
 * AllData's ModelName and BandText. Changing the model refills the band box. Ok sets accepted_
 * before accepting, so Accepted() reports whether this showing was confirmed. The caller then
 * reads ModelText and BandText, or the boxes themselves.
 */
#include "gui/catalog/model_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/qt_text.h"

namespace rk {

namespace {

// Sets the text of a list-only box; selects the first entry when the text is not in the list.
void SelectTextOrFirst(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    // findText needs an exact match. When the text is missing the first entry is chosen, and an
    // empty box gets -1, which means no selection. For example, "UHF" in ["VHF", "UHF2"] selects
    // index 0.
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
}

}  // namespace

ModelDialog::ModelDialog(QWidget* parent) : QDialog(parent)
{
    MarkForm(this, "fModel");
    setWindowTitle(QStringLiteral("Model Information"));
    // Removes the title bar's context-help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* label1 = new QLabel(QStringLiteral("Model Type: "), this);
    label1->setObjectName(QStringLiteral("Label1"));
    cbCopmut_ = new QComboBox(this);
    cbCopmut_->setObjectName(QStringLiteral("cbCopmut"));
    // Model and band names are program data, so translation must leave these boxes unchanged.
    MarkNeverTranslate(cbCopmut_);
    auto* label2 = new QLabel(QStringLiteral("Frequency: "), this);
    label2->setObjectName(QStringLiteral("Label2"));
    cbPd_ = new QComboBox(this);
    cbPd_->setObjectName(QStringLiteral("cbPd"));
    MarkNeverTranslate(cbPd_);
    label1->setBuddy(cbCopmut_);
    label2->setBuddy(cbPd_);
    cbCopmut_->setMinimumWidth(160);
    cbPd_->setMinimumWidth(160);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // accepted_ is set before accept(), so it is already true when the caller regains control.
    connect(ok, &QPushButton::clicked, this, [this] {
        accepted_ = true;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Any change of model, whether by the user or in code while signals are not blocked, refills
    // the band list.
    connect(cbCopmut_, &QComboBox::currentIndexChanged, this, [this] { ListBandsOfChosenModel(); });

    auto* grid = new QGridLayout;
    grid->addWidget(label1, 0, 0);
    grid->addWidget(cbCopmut_, 0, 1);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(cbPd_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

ModelDialog::~ModelDialog() {}

QString ModelDialog::ModelText() const
{
    return cbCopmut_->currentText();
}
QString ModelDialog::BandText() const
{
    return cbPd_->currentText();
}

void ModelDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The base class runs first, then every showing reloads the boxes from the data. Choices left
    // over from an earlier, cancelled showing are discarded.
    LoadShownValues();
}

void ModelDialog::LoadShownValues()
{
    const ProgramData& all = AllData();
    TranslateWindow(this, false);
    std::vector<std::string> names;
    Models().GetNames(names);
    {
        // The blocker stops currentIndexChanged from firing while items are added. Without it, the
        // first addItem would list bands for a half-filled box.
        const QSignalBlocker block(cbCopmut_);
        cbCopmut_->clear();
        for (const std::string& name : names)
            cbCopmut_->addItem(ToQ(name));
        SelectTextOrFirst(cbCopmut_, ToQ(all.ModelName));
    }
    // Because the signal was blocked, the bands are listed here for the model finally selected.
    // The stored BandText then overrides that model's default band when the list contains it.
    ListBandsOfChosenModel();
    SelectTextOrFirst(cbPd_, ToQ(all.BandText));
    // Accepted() stays false until Ok is pressed during this showing.
    accepted_ = false;
}

void ModelDialog::ListBandsOfChosenModel()
{
    // The band box is cleared first. If the model box is empty or its name is unknown, the band
    // box stays empty.
    cbPd_->clear();
    const RadioModel* model = Models().FindByName(ToStd(cbCopmut_->currentText()));
    if (!model)
        return;
    for (const std::string& band : model->BandTexts)
        cbPd_->addItem(ToQ(band));
    // The model's default band is selected, or the first band if the default is not listed.
    SelectTextOrFirst(cbPd_, ToQ(model->DefaultBand));
}

}  // namespace rk

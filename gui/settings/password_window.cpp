#include "gui/settings/password_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QValidator>

#include "core/image/image.h"
#include "core/settings/password_text.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/image_document.h"
#include "gui/base/qt_text.h"
#include "gui/base/settings_form.h"

namespace rk {

namespace {

// Typed, pasted or dropped alike: a text with a character that is more than one byte is
// refused whole, so nothing reaches the image (and the radio) cut or shifted.
class PasswordValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        for (char32_t c : input.toUcs4())
            if (!PasswordCharFits(c))
                return Invalid;
        return Acceptable;
    }
};

}  // namespace

PasswordWindow::PasswordWindow(QWidget* parent) : QWidget(parent)
{
    MarkForm(this, "fPassWord");
    // After an undo or a redo, or a new image, the window shows the image again.
    connect(&Document(), &ImageDocument::imageReplaced, this, &PasswordWindow::ShowImageValues);
    setWindowTitle(QStringLiteral("PassWord"));

    auto* label1 = new QLabel(QStringLiteral("PassWard"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    cxoPasd_ = new QLineEdit(this);
    cxoPasd_->setObjectName(QStringLiteral("cxoPasd"));
    cxoPasd_->setMaxLength(PasswordLength);
    label1->setBuddy(cxoPasd_);
    auto* label2 = new QLabel(QStringLiteral("New PassWard"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    cxnPasd_ = new QLineEdit(this);
    cxnPasd_->setObjectName(QStringLiteral("cxnPasd"));
    cxnPasd_->setMaxLength(PasswordLength);
    cxnPasd_->setEnabled(false);
    label2->setBuddy(cxnPasd_);
    cbNps_ = new QCheckBox(this);
    cbNps_->setObjectName(QStringLiteral("cbNps"));
    cbNps_->setText(QStringLiteral("Write to radio"));
    auto* validator = new PasswordValidator(this);
    cxoPasd_->setValidator(validator);
    cxnPasd_->setValidator(validator);

    connect(cxoPasd_, &QLineEdit::textChanged, this, [this] { TextChanged(); });
    connect(cxnPasd_, &QLineEdit::textChanged, this, [this] { TextChanged(); });
    connect(cxoPasd_, &QLineEdit::editingFinished, this, [this] { RecordStep(); });
    connect(cxnPasd_, &QLineEdit::editingFinished, this, [this] { RecordStep(); });
    // Nothing is stored here: the new-password bytes follow at its next text change.
    connect(cbNps_, &QCheckBox::toggled, this, [this](bool on) {
        cxnPasd_->setEnabled(on);
        AllData().NewPasswordOn = on;
        RecordStep();
    });

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(cxoPasd_, 0, 1);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(cxnPasd_, 1, 1);
    grid->addWidget(cbNps_, 1, 2);
    grid->setColumnMinimumWidth(1, 140);

    QHBoxLayout* buttons = OkCloseRow(this, [this] { StorePasswords(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

PasswordWindow::~PasswordWindow()
{
    // The boxes lose the keyboard while the window goes away and report a finished entry then;
    // the window must not record a step from its own destruction.
    for (QWidget* control : std::initializer_list<QWidget*>{cxoPasd_, cxnPasd_, cbNps_})
        control->blockSignals(true);
}

void PasswordWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    ShowPasswords();
    if (!placed_) {
        placed_ = true;
        PlaceInMdiArea(this);
    }
}

void PasswordWindow::ShowPasswords()
{
    ready_ = false;
    TranslateWhenNeeded(this);
    LoadPasswords();
    ready_ = true;
}

void PasswordWindow::LoadPasswords()
{
    const ProgramData& all = AllData();
    cxoPasd_->setText(ToQ(PasswordText(all.Image.data() + ImageOffset::Password)));
    if (!all.NewPasswordOn)
        return;
    cbNps_->setChecked(true);
    cxnPasd_->setText(ToQ(PasswordText(all.Image.data() + ImageOffset::NewPassword)));
}

void PasswordWindow::StorePasswords()
{
    ProgramData& all = AllData();
    StorePasswordText(all.Image.data() + ImageOffset::Password, ToStd(cxoPasd_->text()));
    if (!all.NewPasswordOn)
        return;
    StorePasswordText(all.Image.data() + ImageOffset::NewPassword, ToStd(cxnPasd_->text()));
}

void PasswordWindow::ShowImageValues()
{
    ready_ = false;
    cbNps_->setChecked(AllData().NewPasswordOn);
    LoadPasswords();
    ready_ = true;
}

void PasswordWindow::RecordStep()
{
    if (ready_)
        Document().RecordPendingEdit(windowTitle());
}

void PasswordWindow::TextChanged()
{
    if (ready_)
        StorePasswords();
}

}  // namespace rk

/*
 * Builds the language dialog around two parallel lists: a visible combo box of display names and a
 * hidden list widget of language names in the same order. The combo's index therefore picks the
 * name at the same index of the hidden list. Both are refilled from the sys info ini every time
 * the dialog is shown. Ok writes a new choice into the program data and switches Qt's own
 * translations; Cancel rejects without touching them.
 */
#include "gui/lang/language_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/ini_file.h"
#include "core/state/sys_info.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/qt_text.h"
#include "gui/base/qt_translations.h"

namespace rk {

// Results are appended, not replacing what the vectors hold. The display names come from a key
// chosen by the current language name.
void FillLanguageLists(std::vector<std::string>& displayNames, std::vector<std::string>& names)
{
    const ProgramData& all = AllData();
    const IniFile ini = IniFile::Load(SysInfoPath(all));
    for (std::string& name : ReadListSetting(ini, SysInfoKeys::Languages))
        names.push_back(std::move(name));
    for (std::string& name : ReadListSetting(ini, LanguageDisplayNamesKey(all.LanguageName)))
        displayNames.push_back(std::move(name));
}

LanguageDialog::LanguageDialog(QWidget* parent) : QDialog(parent)
{
    MarkForm(this, "fSetLanguage");
    setWindowTitle(QStringLiteral("Language File Setup"));
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint) |
                   Qt::WindowCloseButtonHint);

    auto* label = new QLabel(QStringLiteral("Language Mode: "), this);
    label->setObjectName(QStringLiteral("lbName"));
    cbLanguage_ = new QComboBox(this);
    cbLanguage_->setObjectName(QStringLiteral("cbLanguage"));
    cbLanguage_->setMinimumWidth(140);
    label->setBuddy(cbLanguage_);
    MarkNeverTranslate(cbLanguage_);
    language_ = new QListWidget(this);
    language_->setObjectName(QStringLiteral("Language"));
    // The hidden list only serves lookups by the combo's index.
    language_->hide();

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Ok closes through ApplyChosenLanguage, which accepts whether or not anything changed.
    connect(ok, &QPushButton::clicked, this, &LanguageDialog::ApplyChosenLanguage);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(cbLanguage_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

LanguageDialog::~LanguageDialog() {}

void LanguageDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    LoadShownValues();
}

void LanguageDialog::LoadShownValues()
{
    const ProgramData& all = AllData();
    cbLanguage_->clear();
    language_->clear();
    std::vector<std::string> displayNames, names;
    FillLanguageLists(displayNames, names);
    for (const std::string& name : displayNames)
        cbLanguage_->addItem(ToQ(name));
    for (const std::string& name : names)
        language_->addItem(ToQ(name));
    TranslateWindow(this, false);
    // A stored index outside the combo's range leaves no entry selected: LanguageIndex 3 with two
    // entries gives -1.
    cbLanguage_->setCurrentIndex(
        all.LanguageIndex >= 0 && all.LanguageIndex < cbLanguage_->count() ? all.LanguageIndex : -1);
    // Reset on every show, so Changed only reports the current showing.
    changed_ = false;
}

void LanguageDialog::ApplyChosenLanguage()
{
    ProgramData& all = AllData();
    const int index = cbLanguage_->currentIndex();
    // No selection, or a display entry without a language name behind it: nothing changes.
    if (index >= 0 && index != all.LanguageIndex && index < language_->count()) {
        changed_ = true;
        // The name is read from the hidden list at the combo's index. This is why both lists must
        // stay in the same order.
        all.LanguageName = ToStd(language_->item(index)->text());
        all.LanguageIndex = index;
        // Qt's own texts (Yes/No, file dialogs) change with it, before the main window retranslates.
        UseQtTranslations(all.LanguageName, all.AppDir);
    }
    accept();
}

}  // namespace rk

// The main window's setup commands: the radio model, the communication port, the language file.
#include "gui/app/main_frm.h"

#include <QComboBox>

#include "core/catalog/catalog.h"
#include "gui/app/application.h"
#include "gui/app/modal_dialog.h"
#include "gui/app/qt_text.h"
#include "gui/catalog/model.h"
#include "gui/lang/prompt_box.h"
#include "gui/lang/set_language.h"
#include "gui/lang/translate_form.h"
#include "gui/link/set_port.h"

namespace rk {

void TfMainFrm::ChangeModel()
{
    TfModel dialog(this);
    ExecModal(dialog);
    if (!dialog.Accepted())
        return;
    TALL& all = AllData();
    if (all.Modified && Prompt(Msg::ClearData, PromptYesNo) != PromptYes)
        return;
    // The unsaved image is saved (or the change given up) before the model changes, so the file
    // gets the header of the model the image was made for.
    if (!AskSaveProgram())
        return;
    if (!ApplyBand(all, Models(), Bands(), Bands().CodeOf(ToStd(dialog.BandText())), true))
        return;
    all.Modified = false;  // the question was answered above
    NewImage();
}

void TfMainFrm::SettlePort()
{
    TALL& all = AllData();
    cbCom_->clear();
    for (const std::string& port : PresentPorts())
        cbCom_->addItem(ToQ(port));
    const QString name = ToQ(all.PortName).toUpper();
    all.PortName = ToStd(name);
    cbCom_->setCurrentText(name);
    if (cbCom_->findText(name) < 0 && cbCom_->count() > 0) {
        cbCom_->setCurrentIndex(0);
        all.PortName = ToStd(cbCom_->itemText(0));
    }
}
void TfMainFrm::ChangePort()
{
    TfSetPort dialog(this);
    ExecModal(dialog);
    UpdateStatus();
}

void TfMainFrm::ChangeLanguage()
{
    TALL& all = AllData();
    LoadMessages(Messages(), all.AppDir, all.LanguageName);
    TranslateFrame();
    UpdateStatus();
    CloseEditors();
    SetTreeTexts();
    ShowChannelGrid();
    // Modified stays: the edits are still unsaved, and the close query must still ask.
}
void TfMainFrm::LanguageSetup()
{
    TfSetLanguage dialog(this);
    ExecModal(dialog);
    if (dialog.Changed())
        ChangeLanguage();
}

}  // namespace rk

// The main window's setup commands: the radio model, the communication port, the language file.
#include "gui/app/main_window.h"

#include <QComboBox>

#include "core/catalog/catalog.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/message_box.h"
#include "gui/base/modal_dialog.h"
#include "gui/base/qt_text.h"
#include "gui/catalog/model_dialog.h"
#include "gui/lang/language_dialog.h"
#include "gui/link/port_dialog.h"

namespace rk {

void MainWindow::ChangeModel()
{
    ModelDialog dialog(this);
    ExecModal(dialog);
    if (!dialog.Accepted())
        return;
    ProgramData& all = AllData();
    const int band = Bands().CodeOf(ToStd(dialog.BandText()));
    // The same model and band: nothing changes, so nothing is cleared or asked.
    if (band == Bands().CodeOf(all.BandText) && Models().FindByBand(Bands().TextOf(band)) == all.CurrentModel)
        return;
    // Yes clears the data: No is the answer that keeps it.
    if (all.Modified && Prompt(Msg::ClearData, PromptRiskyYesNo) != PromptYes)
        return;
    // The unsaved image is saved (or the change given up) before the model changes, so the file
    // gets the header of the model the image was made for.
    if (!AskSaveProgram())
        return;
    if (!ApplyBand(all, Models(), Bands(), band, true))
        return;
    StartNewImage();  // the question was answered above
}

void MainWindow::SettlePort()
{
    ProgramData& all = AllData();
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
void MainWindow::ChangePort(bool detect)
{
    PortDialog dialog(this);
    if (detect)
        dialog.DetectOnShow();
    ExecModal(dialog);
    UpdateStatus();
}

void MainWindow::ChangeLanguage()
{
    ProgramData& all = AllData();
    LoadMessages(Messages(), all.AppDir, all.LanguageName);
    TranslateFrame();
    UpdateStatus();
    CloseEditors();
    SetTreeTexts();
    ShowChannelGrid();
    // Modified stays: the edits are still unsaved, and the close query must still ask.
}
void MainWindow::LanguageSetup()
{
    LanguageDialog dialog(this);
    ExecModal(dialog);
    if (dialog.Changed())
        ChangeLanguage();
}

}  // namespace rk

#pragma once
// Every window of the program as the language-file and accessibility tests open it: its
// language-file section, how it translates its lists, and how it is made.

#include <QWidget>
#include <functional>

#include "gui/app/about_dialog.h"
#include "gui/app/main_window.h"
#include "gui/app/open_help.h"
#include "gui/catalog/model_dialog.h"
#include "gui/channels/channel_editor_window.h"
#include "gui/channels/channel_grid_window.h"
#include "gui/channels/import_channels_dialog.h"
#include "gui/channels/tone_picker_dialog.h"
#include "gui/lang/language_dialog.h"
#include "gui/link/port_dialog.h"
#include "gui/link/read_radio_dialog.h"
#include "gui/link/write_radio_dialog.h"
#include "gui/print/report_preview.h"
#include "gui/settings/embedded_message_window.h"
#include "gui/settings/function_settings_window.h"
#include "gui/settings/password_window.h"
#include "gui/settings/radio_info_window.h"
#include "gui/settings/test_frequency_window.h"

namespace rk::test {

struct FormCase {
    const char* section;
    bool listsFlag;  // as the window passes it to TranslateForm
    std::function<QWidget*()> make;
    // Controls whose texts come from elsewhere: set by the window itself after translating, or
    // Qt's own controls, which Qt's translation of the language covers.
    const char* fixedNames = nullptr;
};

inline const FormCase Forms[] = {
    {"fMainFrm", true, [] { return new MainWindow; }},
    {"fSetPort", true, [] { return new PortDialog; }, "^cxPort\\d+$"},  // lbName + number
    {"fSetLanguage", false, [] { return new LanguageDialog; }},
    {"fModel", false, [] { return new ModelDialog; }},
    {"fReadRadio", false, [] { return new ReadRadioDialog; }},
    {"fWriteRadio", false, [] { return new WriteRadioDialog; }},
    {"fChInfo", true, [] { return new ChannelGridWindow; }},
    {"fImportChannels", true, [] { return new ImportChannelsDialog(nullptr, 1); }, "^seFirstChannel$"},
    // The tab bar's scroll buttons are Qt's own.
    {"fBInfoEdit", true, [] { return new ChannelEditorWindow; }, "^Scroll(Left|Right)Button$"},
    {"fToneOption", false, [] { return new TonePickerDialog; }},
    {"fFrmAbout", false, [] { return new AboutDialog; }},
    {"fBFunSet", true, [] { return new FunctionSettingsWindow; }},
    {"fInfoMsg", true, [] { return new RadioInfoWindow; }},
    {"fPassWord", true, [] { return new PasswordWindow; }},
    {"fTestFrequency", true, [] { return new TestFrequencyWindow; }},
    {"fEmbeddedMessage", true, [] { return new EmbeddedMessageWindow; }},
    {"fHelp", true, [] { return NewHelpWindow(nullptr); }},
    {"fReportPreview", false, [] { return new ReportPreviewDialog; },
     "^(fitWidth|fitPage|singleMode|facingMode|overviewMode)Action$"},
};

}  // namespace rk::test

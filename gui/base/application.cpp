#include "gui/base/application.h"

#include <cstdio>
#include <cstdlib>

namespace rk {

MainWindow* fMainFrm = nullptr;
ChannelGridWindow* fChInfo = nullptr;
ChannelEditorWindow* fBInfoEdit = nullptr;
FunctionSettingsWindow* fBFunSet = nullptr;
RadioInfoWindow* fInfoMsg = nullptr;
PasswordWindow* fPassWord = nullptr;
ReadRadioDialog* fReadRadio = nullptr;
WriteRadioDialog* fWriteRadio = nullptr;
ModelDialog* fModel = nullptr;
PortDialog* fSetPort = nullptr;
LanguageDialog* fSetLanguage = nullptr;
TestFrequencyWindow* fTestFrequency = nullptr;
EmbeddedMessageWindow* fEmbeddedMessage = nullptr;
AboutDialog* fFrmAbout = nullptr;
TonePickerDialog* fToneOption = nullptr;

namespace {
AppState* theApp = nullptr;
}

void SetApp(AppState* app)
{
    theApp = app;
}

bool HasApp()
{
    return theApp != nullptr;
}

AppState& App()
{
    if (!theApp) {
        std::fputs("rk5100: the application state is used before it was set up\n", stderr);
        std::abort();
    }
    return *theApp;
}

}  // namespace rk

#pragma once
// The one state of the program and the global window pointers.
//
// Every window reaches the state through App() (or the AllData()/Messages() shortcuts); the
// program's main (or a test fixture) owns the AppState and hands it over with SetApp() before
// the first window is created.
//
// Each window class has one global instance pointer named after the window. A window sets its
// pointer in its constructor and clears it in its destructor, so the pointer is null exactly
// while the window does not exist. Modal dialogs do the same for the time they live.

#include "core/app/app_state.h"

namespace rk {

class MainWindow;
class ChannelGridWindow;
class ChannelEditorWindow;
class FunctionSettingsWindow;
class RadioInfoWindow;
class PasswordWindow;
class ReadRadioDialog;
class WriteRadioDialog;
class ModelDialog;
class PortDialog;
class LanguageDialog;
class TestFrequencyWindow;
class EmbeddedMessageWindow;
class AboutDialog;
class TonePickerDialog;

extern MainWindow* fMainFrm;
extern ChannelGridWindow* fChInfo;
extern ChannelEditorWindow* fBInfoEdit;
extern FunctionSettingsWindow* fBFunSet;
extern RadioInfoWindow* fInfoMsg;
extern PasswordWindow* fPassWord;
extern ReadRadioDialog* fReadRadio;
extern WriteRadioDialog* fWriteRadio;
extern ModelDialog* fModel;
extern PortDialog* fSetPort;
extern LanguageDialog* fSetLanguage;
extern TestFrequencyWindow* fTestFrequency;
extern EmbeddedMessageWindow* fEmbeddedMessage;
extern AboutDialog* fFrmAbout;
extern TonePickerDialog* fToneOption;

// Hands the program's state to the windows (nullptr to detach). The caller keeps ownership.
void SetApp(AppState* app);
bool HasApp();
// The one state; calling it before SetApp is a programming error (aborts).
AppState& App();

inline TALL& AllData()
{
    return App().AllData;
}
inline TLanguage& Messages()
{
    return App().Messages;
}
inline RadioModelList& Models()
{
    return App().Models;
}
inline BandList& Bands()
{
    return App().Bands;
}

}  // namespace rk

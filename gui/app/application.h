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

class TfMainFrm;
class TfChInfo;
class TfBInfoEdit;
class TfBFunSet;
class TfInfoMsg;
class TfPassWord;
class TfReadRadio;
class TfWriteRadio;
class TfModel;
class TfSetPort;
class TfSetLanguage;
class TfTestFrequency;
class TfEmbeddedMessage;
class TfFrmAbout;
class TfToneOption;

extern TfMainFrm* fMainFrm;
extern TfChInfo* fChInfo;
extern TfBInfoEdit* fBInfoEdit;
extern TfBFunSet* fBFunSet;
extern TfInfoMsg* fInfoMsg;
extern TfPassWord* fPassWord;
extern TfReadRadio* fReadRadio;
extern TfWriteRadio* fWriteRadio;
extern TfModel* fModel;
extern TfSetPort* fSetPort;
extern TfSetLanguage* fSetLanguage;
extern TfTestFrequency* fTestFrequency;
extern TfEmbeddedMessage* fEmbeddedMessage;
extern TfFrmAbout* fFrmAbout;
extern TfToneOption* fToneOption;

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
inline TMacList& Models()
{
    return App().Models;
}
inline TFrqList& Bands()
{
    return App().Bands;
}

}  // namespace rk

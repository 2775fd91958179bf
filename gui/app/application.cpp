/*
 * Defines the window pointers, all null at start, and the non-owning pointer to the program state
 * that SetApp sets and App dereferences.
 */
#include "gui/app/application.h"

#include <cstdio>
#include <cstdlib>

namespace rk {

TfMainFrm* fMainFrm = nullptr;
TfChInfo* fChInfo = nullptr;
TfBInfoEdit* fBInfoEdit = nullptr;
TfBFunSet* fBFunSet = nullptr;
TfInfoMsg* fInfoMsg = nullptr;
TfPassWord* fPassWord = nullptr;
TfReadRadio* fReadRadio = nullptr;
TfWriteRadio* fWriteRadio = nullptr;
TfModel* fModel = nullptr;
TfSetPort* fSetPort = nullptr;
TfSetLanguage* fSetLanguage = nullptr;
TfTestFrequency* fTestFrequency = nullptr;
TfEmbeddedMessage* fEmbeddedMessage = nullptr;
TfFrmAbout* fFrmAbout = nullptr;
TfToneOption* fToneOption = nullptr;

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
    // Stops the program with a message instead of returning a reference through a null pointer.
    if (!theApp) {
        std::fputs("rk5100: the application state is used before it was set up\n", stderr);
        std::abort();
    }
    return *theApp;
}

}  // namespace rk

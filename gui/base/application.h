#pragma once
// The one state of the program.
//
// Every window reaches the state through App() (or the AllData()/Messages() shortcuts); the
// program's main (or a test fixture) owns the AppState and hands it over with SetApp() before
// the first window is created.
//
// Windows hold no pointers to each other: they change the image through the image document
// (gui/base/image_document.h) and listen to it; the main window finds its MDI children by the
// command that made them.

#include "core/app/app_state.h"

namespace rk {

// Hands the program's state to the windows (nullptr to detach). The caller keeps ownership.
void SetApp(AppState* app);
bool HasApp();
// The one state; calling it before SetApp is a programming error (aborts).
AppState& App();

inline ProgramData& AllData()
{
    return App().AllData;
}
inline MessageTable& Messages()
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

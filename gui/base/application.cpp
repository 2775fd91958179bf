/*
 * Holds the one AppState pointer that all windows share; App() stops the program with a message
 * rather than dereference a null pointer.
 */
#include "gui/base/application.h"

#include <cstdio>
#include <cstdlib>

namespace rk {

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

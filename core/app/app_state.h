#pragma once
// The objects that exist once for the whole run, and the start-up that fills them.

#include <string>

#include "core/app/app_paths.h"
#include "core/catalog/models_and_bands.h"
#include "core/common/local_time.h"
#include "core/lang/messages.h"
#include "core/state/print_datasets.h"
#include "core/state/program_data.h"
#include "core/state/window_state.h"

namespace rk {

struct AppState {
    RadioModelList Models;
    ProgramData AllData;
    WindowState Window;
    BandList Bands;
    MessageTable Messages;
    PrintDatasets PrintData;  // HeaderRecords and LineRecords of the printed summary
};

// The data module's start-up: catalogue, settings file, message table. The folders end with a
// separator; the one-folder form keeps the settings beside the data files.
void StartUp(AppState& app, const AppPaths& paths);
void StartUp(AppState& app, const std::string& appDir);

// What the main window's show step does to the state: the first model with its default band,
// a new image, and Modified cleared. (Port settling and windows are the front end's.)
void ApplyStartDefaults(AppState& app, const LocalDateTime& now);

// Directory of the running executable, with a trailing separator.
std::string ExecutableDir();

}  // namespace rk

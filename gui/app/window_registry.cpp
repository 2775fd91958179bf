#include "gui/app/window_registry.h"

#include <map>

// The windows of the other folders. Add one include and one line in RegisterWindows().

namespace rk {

namespace {

template <typename F>
std::map<int, F>& Table()
{
    static std::map<int, F> table;
    return table;
}

template <typename F>
const F* Find(int tag)
{
    const auto& table = Table<F>();
    const auto it = table.find(tag);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

void RegisterMdiChild(int tag, MdiChildFactory create) { Table<MdiChildFactory>()[tag] = std::move(create); }
void RegisterModalDialog(int tag, ModalDialogFactory create) { Table<ModalDialogFactory>()[tag] = std::move(create); }
void RegisterCommand(int tag, CommandAction run) { Table<CommandAction>()[tag] = std::move(run); }

const MdiChildFactory* FindMdiChild(int tag) { return Find<MdiChildFactory>(tag); }
const ModalDialogFactory* FindModalDialog(int tag) { return Find<ModalDialogFactory>(tag); }
const CommandAction* FindCommand(int tag) { return Find<CommandAction>(tag); }

void RegisterWindows()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    // Channels (gui/channels): 5 channel information, 10 channel edit.
    // Settings (gui/settings): 11 radio information, 12 password, 37 function setting,
    //                          18 test frequency, 19 embedded message.
    // Printing (gui/print): 7 print, 8 print preview.
}

}  // namespace rk

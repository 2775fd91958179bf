/*
 * Keeps one table from command tag to factory or action for each kind of window, and fills them
 * once in RegisterWindows. Table<F> is a function-local static map per function type, so MDI
 * children, modal dialogs and commands each get their own map, built on first use. Registering a
 * tag again replaces its earlier entry. The Find functions return a pointer into the map, or null
 * for an unknown tag.
 */
#include "gui/app/window_registry.h"

#include <map>

#include "gui/channels/b_info_edit.h"
#include "gui/channels/ch_info.h"
#include "gui/print/print_report.h"
#include "gui/settings/b_fun_set.h"
#include "gui/settings/embedded_message.h"
#include "gui/settings/info_msg.h"
#include "gui/settings/pass_word.h"
#include "gui/settings/test_frequency.h"

// The windows of the other folders. Add one include and one line in RegisterWindows().

namespace rk {

namespace {

template <typename F> std::map<int, F>& Table()
{
    static std::map<int, F> table;
    return table;
}

// The pointer stays valid while the entry exists, because std::map never moves its elements on
// insert; registering the same tag again assigns over that same element.
template <typename F> const F* Find(int tag)
{
    const auto& table = Table<F>();
    const auto it = table.find(tag);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

void RegisterMdiChild(int tag, MdiChildFactory create)
{
    Table<MdiChildFactory>()[tag] = std::move(create);
}
void RegisterModalDialog(int tag, ModalDialogFactory create)
{
    Table<ModalDialogFactory>()[tag] = std::move(create);
}
void RegisterCommand(int tag, CommandAction run)
{
    Table<CommandAction>()[tag] = std::move(run);
}

const MdiChildFactory* FindMdiChild(int tag)
{
    return Find<MdiChildFactory>(tag);
}
const ModalDialogFactory* FindModalDialog(int tag)
{
    return Find<ModalDialogFactory>(tag);
}
const CommandAction* FindCommand(int tag)
{
    return Find<CommandAction>(tag);
}

void RegisterWindows()
{
    // Only the first call registers; every later call returns here.
    static bool done = false;
    if (done)
        return;
    done = true;

    // Channels (gui/channels): 5 channel information, 10 channel edit.
    RegisterMdiChild(5, [] { return new TfChInfo; });
    RegisterMdiChild(10, [] { return new TfBInfoEdit; });
    // Settings (gui/settings): 11 radio information, 12 password, 37 function setting,
    //                          18 test frequency, 19 embedded message.
    RegisterMdiChild(11, [] { return new TfInfoMsg; });
    RegisterMdiChild(12, [] { return new TfPassWord; });
    RegisterMdiChild(37, [] { return new TfBFunSet; });
    RegisterModalDialog(18, [](QWidget* parent) { return new TfTestFrequency(parent); });
    RegisterModalDialog(19, [](QWidget* parent) { return new TfEmbeddedMessage(parent); });
    // Printing (gui/print): 7 print, 8 print preview.
    RegisterCommand(7, [] { PrintReport(false); });
    RegisterCommand(8, [] { PrintReport(true); });
}

}  // namespace rk

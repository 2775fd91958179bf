#include "gui/base/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitRk5100Resources()
{
    Q_INIT_RESOURCE(rk5100);
}

namespace rk {

void InitResources()
{
    static const bool done = (InitRk5100Resources(), true);
    (void)done;
}

}  // namespace rk

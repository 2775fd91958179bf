#pragma once
// The icons and the background tile live in a static library: their resource file has to be
// registered by a call, or the linker drops it.

namespace rk {

void InitResources();

}  // namespace rk

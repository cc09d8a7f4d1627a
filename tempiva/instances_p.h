#pragma once

// Live controls of the library, for DllCanUnloadNow.
namespace tempiva::instances {

void created();
void destroyed();
int live();

} // namespace tempiva::instances

#pragma once

namespace vantrel::shell {

// Assembles the application on webshell and runs its event loop on the
// main thread; answers the exit code that was asked for.
int app_main(int& argc, char** argv);

}  // namespace vantrel::shell

#pragma once

namespace vs {

// Keeps Qt's notes that no user can act on off the terminal: Qt running as
// root without XDG_RUNTIME_DIR says so at every start, then creates its own
// private runtime directory and goes on. Every other message goes to the
// handler that was installed before.
void InstallQtMessageFilter();

} // namespace vs

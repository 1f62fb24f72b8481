// Leak-checker suppressions for the toolkit libraries of the UI test programs.
#pragma once

namespace qorm::test {

// GTK, GLib, fontconfig, D-Bus and Mesa keep process-lifetime allocations that the leak checker
// would report; our own leaks are still found. A program returns this from its
// __lsan_default_suppressions.
inline constexpr char kGtkLeakSuppressions[] =
    "leak:libdbus-1.so\n"
    "leak:libglib-2.0.so\n"
    "leak:libgobject-2.0.so\n"
    "leak:libgio-2.0.so\n"
    "leak:libgtk-3.so\n"
    "leak:libgdk-3.so\n"
    "leak:libfontconfig.so\n"
    "leak:libpango-1.0.so\n"
    "leak:libpangoft2-1.0.so\n"
    "leak:libcairo.so\n"
    "leak:libatk-bridge-2.0.so\n"
    "leak:libatk-1.0.so\n"
    "leak:libatspi.so\n"
    "leak:libharfbuzz.so\n"
    // Mesa's software driver keeps the buffer of its GL_SELECT mode with the process.
    "leak:swrast_dri.so\n"
    // psqlODBC, the online search tests' driver, keeps a few bytes of a statement the server
    // refused (a read of a table that is gone).
    "leak:psqlodbca.so\n";

}  // namespace qorm::test

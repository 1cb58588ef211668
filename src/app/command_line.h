#pragma once
// The window's side of the command line (the options themselves are read in src/commands): the
// installation check that quits the program a while after its window is shown.

namespace soffiora {

class WindProductionTool;

// For installation checks: with SOFFIORA_QUIT_AFTER_START_MS set to a number of milliseconds,
// the program quits that long after its window is shown, with status 0 when the window is
// still shown then and 3 otherwise; status 4 when start-up has not ended within a minute.
// Unset (the normal case): nothing happens.
inline constexpr char QUIT_AFTER_START_VARIABLE[] = "SOFFIORA_QUIT_AFTER_START_MS";
void quit_after_start_when_asked(WindProductionTool& window);

} // namespace soffiora

#pragma once

namespace tamber {

/// Has a closed terminal or a logout (SIGHUP), the system's request to end (SIGTERM) and Ctrl+C (SIGINT) end
/// the game as closing its window does, so that the save is left whole. A signal that the game was started
/// to ignore, as under nohup, stays ignored; and a console that is a closed pipe (SIGPIPE) only loses its
/// lines. Before the display opens, so that it keeps to these.
void CloseOnSignals();
/// True once one of them has come.
bool CloseSignalled();

}  // namespace tamber

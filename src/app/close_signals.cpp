#include "app/close_signals.h"

#include <csignal>

namespace tamber {
namespace {

volatile std::sig_atomic_t signalled = 0;

void Note(int) { signalled = 1; }

}  // namespace

void CloseOnSignals() {
  for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
    struct sigaction action {};
    if (sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
    action = {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    // The disk's waits go on where the signal broke in.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
  }
  // A console piped to a reader that has gone loses its lines, as a full one does, and the game goes on.
  std::signal(SIGPIPE, SIG_IGN);
}

bool CloseSignalled() { return signalled != 0; }

}  // namespace tamber

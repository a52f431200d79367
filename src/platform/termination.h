// Ending from outside: SIGTERM, SIGHUP and SIGINT only note the signal; the program looks at
// the note wherever it waits (for a key, or for time to pass), keeps what must not be lost and
// ends by the same signal, as it would have ended without the handler. A second signal before
// the first was noticed ends the program at once.
#pragma once

// Installs the handlers (once, at start, before a backend installs handlers of its own).
void catchTerminationSignals();
// Where the program waits: when a signal was noted, runs onCloseRequest (the backend hook that
// keeps what must not be lost) and ends the process by that signal. Returns otherwise.
void checkTermination();

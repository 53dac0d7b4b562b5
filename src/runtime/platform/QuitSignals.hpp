#pragma once

namespace rt {

// SIGINT (Ctrl-C) and SIGTERM as the application's quit request, windowed and headless alike.
// SDL's own handlers are switched off: they turn a signal into an event that only a window's event
// loop reads. The handler here only notes the signal; the session's loop passes it on at its next
// frame, on the main thread, where the quit handlers may save. A second signal before that ends
// the process at once, as a signal normally does, for a game that no longer reaches its next frame.
class QuitSignals {
  public:
    // Call before SDL starts any of its subsystems. A signal already noted stays noted.
    static void Install();
    // Gives both signals their default action back and forgets a signal not yet passed on.
    static void Uninstall();
    // Once the session has saved: both signals are ignored from here on, so that one arriving as
    // the process ends leaves it with the session's own exit code.
    static void Ignore();
    // Asks the application to quit when a signal has arrived since the last call.
    static void Poll();
};

}  // namespace rt

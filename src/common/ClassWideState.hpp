#pragma once

// The one registry of the game's class-wide state: every class that keeps values for the whole
// process registers how to put them back as a new process has them. The game resets them all as it
// starts, and every test fixture before and after it runs, so that tests pass in one process in any
// order.
class ClassWideState {
  public:
    using Reset = void (*)();

    // Registers a reset; returns true, so that a namespace-scope constant can hold the registration.
    static bool Add(Reset reset);
    // Runs every registered reset.
    static void ResetAll();
};

#pragma once

namespace engine {

// Keeps the process's memory to itself: no core dump (it would hold the Twitter token and its
// secret as they sit in memory) and no other process of the same user attaching to it or
// reading /proc/<pid>/mem. Linux and Android; elsewhere it does nothing. True when done.
bool hardenProcess();

// The entry points' call at start-up: hardenProcess() in a release build. A debug build (the
// test build among them) leaves it, so that a debugger can still attach to a running game.
// The sanitizers would not mind: LeakSanitizer makes the process dumpable for the moment of
// its own check at exit.
void hardenProcessAtStartUp();

}  // namespace engine

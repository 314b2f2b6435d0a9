// The two ways of watching a word for writes, shared by the watch module's files. Each reports
// through host_watch_report from its signal handler.
#pragma once
#include "shell/types.h"

#include <cstdint>

// Prints the WATCH report when the word's value now lies outside 0..limit; `ucontext` is the
// context of the thread that wrote, stopped after the write.
void host_watch_report(const void *ucontext);
// The watched word as armed.
const volatile u16 *host_watch_word();

// Hardware write breakpoint of 2 bytes on `word` for the calling thread; 0 when armed, else
// the errno of the refusal.
int host_breakpoint_arm(uintptr_t word);
void host_breakpoint_disarm();

// Page guard on the page of `word`; 0 when armed, else an errno.
int host_page_guard_arm(uintptr_t word);
void host_page_guard_disarm();

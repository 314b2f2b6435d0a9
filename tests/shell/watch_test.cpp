// The write watch in process, through both back-ends: which writes report, what a report holds,
// and that the page guard lets every write land and passes other faults on.
#include "runtime/seg.h"
#include "shell/host_diag.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Runs `write` with stderr going to a file; what it wrote.
template <typename F>
std::string captured_stderr(F write)
{
    // Text still buffered in stderr belongs to the old target, so it goes out before descriptor 2
    // is swapped. Swapping the descriptor also catches a report made with plain write(), which
    // replacing the FILE would miss.
    std::fflush(stderr);
    FILE *f = std::tmpfile();
    int saved = dup(2);
    dup2(fileno(f), 2);
    write();
    dup2(saved, 2);
    close(saved);
    std::string text;
    // Descriptor 2 was a duplicate of this file's descriptor and shared its offset, which now
    // stands after the captured text. Without the rewind the read would start at the end and
    // return nothing.
    std::rewind(f);
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    return text;
}

int count_of(const std::string &text, const std::string &what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

constexpr u32 WATCHED = 0x79A6;

void write_word(i16 v) { seg_set_i16(WATCHED, v); }

struct Step {
    const char *name;
    void (*action)();
    int reports;  // WATCH lines the step gives
    i16 value;    // the word afterwards
};

// The order matters, because the steps share one word: the two steps that leave it alone expect
// the -1 of the step before them. The last fill runs from WATCHED - 30 to WATCHED + 1, so it
// covers both bytes of the word and stops short of the 5000 next to it.
const Step steps[] = {
    {"100 is the limit", [] { write_word(100); }, 0, 100},
    {"101 is above it", [] { write_word(101); }, 1, 101},
    {"0 is in range", [] { write_word(0); }, 0, 0},
    {"-1 is negative", [] { write_word(-1); }, 1, -1},
    {"reads", [] { for (int i = 0; i < 4; ++i) (void)*(volatile u16 *)seg_ptr(WATCHED); }, 0, -1},
    {"the next word", [] { seg_set_i16(WATCHED + 2, 5000); }, 0, -1},
    {"a wide copy over it", [] { std::memset(seg_ptr(WATCHED - 30), 0x7F, 32); }, 1, 0x7F7F},
};

// Runs the steps on an armed watch; `how` names the back-end in the messages.
void check_steps(const char *how)
{
    for (const Step &s : steps) {
        std::string text = captured_stderr(s.action);
        EXPECT_EQ(seg_i16(WATCHED), s.value) << how << ": " << s.name;
        int reports = count_of(text, "WATCH Wert ");
        if (s.reports == 0) {
            EXPECT_EQ(reports, 0) << how << ": " << s.name << "\n" << text;
            continue;
        }
        // A lower bound, since a wide fill may reach the word with more than one store. For a
        // write in range the count above must be exactly 0.
        EXPECT_GE(reports, s.reports) << how << ": " << s.name << "\n" << text;
        std::string line = "WATCH Wert " + std::to_string(s.value) + ": eip 0x";
        EXPECT_NE(text.find(line), std::string::npos) << how << ": " << s.name << "\n" << text;
        EXPECT_NE(text.find(" base 0x"), std::string::npos) << text;
        EXPECT_NE(text.find("\n  frame 0x"), std::string::npos) << how << ": " << s.name << "\n" << text;
    }
    EXPECT_EQ(seg_i16(WATCHED + 2), 5000);
}

}  // namespace

TEST(Watch, hardware_breakpoint_reports_writes_outside_the_range_or_says_it_was_refused)
{
    seg_register_with_host();
    HostWatch w = host_parse_watch("79A7:100");
    // Starts as NONE, so an arm call that sets up nothing fails in the else branch below.
    HostWatchBackend backend = HOST_WATCH_NONE;
    std::string armed = captured_stderr([&] { backend = host_watch_arm(w.address, w.limit, false); });
    if (backend == HOST_WATCH_BREAKPOINT) {
        EXPECT_NE(armed.find("WATCH armed at 0x"), std::string::npos) << armed;
        EXPECT_NE(armed.find("limit 100: hardware write breakpoint"), std::string::npos) << armed;
    } else {
        // This machine grants no breakpoint: the refusal is named and the guard stands in.
        EXPECT_EQ(backend, HOST_WATCH_PAGE_GUARD) << armed;
        EXPECT_NE(armed.find("page guard (hardware breakpoint refused: "), std::string::npos) << armed;
    }
    check_steps("breakpoint");
    host_watch_disarm();
    // -5 lies outside the range and would be reported by an armed watch, so silence here proves
    // the disarm.
    EXPECT_EQ(count_of(captured_stderr([] { write_word(-5); }), "WATCH"), 0);
}

TEST(Watch, page_guard_reports_writes_outside_the_range)
{
    seg_register_with_host();
    HostWatch w = host_parse_watch("79A7:100");
    std::string armed;
    // The true asks for the page guard directly, so no breakpoint is tried and the message carries
    // no refusal.
    armed = captured_stderr([&] { EXPECT_EQ(host_watch_arm(w.address, w.limit, true), HOST_WATCH_PAGE_GUARD); });
    EXPECT_NE(armed.find("limit 100: page guard"), std::string::npos) << armed;
    check_steps("page guard");
    host_watch_disarm();
    EXPECT_EQ(count_of(captured_stderr([] { write_word(-5); }), "WATCH"), 0);
}

namespace {

// Must not return: the faulting store would run again and fault again. write() and _exit() may be
// called in a signal handler, and status 3 tells this exit from a crash.
void earlier_handler(int, siginfo_t *, void *)
{
    const char said[] = "the earlier handler\n";
    ssize_t ignored = write(2, said, sizeof said - 1);
    (void)ignored;
    _exit(3);
}

// The handler has to be installed before the watch is armed, or the guard would find no earlier
// handler to pass the fault to. The fresh PROT_NONE mapping gives a fault at an address that is
// not the watched one.
void fault_elsewhere_under_the_guard()
{
    struct sigaction sa = {};
    sa.sa_sigaction = earlier_handler;
    sa.sa_flags = SA_SIGINFO;
    sigaction(SIGSEGV, &sa, nullptr);
    seg_register_with_host();
    HostWatch w = host_parse_watch("79A7");
    host_watch_arm(w.address, w.limit, true);
    void *closed = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int *>(closed) = 1;
}

}  // namespace

TEST(Watch, page_guard_passes_other_faults_to_the_handler_before_it)
{
    // The death test runs this in a child process, so the handler, the armed guard and the exit do
    // not touch the other tests.
    EXPECT_EXIT(fault_elsewhere_under_the_guard(), testing::ExitedWithCode(3), "the earlier handler");
}

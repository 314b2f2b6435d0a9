// The runtime linked with the test host alone, without the game's libraries: it builds and runs
// by itself, and its calls upward go through the hook table only.
#include "runtime/hooks.h"
#include "runtime/input.h"
#include "runtime/mem.h"
#include "runtime/res.h"
#include "runtime/seg.h"
#include "shell/host_settings.h"
#include "testhost/test_temp.h"
#include "testhost/testhost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// What the recording hooks were called with, in order.
std::vector<std::string> calls;
int pump_passes_until_disk = 0;
std::string disk_file;

i16 record_pump()
{
    calls.push_back("pump");
    if (--pump_passes_until_disk == 0) {
        std::ofstream(disk_file, std::ios::binary) << "arrived";
        seg_set_i16(INPUT_FRAME_EVENT, INPUT_EVENT_SELECT);
    }
    return 7;
}
void record_prompt(i16 mode, i16 text) { calls.push_back("prompt " + std::to_string(mode) + " " + std::to_string(text)); }
void record_key(i16 key) { calls.push_back("key " + std::to_string(key)); }
void record_room(i16 room) { calls.push_back("room " + std::to_string(room)); }

RuntimeHooks recording_hooks()
{
    RuntimeHooks h;
    h.frame_pump = record_pump;
    h.disk_prompt = record_prompt;
    h.room_key = record_key;
    h.enter_room = record_room;
    return h;
}

class RuntimeAlone : public ::testing::Test {
protected:
    void SetUp() override
    {
        seg_reset();
        mem_reset_arena();
        testhost_reset();
        hooks_install(RuntimeHooks{});
        calls.clear();
    }
    void TearDown() override { hooks_install(RuntimeHooks{}); }
};

}  // namespace

TEST_F(RuntimeAlone, unset_hooks_do_nothing)
{
    EXPECT_EQ(hook_frame_pump(), 0);
    hook_disk_prompt(0, 287);
    hook_enter_room(-1);
    // A key the poll passes on is dropped; the poll's own event still stands.
    testhost_push_key(0x1C0D);  // Enter
    EXPECT_EQ(input_poll(), INPUT_EVENT_SELECT);
    EXPECT_TRUE(calls.empty());
}

TEST_F(RuntimeAlone, the_input_poll_passes_every_key_but_the_arrows_to_the_room)
{
    hooks_install(recording_hooks());
    struct Case {
        i32 stroke;  // -1: no key waits
        const char *want;
    } cases[] = {
        {0x3920, "key 32"},  // space
        {0x011B, "key 20"},  // Escape
        {-1, "key -1"},      // no key: the room hears KEY_NONE
        {0x4800, nullptr},   // arrow up moves the pointer instead
    };
    for (const Case &c : cases) {
        calls.clear();
        if (c.stroke >= 0)
            testhost_push_key((u16)c.stroke);
        input_poll();
        if (c.want) {
            ASSERT_EQ(calls.size(), 1u) << c.stroke;
            EXPECT_EQ(calls[0], c.want);
        } else {
            EXPECT_TRUE(calls.empty()) << c.stroke;
        }
    }
    EXPECT_EQ(hook_frame_pump(), 7);
}

TEST_F(RuntimeAlone, a_missing_resource_shows_the_disk_prompt_and_pumps_until_it_is_there)
{
    std::string dir = make_temp_dir("quenbo-alone");
    ASSERT_FALSE(dir.empty());
    const char *kept = std::getenv("QUENBO_SAVEDIR");
    std::string old = kept ? kept : "";
    setenv("QUENBO_SAVEDIR", dir.c_str(), 1);
    host_forget_save_folder();
    disk_file = dir + "/213.HES";
    pump_passes_until_disk = 3;
    hooks_install(recording_hooks());
    testing::internal::CaptureStderr();
    i32 raw = res_wait_sizes(213, nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(raw, 7);
    const std::vector<std::string> want = {"prompt 0 287", "pump", "pump", "pump", "prompt 1 287"};
    EXPECT_EQ(calls, want);
    unlink(disk_file.c_str());
    rmdir(dir.c_str());
    if (kept)
        setenv("QUENBO_SAVEDIR", old.c_str(), 1);
    else
        unsetenv("QUENBO_SAVEDIR");
    host_forget_save_folder();
}

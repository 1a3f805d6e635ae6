// Graphics start-up, keyboard, delay, random draws, the counted heap and the headless
// backend's own guards.
#include "host.h"
#include "keyboard.h"
#include "mousedrv.h"
#include "screen.h"
#include "support/headless_fixture.h"
#include "test_hooks.h"

#include <string>
#include <vector>

namespace {

// Adds nothing to HeadlessTest and only groups the tests that need its setup. The random and heap
// tests below use plain TEST instead.
class Driver : public HeadlessTest {};

TEST_F(Driver, InitgraphOpensTheScreenClearedAndReportsTheMode) {
    closegraph();
    // Drawn while the screen is closed; the pixel must be black after initgraph, whether the
    // drawing was ignored or cleared.
    putpixel(5, 5, WHITE);
    // Driver and mode go in as a request and come back as the choice made, here VGA and VGAHI.
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_TRUE(headless::screen_open());
    EXPECT_EQ(driver, VGA);
    EXPECT_EQ(mode, VGAHI);
    EXPECT_EQ(screen::pixel(5, 5), BLACK);
    closegraph();
    EXPECT_FALSE(headless::screen_open());
}

TEST_F(Driver, InitgraphFailsCleanlyWhenTheScreenCannotOpen) {
    closegraph();
    headless::set_open_failure("no display: DISPLAY is not set");
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, "");
    // Kept in a variable because graphresult clears the result when it is read; a second call
    // would give grOk.
    int result = graphresult();
    EXPECT_EQ(result, grNotDetected);
    EXPECT_EQ(driver, grNotDetected);
    EXPECT_FALSE(headless::screen_open());
    std::string message = grapherrormsg(result);
    EXPECT_NE(message.find("no display: DISPLAY is not set"), std::string::npos) << message;
    EXPECT_EQ(graphresult(), grOk); // reading the result clears it

    headless::set_open_failure("");
    // The failed call wrote grNotDetected into driver, so the request has to be set again before
    // the next try.
    driver = DETECT;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_TRUE(headless::screen_open());
    // The reason for the earlier failure must not linger in the message after a successful start.
    EXPECT_EQ(std::string(grapherrormsg(grNotDetected)).find("DISPLAY"), std::string::npos);
}

TEST_F(Driver, InitgraphRefusesDriversAndModesItDoesNotHave) {
    struct Case {
        int driver, mode, result;
    } cases[] = {{3, 0, grInvalidDriver}, {VGA, 0, grInvalidMode}, {VGA, VGAHI, grOk}};
    for (const Case& c : cases) {
        // Copies, since initgraph takes pointers and may write its answer over the row's values.
        int driver = c.driver;
        int mode = c.mode;
        initgraph(&driver, &mode, "");
        int result = graphresult();
        EXPECT_EQ(result, c.result) << c.driver << "/" << c.mode;
        EXPECT_NE(std::string(grapherrormsg(result)), "") << c.driver;
    }
}

TEST_F(Driver, KeysComeOneByteAtATimeWithExtendedKeysAsTwo) {
    EXPECT_EQ(kbhit(), 0);
    // The length 8 is needed because the text holds zero bytes; taken as a plain C string it would
    // end after the a. Each zero comes out as KEY_EXTENDED, followed by its scan code.
    headless::push_keys(std::string("a\0K\0M\0S\r", 8));
    std::vector<int> got;
    while (kbhit())
        got.push_back(getch());
    EXPECT_EQ(got, (std::vector<int>{'a', KEY_EXTENDED, SCAN_LEFT, KEY_EXTENDED, SCAN_RIGHT,
                                     KEY_EXTENDED, SCAN_DELETE, KEY_ENTER}));
}

// The first two polls use up the two -1 entries and find nothing. The third takes x and leaves it
// waiting, so the fourth answers without asking the source again. The last getch passes over a -1
// to reach 200, which must not turn negative.
TEST_F(Driver, KeySourceIsAskedWhenTheQueueIsEmpty) {
    std::vector<int> feed{-1, -1, 'x', -1, 200};
    std::size_t next = 0;
    headless::set_key_source([&] { return next < feed.size() ? feed[next++] : -1; });
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(kbhit(), 1); // the key it gave stays waiting
    EXPECT_EQ(getch(), 'x');
    EXPECT_EQ(getch(), 200); // getch waits through the -1
}

TEST_F(Driver, GetchWithNothingToReadTakesTheLimitPath) {
    int calls = 0;
    // The handler can rescue a waiting getch by pushing a key. The first call does so and getch
    // returns it; the second pushes nothing, and getch gives -1 instead of waiting forever.
    headless::set_status_read_limit(1000, [&] {
        ++calls;
        if (calls == 1) headless::push_keys("\r");
    });
    EXPECT_EQ(getch(), KEY_ENTER);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(getch(), -1); // the handler gave nothing this time
    EXPECT_EQ(calls, 2);
}

// The handler runs on each read past the limit: with a limit of 5, seven reads call it twice, at
// the sixth and seventh. The key polls start from their own count, so six of them call it once.
TEST_F(Driver, EmptyKeyPollsAndStatusReadsStopAtTheLimit) {
    int calls = 0;
    headless::set_status_read_limit(5, [&] { ++calls; });
    REGPACK p{};
    for (int i = 0; i < 7; ++i) {
        // Set again before each call because the same registers carry the answer back.
        p.r_ax = 3;
        intr(MOUSE_INTERRUPT, &p);
    }
    EXPECT_EQ(headless::status_reads(), 7);
    EXPECT_EQ(calls, 2);

    calls = 0;
    for (int i = 0; i < 6; ++i)
        kbhit();
    EXPECT_EQ(calls, 1);
}

// With no handler, passing the limit must abort with a message; nothing else ends the loop.
// EXPECT_DEATH runs it in a child process, so the limit set here in the parent has to be removed
// by the reset at the end.
TEST(DriverDeath, PollingWithoutEndAbortsWithAMessage) {
    headless::reset();
    headless::set_status_read_limit(3, nullptr);
    REGPACK p{};
    EXPECT_DEATH(
        {
            for (;;) {
                p.r_ax = 3;
                intr(MOUSE_INTERRUPT, &p);
            }
        },
        "status reads");
    headless::reset();
}

TEST_F(Driver, DelaysAreCountedNotSlept) {
    delay(300);
    delay(500);
    delay(0);
    // The sum 300 + 500 + 0 is recorded by the backend, which lets tests check pauses without
    // waiting for them.
    EXPECT_EQ(headless::delays_ms(), 800);
    headless::reset();
    EXPECT_EQ(headless::delays_ms(), 0);
}

TEST(Random, ASeedGivesTheSameDrawsOnEveryMachine) {
    seed_random(1);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i)
        got.push_back(random_below(100));
    // Pinned: the generator is ours, so these never change with the host's library.
    EXPECT_EQ(got, (std::vector<int>{47, 73, 0, 40, 10, 73, 54, 11}));
    // The same seed starts the sequence over, so the first draw is 47 again.
    seed_random(1);
    EXPECT_EQ(random_below(100), 47);
}

TEST(Random, DrawsStayInRangeAndCoverIt) {
    seed_random(12345);
    struct Case {
        int n;
    } cases[] = {{1}, {2}, {7}, {100}, {32768}, {1000000}};
    for (const Case& c : cases) {
        // Both start outside the range, on opposite sides, so the first draw replaces them.
        int low = c.n, high = -1;
        for (int i = 0; i < 4000; ++i) {
            int r = random_below(c.n);
            ASSERT_GE(r, 0) << c.n;
            ASSERT_LT(r, c.n) << c.n;
            low = r < low ? r : low;
            high = r > high ? r : high;
        }
        // Only small ranges must reach both ends: 4000 draws cannot visit all of 32768 values, so
        // missing an end there proves nothing.
        if (c.n <= 100) {
            EXPECT_EQ(low, 0) << c.n;
            EXPECT_EQ(high, c.n - 1) << c.n;
        }
    }
    // Zero and negative bounds have no valid range and give 0.
    EXPECT_EQ(random_below(0), 0);
    EXPECT_EQ(random_below(-5), 0);
}

// Two allocations are allowed, so a and b succeed and c and d fail. A request for 0 bytes still
// gives a block and uses up one of the two. Counts are compared with those at the start, as other
// code may already hold blocks.
TEST(Heap, FailsAfterTheGivenNumberOfAllocationsAndCountsLiveBlocks) {
    test_hooks::heap_fail_after(2);
    long live = test_hooks::heap_live_blocks();
    long total = test_hooks::heap_total_allocs();
    void* a = heap_alloc(10);
    void* b = heap_alloc(0);
    void* c = heap_alloc(10);
    void* d = heap_alloc(10);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(test_hooks::heap_live_blocks(), live + 2);
    EXPECT_EQ(test_hooks::heap_total_allocs(), total + 2);
    // A negative number lifts the limit, so e succeeds.
    test_hooks::heap_fail_after(-1);
    void* e = heap_alloc(10);
    EXPECT_NE(e, nullptr);
    heap_free(a);
    heap_free(b);
    heap_free(e);
    // Freeing null must not lower the count of live blocks, or the check below would be off by
    // one.
    heap_free(nullptr);
    EXPECT_EQ(test_hooks::heap_live_blocks(), live);
}

TEST_F(Driver, ResetBringsBackAFreshPlatform) {
    headless::push_keys("zz");
    script_mouse({{5, 6, 1, 1}});
    REGPACK p{};
    p.r_ax = 1;
    intr(MOUSE_INTERRUPT, &p);
    // Makes the very next allocation fail, so the heap_alloc after the reset shows that the limit
    // is gone.
    test_hooks::heap_fail_after(0);
    putpixel(1, 1, WHITE);

    headless::reset();
    EXPECT_FALSE(headless::screen_open());
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(headless::status_reads(), 0);
    EXPECT_EQ(headless::driver_show_count(), -1);
    EXPECT_FALSE(headless::pointer_shown());
    EXPECT_EQ(screen::pixel(1, 1), BLACK);
    void* block = heap_alloc(4);
    EXPECT_NE(block, nullptr);
    heap_free(block);
    // The script would have given 5, 6 with a button down. A fresh platform has no button pressed
    // and the pointer at 320, 240, the middle of a 640 by 480 screen.
    p.r_ax = 3;
    intr(MOUSE_INTERRUPT, &p);
    EXPECT_EQ(p.r_bx, 0);
    EXPECT_EQ(p.r_cx, 320);
    EXPECT_EQ(p.r_dx, 240);
}

TEST_F(Driver, ScriptHoldsItsLastStepAndCallsBackOnce) {
    int ended = 0;
    script_mouse({{1, 2, 1, 2}, {3, 4, 0, 1}}, [&] { ++ended; });
    REGPACK p{};
    std::vector<int> xs;
    for (int i = 0; i < 5; ++i) {
        p.r_ax = 3;
        intr(MOUSE_INTERRUPT, &p);
        // Packs x and the buttons into one number. The first step, x 1 with button 1, lasts two
        // reads and gives 11 twice; the second gives 30 and is held for every later read, yet the
        // callback runs once.
        xs.push_back(p.r_cx * 10 + p.r_bx);
    }
    EXPECT_EQ(xs, (std::vector<int>{11, 11, 30, 30, 30}));
    EXPECT_EQ(ended, 1);
}

} // namespace

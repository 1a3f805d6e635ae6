// The input and presenting rules every interactive backend keeps (pointer_input.h,
// frame_pacer.h), as sequences of host events, status reads, pauses and warps.
#include "frame_pacer.h"
#include "pointer_input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// A script of steps, separated by spaces:
//   m X,Y      the host pointer moves
//   b H X,Y    the host's buttons become H (driver bits) with the pointer at X,Y
//   r T H X,Y  a status read at T ms must see buttons H at X,Y
//   s          the program pauses (everything queued applies)
//   w X,Y      the program moves the pointer
//   g          the host loses the buttons (focus left the window)
//   d X,Y      the keys or a gamepad move the pointer
//   k H        the keys or a gamepad make the buttons H
//   l X,Y      the window's layout changes: the still host pointer now lies over X,Y
//   e          the program's pause is over (what it draws next is not on show yet)
//   f          the screen as the program drew it is presented
struct Case {
    const char* name;
    const char* script;
};

void parse_point(const std::string& word, int& x, int& y) {
    char comma = 0;
    std::istringstream in(word);
    in >> x >> comma >> y;
}

void run(const Case& c) {
    PointerInput input;
    std::istringstream steps(c.script);
    std::string op;
    int read = 0;
    while (steps >> op) {
        std::string at;
        int x = 0, y = 0;
        if (op == "m") {
            steps >> at;
            parse_point(at, x, y);
            input.moved(x, y);
        } else if (op == "b") {
            int held = 0;
            steps >> held >> at;
            parse_point(at, x, y);
            input.buttons_changed(held, x, y);
        } else if (op == "r") {
            double t = 0;
            int held = 0;
            steps >> t >> held >> at;
            parse_point(at, x, y);
            BackendMouse m = input.read(t);
            ++read;
            EXPECT_EQ(m.buttons, held) << c.name << ", read " << read << " at " << t;
            EXPECT_EQ(m.x, x) << c.name << ", read " << read << " at " << t;
            EXPECT_EQ(m.y, y) << c.name << ", read " << read << " at " << t;
        } else if (op == "s") {
            input.settle();
        } else if (op == "w") {
            steps >> at;
            parse_point(at, x, y);
            input.warp(x, y);
        } else if (op == "g") {
            input.let_go();
        } else if (op == "d") {
            steps >> at;
            parse_point(at, x, y);
            input.driven_to(x, y);
        } else if (op == "k") {
            int held = 0;
            steps >> held;
            input.driven_buttons(held);
        } else if (op == "l") {
            steps >> at;
            parse_point(at, x, y);
            input.relaid(x, y);
        } else if (op == "e") {
            input.resume();
        } else if (op == "f") {
            input.presented();
        } else {
            ADD_FAILURE() << c.name << ": unknown step " << op;
        }
    }
}

const Case CASES[] = {
    {"a quick click is held where it was made for 30 ms of time, not of reads",
     "b 1 10,10 b 0 10,10 m 50,60 r 100 1 10,10 r 100 1 10,10 r 100 1 10,10 r 129.9 1 10,10 "
     "r 130 0 50,60"},
    {"a slow read after the delivery does not stretch the hold",
     "b 1 10,10 b 0 10,10 r 0 1 10,10 r 500 0 10,10 r 501 0 10,10"},
    {"a press is delivered where it was made, though the pointer moved on before a read",
     "b 1 10,10 m 20,20 b 0 20,20 r 0 1 10,10 r 10 1 10,10 r 30 0 20,20"},
    {"while the button is really held, its motion follows once the press's time is up",
     "b 1 10,10 r 0 1 10,10 m 20,20 r 29 1 10,10 r 30 1 20,20 b 0 20,20 r 31 0 20,20"},
    {"a press stays where it was made for every read of its time, the pointer moving on at once",
     "b 1 100,100 m 140,100 m 180,100 r 0 1 100,100 r 15 1 100,100 r 29.9 1 100,100 "
     "r 30 1 180,100"},
    {"two clicks queued are two presses, each at its own place",
     "b 1 10,10 b 0 10,10 b 1 30,30 b 0 30,30 r 0 1 10,10 r 29 1 10,10 r 30 1 30,30 "
     "r 59 1 30,30 r 60 0 30,30"},
    {"a long press is held as long as it is held and let go at once",
     "b 1 5,5 r 0 1 5,5 r 500 1 5,5 b 0 5,5 r 501 0 5,5"},
    {"a seen press ends when the program pauses: the next screen does not get it",
     "b 1 285,250 b 0 285,250 r 0 1 285,250 s r 1 0 285,250"},
    {"a seen press ends when the program moves the pointer",
     "b 1 60,14 b 0 60,14 r 0 1 60,14 w 0,0 r 1 0 0,0"},
    {"a click made and let go during a pause is never delivered",
     "s b 1 285,225 b 0 285,225 m 355,295 s r 0 0 355,295"},
    {"a click the program never saw is not delivered after a pause",
     "b 1 285,225 b 0 285,225 m 355,295 s r 0 0 355,295 r 100 0 355,295"},
    {"a click the program did not see while busy is delivered at its own place",
     "b 1 285,225 b 0 285,225 m 355,295 r 0 1 285,225 r 29 1 285,225 r 30 0 355,295"},
    {"a button held through a pause is held after it, where the pointer is",
     "s b 1 10,10 m 12,12 s r 0 1 12,12 b 0 12,12 r 1 0 12,12"},
    {"after a warp the pointer stays until the host pointer reaches another pixel",
     "m 100,100 r 0 0 100,100 w 0,0 r 1 0 0,0 b 1 100,100 r 2 1 0,0 m 101,100 r 32 1 101,100"},
    {"losing focus lets go of every button once the presses already made are delivered",
     "b 1 5,5 r 0 1 5,5 b 3 5,5 g r 1 1 5,5 r 30 3 5,5 r 59 3 5,5 r 60 0 5,5"},
    {"a press queued before the focus left is delivered, then let go",
     "b 1 7,7 g r 0 1 7,7 r 29 1 7,7 r 30 0 7,7"},
    {"a button without motion acts where the keys put the pointer",
     "m 100,100 r 0 0 100,100 d 120,100 r 1 0 120,100 b 1 100,100 r 2 1 120,100 b 0 100,100 "
     "m 101,100 r 40 0 101,100"},
    {"buttons from the keys act where the pointer is",
     "m 100,100 d 90,80 k 1 m 100,100 k 0 r 0 1 90,80 r 30 0 90,80"},
    {"after a layout change the pointer follows the still host pointer it was under",
     "m 100,100 r 0 0 100,100 l 160,130 r 1 0 160,130 b 1 160,130 r 2 1 160,130"},
    {"after a layout change a pointer the keys or a warp put elsewhere stays, and so does a click",
     "m 100,100 r 0 0 100,100 w 50,50 l 160,130 r 1 0 50,50 b 1 160,130 r 2 1 50,50 "
     "m 100,100 d 60,60 l 30,30 b 0 30,30 r 40 0 60,60"},
    {"a click made after a pause but before the next screen is presented is never delivered",
     "s e b 1 285,245 b 0 285,245 r 0 0 285,245 f r 1 0 285,245 r 2 0 285,245"},
    {"a press made before the screen is presented is held after it while the button is",
     "s e b 1 285,245 r 0 0 285,245 r 1 0 285,245 f r 2 1 285,245 b 0 285,245 r 3 0 285,245"},
    {"a button held through a pause is let go at once, though the screen is not on show yet",
     "b 1 5,5 r 0 1 5,5 s e r 40 1 5,5 b 0 5,5 r 41 0 5,5 b 1 5,5 r 42 0 5,5 f r 43 1 5,5"},
    {"once the screen after a pause is presented, clicks are delivered again",
     "s e f b 1 9,9 b 0 9,9 r 0 1 9,9 r 30 0 9,9"},
    {"a quick chord keeps the other button held",
     "b 1 5,5 r 0 1 5,5 b 3 5,5 b 1 5,5 r 100 3 5,5 r 129 3 5,5 r 130 1 5,5"},
    {"presses queued together are one chord; a press after a move is a press of its own",
     "b 1 5,5 b 3 5,5 r 0 3 5,5 b 1 5,5 b 0 5,5 b 1 5,5 m 9,9 b 3 9,9 r 30 1 5,5 r 60 3 9,9"},
    {"a press after a warp is delivered where it was made",
     "w 0,0 b 1 40,40 b 0 40,40 r 0 1 40,40 r 30 0 40,40"},
};

TEST(PointerInput, FollowsTheRuleForEverySequence) {
    for (const Case& c : CASES)
        run(c);
}

TEST(PointerInput, HoldingLastsWhileAQuickPressMayStillBeTested) {
    PointerInput input;
    EXPECT_FALSE(input.holding(0));
    input.buttons_changed(1, 3, 3);
    input.buttons_changed(0, 3, 3);
    EXPECT_FALSE(input.holding(0)) << "not before a read delivers it";
    input.read(10);
    EXPECT_TRUE(input.holding(39.9));
    EXPECT_FALSE(input.holding(40));
    input.read(20);
    input.settle();
    EXPECT_FALSE(input.holding(21)) << "a pause ends it";
}

TEST(PointerInput, AProgramThatNeverReadsDoesNotGrowTheQueueWithoutBound) {
    PointerInput input;
    for (int i = 0; i < 100000; ++i) {
        input.buttons_changed(i % 2, i % 640, 7);
        input.moved(i % 640, 8);
    }
    int reads = 0;
    while (input.waiting() && reads < 5000)
        input.read(30.0 * ++reads);
    EXPECT_FALSE(input.waiting());
    EXPECT_LE(reads, 2100);
}

// A polling pass with a button held hides and shows the pointer every few microseconds.
TEST(FramePacer, HidingAndShowingEveryPassGivesOnePictureADisplayFrameAlwaysWithTheArrow) {
    FramePacer pacer;
    pacer.set_refresh_rate(60);
    pacer.pointer_visible(true);
    pacer.presented(-100, 1);
    int pictures = 0;
    int without_arrow = 0;
    for (double now = 0; now < 1000; now += 0.004) {
        pacer.pointer_visible(false);
        if (pacer.due(now, 1, false)) {
            ++pictures;
            without_arrow += pacer.arrow_in_picture() ? 0 : 1;
            pacer.presented(now, 1);
        }
        pacer.pointer_visible(true);
        if (pacer.due(now, 1, false)) {
            ++pictures;
            without_arrow += pacer.arrow_in_picture() ? 0 : 1;
            pacer.presented(now, 1);
        }
    }
    EXPECT_LE(pictures, 61);
    EXPECT_GE(pictures, 59);
    EXPECT_EQ(without_arrow, 0);
}

TEST(FramePacer, PresentsWhatChangedAtTheDisplaysRateButNeverWhileAPressIsDelivered) {
    FramePacer pacer;
    pacer.set_refresh_rate(50);
    EXPECT_TRUE(pacer.due(0, 1, false)) << "the first picture";
    EXPECT_FALSE(pacer.due(0, 1, true)) << "not while a press is delivered";
    pacer.presented(0, 1);
    EXPECT_FALSE(pacer.due(100, 1, false)) << "nothing changed";
    EXPECT_FALSE(pacer.due(19.9, 2, false)) << "too soon after the last picture";
    EXPECT_DOUBLE_EQ(pacer.until_due(15), 5);
    EXPECT_TRUE(pacer.due(20, 2, false));
    pacer.presented(20, 2);

    pacer.set_refresh_rate(0); // unknown: 60 Hz
    pacer.changed();
    EXPECT_FALSE(pacer.due(36, 2, false));
    EXPECT_TRUE(pacer.due(20 + FramePacer::DEFAULT_INTERVAL_MS, 2, false));
}

// After a pause the program draws a new screen: it is on show once its first picture was
// presented a display frame ago, or at once when nothing new was drawn.
TEST(FramePacer, TheScreenAfterAPauseIsOnShowADisplayFrameAfterItsFirstPresent) {
    FramePacer pacer;
    pacer.set_refresh_rate(50);
    EXPECT_TRUE(pacer.on_show(0, 1)) << "no pause yet";
    pacer.presented(0, 1);
    pacer.resume();
    EXPECT_FALSE(pacer.on_show(19, 1)) << "the last picture is not a display frame old";
    EXPECT_TRUE(pacer.on_show(20, 1)) << "nothing new to show";
    pacer.resume();
    EXPECT_FALSE(pacer.on_show(100, 2)) << "drawn, not presented";
    pacer.presented(100, 2);
    EXPECT_FALSE(pacer.on_show(119, 2));
    pacer.changed(); // the arrow moves on: more pictures, the first one counts
    pacer.presented(110, 2);
    EXPECT_TRUE(pacer.on_show(120, 2));
}

TEST(FramePacer, TheArrowStaysInThePictureThatFollowsAMomentItWasVisible) {
    FramePacer pacer;
    EXPECT_FALSE(pacer.arrow_in_picture());
    pacer.pointer_visible(true);
    pacer.pointer_visible(false);
    EXPECT_TRUE(pacer.arrow_in_picture()) << "shown since the last picture";
    pacer.presented(0, 0);
    EXPECT_FALSE(pacer.arrow_in_picture()) << "hidden through the whole display frame that follows";
    EXPECT_TRUE(pacer.pending(0)) << "that picture takes the arrow away";
    pacer.presented(20, 0);
    EXPECT_FALSE(pacer.pending(0));

    pacer.pointer_visible(true);
    pacer.pointer_visible(false);
    pacer.pause();
    EXPECT_FALSE(pacer.arrow_in_picture()) << "a pause shows the pointer as it is";
    EXPECT_TRUE(pacer.pending(0));
    pacer.presented(40, 0);

    pacer.pointer_at(10, 10); // hidden: moving it changes no picture
    EXPECT_FALSE(pacer.pending(0));
    pacer.pointer_visible(true);
    pacer.presented(1, 0);
    pacer.pointer_at(11, 10);
    EXPECT_TRUE(pacer.pending(0));
    EXPECT_EQ(pacer.arrow_x(), 11);
    EXPECT_EQ(pacer.arrow_y(), 10);
}

} // namespace

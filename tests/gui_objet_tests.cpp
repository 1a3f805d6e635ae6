// The widget base: graphics start-up, fields, mouse tests, and the life cycle of the two
// save-under images (view, hide, maj, effacer, deplacer), with heap failures.
#include "gui_v2.h"
#include "support/gui_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace {

// Counts the drawings that go through the virtual tracer. The tests use this to tell a widget
// drawn anew from one put back from its saved image, since both look the same on the screen.
struct counted_button : button {
    int traces = 0;
    void tracer() override {
        ++traces;
        button::tracer();
    }
};

// The button "OK" is 8 x 2 + 15 = 31 wide and 15 high, with both end pixels included.
const Rect ok_rect{100, 200, 131, 215};

// The button starts unshown on a busy background, so that a restored screen can be told from one
// painted in a plain colour.
class ObjetTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        paint_busy_background();
        b.init(100, 200, "OK", 0, 1);
    }
    // Widgets free nothing when they go; the images a test leaves are given back here,
    // so that the sanitized build's leak check sees none.
    void TearDown() override {
        // Either pointer may be null here, as some tests end without one or both images.
        heap_free(b.plan1);
        heap_free(b.plan2);
        GuiTest::TearDown();
    }
    counted_button b;
};

} // namespace

TEST(GraphStart, PatternsAreSolidAndCheckerboard) {
    for (int i = 0; i < 8; ++i) {
        // The cast matters where char is signed: 0xFF would be read as -1 and would not equal 255.
        EXPECT_EQ(static_cast<unsigned char>(Gray50[i]), 0xFF) << i;
        EXPECT_EQ(static_cast<unsigned char>(Gray20[i]), i % 2 == 0 ? 0xAA : 0x55) << i;
    }
}

TEST(GraphStart, OpensTheScreen) {
    // Resetting before and after makes the test start from a closed screen and leave none open for
    // the next.
    headless::reset();
    InitGraph();
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_TRUE(headless::screen_open());
    headless::reset();
}

TEST(GraphStartDeathTest, FailurePrintsTheLibraryMessageAndExitsWithOne) {
    // In this style the test program is started again for the child process, which does not depend
    // on the state of threads in the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is matched against standard error alone, so standard output is redirected there.
    // It is flushed first, or text buffered earlier would come out through the new target.
    EXPECT_EXIT(
        {
            headless::reset();
            headless::set_open_failure("no display here");
            std::fflush(stdout);
            dup2(STDERR_FILENO, STDOUT_FILENO); // the message goes to standard output
            InitGraph();
        },
        ::testing::ExitedWithCode(1), "Graphics error: ");
}

TEST(Objet, InitStoresTheRectangleAndFlagsWithoutImages) {
    objet o;
    o.init(10, 20, 60, 35, 1, 0);
    EXPECT_EQ(o.x1, 10);
    EXPECT_EQ(o.y1, 20);
    EXPECT_EQ(o.x2, 60);
    EXPECT_EQ(o.y2, 35);
    EXPECT_EQ(o.obtenir_actif(), 1);
    EXPECT_EQ(o.est_sensitive(), 0);
    EXPECT_EQ(o.est_visible(), 0);
    EXPECT_EQ(o.plan1, nullptr);
    EXPECT_EQ(o.plan2, nullptr);
    // Width is x2 - x1, so it is one less than the number of pixels covered: 10 to 60 gives 50.
    EXPECT_EQ(o.obtenir_largeur(), 50);
    EXPECT_EQ(o.obtenir_hauteur(), 15);
}

// mettre_x and mettre_y keep the far edge and so change the size, 50 - 10 = 40. mettre_largeur and
// mettre_hauteur keep the near edge and move the far one, 10 + 100 = 110. Code that wants to move
// a widget whole should use deplacer.
TEST(Objet, SettersMoveOneEdgeOnly) {
    objet o;
    o.init(0, 0, 50, 15, 0, 1);
    o.mettre_x(10);
    EXPECT_EQ(o.x2, 50);
    EXPECT_EQ(o.obtenir_largeur(), 40);
    o.mettre_y(5);
    EXPECT_EQ(o.y2, 15);
    EXPECT_EQ(o.obtenir_hauteur(), 10);
    o.mettre_largeur(100);
    EXPECT_EQ(o.x2, 110);
    o.mettre_hauteur(30);
    EXPECT_EQ(o.y2, 35);
    EXPECT_EQ(o.obtenir_x(), 10);
    EXPECT_EQ(o.obtenir_y(), 5);
    o.disabl();
    EXPECT_EQ(o.est_sensitive(), 0);
    o.enabl();
    EXPECT_EQ(o.est_sensitive(), 1);
    // The state is stored as given and not reduced to 0 or 1.
    o.mettre_actif(2);
    EXPECT_EQ(o.obtenir_actif(), 2);
}

// The first line is the input, the second the answer expected from each of the four operations.
struct MouseCase {
    int x, y, buttons, sensitive;
    int curseur, clicgauche, clicdroit, clic;
};

class ObjetMouse : public GuiTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(ObjetMouse, AnswersAndRefreshesTheMouseGlobals) {
    const MouseCase c = GetParam();
    objet o;
    o.init(ok_rect.x1, ok_rect.y1, ok_rect.x2, ok_rect.y2, 0, c.sensitive);
    hold_mouse(c.x, c.y, c.buttons);
    using test = int (objet::*)();
    const struct {
        test op;
        int expected;
        const char* name;
    } ops[] = {{&objet::curseur, c.curseur, "curseur"},
               {&objet::clicgauche, c.clicgauche, "clicgauche"},
               {&objet::clicdroit, c.clicdroit, "clicdroit"},
               {&objet::clic, c.clic, "clic"}};
    for (const auto& t : ops) {
        // The value -7 occurs in none of the cases, so globals left over from the previous
        // operation cannot pass for refreshed ones.
        position_x = position_y = bouton = -7;
        EXPECT_EQ((o.*t.op)(), t.expected) << t.name;
        EXPECT_EQ(position_x, c.x) << t.name;
        EXPECT_EQ(position_y, c.y) << t.name;
        EXPECT_EQ(bouton, c.buttons) << t.name;
    }
}

// The corners count as inside, and one pixel beyond an edge, such as x 99 or y 216, does not. A
// click needs its button alone: 3, both together, answers 0 everywhere. Without sensitivity
// curseur still answers 1, but no click does.
INSTANTIATE_TEST_SUITE_P(
    EdgesButtonsAndSensitivity, ObjetMouse,
    ::testing::Values(
        // x, y, buttons, sensitive: curseur, clicgauche, clicdroit, clic
        MouseCase{100, 200, 1, 1, 1, 1, 0, 1}, MouseCase{131, 215, 1, 1, 1, 1, 0, 1},
        MouseCase{131, 200, 2, 1, 1, 0, 1, 1}, MouseCase{100, 215, 2, 1, 1, 0, 1, 1},
        MouseCase{115, 207, 0, 1, 1, 0, 0, 0}, MouseCase{115, 207, 3, 1, 1, 0, 0, 0},
        MouseCase{115, 207, 4, 1, 1, 0, 0, 0}, MouseCase{99, 200, 1, 1, 0, 0, 0, 0},
        MouseCase{132, 215, 2, 1, 0, 0, 0, 0}, MouseCase{100, 199, 1, 1, 0, 0, 0, 0},
        MouseCase{100, 216, 2, 1, 0, 0, 0, 0}, MouseCase{115, 207, 1, 0, 1, 0, 0, 0},
        MouseCase{115, 207, 2, 0, 1, 0, 0, 0}));

TEST_F(GuiTest, ClicAsksTheRightButtonOnlyWhenTheLeftFails) {
    objet o;
    o.init(ok_rect.x1, ok_rect.y1, ok_rect.x2, ok_rect.y2, 0, 1);
    hold_mouse(110, 205, 1);
    long before = headless::status_reads();
    EXPECT_EQ(o.clic(), 1);
    // One read is enough when the left button answers; a right click costs two. The button state
    // could therefore change between the two halves of clic.
    EXPECT_EQ(headless::status_reads() - before, 1);
    hold_mouse(110, 205, 2);
    before = headless::status_reads();
    EXPECT_EQ(o.clic(), 1);
    EXPECT_EQ(headless::status_reads() - before, 2);
}

// What the widget's rectangle shows after each step of its life.
enum class Shows { beneath, widget, background };

// The counts and flags are what must hold after run, with traces being the total since the widget
// was made.
struct Step {
    const char* name;
    void (*run)(counted_button&);
    int traces;
    int visible;
    Shows shows;
    bool plan1, plan2;
};

// plan1 is the image of the screen beneath and plan2 that of the widget. hide puts plan1 back
// after taking the widget's look into plan2, and view uses plan2 when there is one, calling tracer
// otherwise.
TEST_F(ObjetTest, ImageLifeCycle) {
    const Snapshot beneath;
    b.hide(); // not shown: nothing happens
    EXPECT_EQ(beneath.changed(), 0);
    EXPECT_EQ(b.plan2, nullptr);

    b.view();
    // Serves as the reference for the widget's look in the steps below, whether it was drawn or
    // put back from an image.
    const Snapshot drawn;
    ASSERT_GT(beneath.changed_in(ok_rect), 0);
    EXPECT_EQ(beneath.changed_outside(ok_rect), 0);
    b.hide();

    // Each step starts from what the one before it left, so none can be moved or removed alone.
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Step.
    const Step steps[] = {
        {"hidden once", [](counted_button&) {}, 1, 0, Shows::beneath, true, true},
        {"view from plan2", [](counted_button& w) { w.view(); }, 1, 1, Shows::widget, true, true},
        {"hide again", [](counted_button& w) { w.hide(); }, 1, 0, Shows::beneath, true, true},
        {"view", [](counted_button& w) { w.view(); }, 1, 1, Shows::widget, true, true},
        {"maj", [](counted_button& w) { w.maj(); }, 1, 1, Shows::beneath, true, false},
        {"view after maj", [](counted_button& w) { w.view(); }, 2, 1, Shows::widget, true, true},
        {"effacer", [](counted_button& w) { w.effacer(); }, 2, 1, Shows::background, false, true},
        {"hide after effacer", [](counted_button& w) { w.hide(); }, 2, 0, Shows::background, false,
         true},
        // hide took the erased look into plan2, and view puts that back.
        {"view after effacer", [](counted_button& w) { w.view(); }, 2, 1, Shows::background, true,
         true},
        {"maj after effacer", [](counted_button& w) { w.maj(); }, 2, 1, Shows::background, true,
         false},
        {"view draws anew", [](counted_button& w) { w.view(); }, 3, 1, Shows::widget, true, true},
    };
    for (const Step& s : steps) {
        s.run(b);
        SCOPED_TRACE(s.name);
        EXPECT_EQ(b.traces, s.traces);
        EXPECT_EQ(b.est_visible(), s.visible);
        EXPECT_EQ(b.plan1 != nullptr, s.plan1);
        EXPECT_EQ(b.plan2 != nullptr, s.plan2);
        // Every block in use must belong to one of the two slots; a higher count would mean that
        // an image was replaced without being freed.
        EXPECT_EQ(blocks_held(), (s.plan1 ? 1 : 0) + (s.plan2 ? 1 : 0));
        switch (s.shows) {
        case Shows::beneath:
            EXPECT_EQ(beneath.changed_in(ok_rect), 0);
            break;
        case Shows::widget:
            EXPECT_EQ(drawn.changed_in(ok_rect), 0);
            break;
        case Shows::background:
            EXPECT_TRUE(all_colour(ok_rect, getbkcolor()));
            break;
        }
        EXPECT_EQ(beneath.changed_outside(ok_rect), 0);
        expect_pointer_balanced();
    }
}

TEST_F(ObjetTest, HideKeepsTheWidgetsLastLook) {
    b.view();
    b.mettre_actif(1);
    b.actif(); // pushed in while shown
    const Snapshot pushed;
    // hide has to save the look of this moment. If view used the image taken at the first drawing,
    // the button would come back raised.
    b.hide();
    b.view();
    EXPECT_EQ(pushed.changed(), 0);
    EXPECT_EQ(b.traces, 1);
}

TEST_F(ObjetTest, MemoriserCopiesTheRectangleIntoTheNamedSlotsNewImage) {
    b.view();
    // The argument names the slot whose old image is freed, but the new image is only returned.
    // Until the caller stores or frees it, nothing else owns it.
    void* image = b.memoriser(1);
    EXPECT_NE(image, nullptr);
    EXPECT_EQ(b.plan1, nullptr); // released; the caller stores the new one
    // The two blocks are plan2 and the returned image.
    EXPECT_EQ(blocks_held(), 2);
    const Snapshot drawn;
    // The same background is painted again, so that putting the image back is enough to bring the
    // whole screen to its former state.
    paint_busy_background();
    putimage(b.x1, b.y1, image, COPY_PUT);
    EXPECT_EQ(drawn.changed(), 0);
    // The image is in neither slot, so TearDown would not free it.
    heap_free(image);
}

TEST_F(ObjetTest, DeplacerInPlaceRedrawsTheWidget) {
    b.view();
    const Snapshot drawn;
    b.deplacer(0, 0);
    EXPECT_EQ(drawn.changed(), 0);
    // A move draws the widget through tracer, even by zero pixels, and does not reuse plan2.
    EXPECT_EQ(b.traces, 2);
    EXPECT_EQ(b.est_visible(), 1);
}

TEST_F(ObjetTest, DeplacerPutsBackTheOldPlaceAndHideTheNewOne) {
    const Snapshot beneath;
    b.view();
    b.deplacer(-40, 30);
    // The old rectangle shifted by -40 and +30. It ends at x 91, left of the old place, so the two
    // areas can be checked separately.
    const Rect moved{60, 230, 91, 245};
    EXPECT_EQ(b.x1, 60);
    EXPECT_EQ(b.y2, 245);
    EXPECT_EQ(b.obtenir_largeur(), 31);
    EXPECT_EQ(beneath.changed_in(ok_rect), 0);
    EXPECT_GT(beneath.changed_in(moved), 0);
    EXPECT_EQ(beneath.changed_outside(moved), 0);
    // The screen under the new place was taken before drawing there.
    b.hide();
    EXPECT_EQ(beneath.changed(), 0);
}

TEST_F(ObjetTest, DeplacerWithoutAnImageBeneathMovesAndDrawsInsteadOfEndingTheProgram) {
    const Snapshot beneath;
    b.deplacer(200, 0); // never shown: nothing saved to put back
    EXPECT_EQ(b.x1, 300);
    EXPECT_EQ(b.traces, 1);
    // With no saved image the old place is left exactly as it was; nothing is painted over it.
    EXPECT_EQ(beneath.changed_in(ok_rect), 0);
    EXPECT_GT(beneath.changed_in({300, 200, 331, 215}), 0);
}

TEST_F(ObjetTest, FailedAllocationsLeaveTheWidgetWorking) {
    // With 0, no later allocation succeeds, so the whole sequence below runs without images.
    test_hooks::heap_fail_after(0);
    EXPECT_EQ(b.memoriser(1), nullptr);
    b.view(); // drawn, nothing saved
    EXPECT_EQ(b.traces, 1);
    EXPECT_EQ(b.plan1, nullptr);
    EXPECT_EQ(b.plan2, nullptr);
    EXPECT_EQ(b.est_visible(), 1);
    b.hide(); // no image of the screen beneath: painted in the background colour
    EXPECT_TRUE(all_colour(ok_rect, getbkcolor()));
    EXPECT_EQ(b.est_visible(), 0);
    b.view(); // no image of the widget: drawn anew
    EXPECT_EQ(b.traces, 2);
    b.deplacer(10, 10);
    // Moving still draws the widget at its new place when there are no images to work with.
    EXPECT_EQ(b.traces, 3);
    b.maj();
    EXPECT_EQ(blocks_held(), 0);
}

TEST_F(ObjetTest, WidgetImageFailingAloneStillRestoresTheScreenBeneath) {
    const Snapshot beneath;
    // One allocation succeeds and the next fails. As view takes the screen beneath first, the
    // image that gets the block is the one hide cannot do without.
    test_hooks::heap_fail_after(1); // plan1 only
    b.view();
    EXPECT_NE(b.plan1, nullptr);
    EXPECT_EQ(b.plan2, nullptr);
    b.hide();
    EXPECT_EQ(beneath.changed(), 0);
    // The block still held is plan1: hide puts the image back without freeing it.
    EXPECT_EQ(blocks_held(), 1);
}

// Rectangles whose image imagesize cannot size (a side past 65535) or that would ask for
// more than an image of the whole screen, up to about 4 GB just under that limit.
struct NoImageCase {
    const char* name;
    Rect r;
};

// In the last case x2 - x1 does not fit in an int, so the size has to be judged in a wider type
// before anything is allocated. The fourth is too large by one pixel on each side.
const NoImageCase NO_IMAGE_CASES[] = {
    {"wider than 65535", {0, 0, 70000, 10}},
    {"higher than 65535", {0, 0, 10, 70000}},
    {"65535 square, about 4 GB", {0, 0, 65534, 65534}},
    {"a pixel round the screen", {-1, -1, SCREEN_WIDTH, SCREEN_HEIGHT}},
    {"the whole int range", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
};

TEST_F(ObjetTest, WidgetWhoseImageCannotBeHadIsDrawnAndHiddenWithoutImages) {
    for (const NoImageCase& c : NO_IMAGE_CASES) {
        SCOPED_TRACE(c.name);
        paint_busy_background();
        counted_button w;
        w.init(c.r.x1, c.r.y1, c.r.x2, c.r.y2, 0, 1);
        // The running total is used rather than the blocks held, because an allocation freed again
        // at once would not show in the latter.
        const long allocs = test_hooks::heap_total_allocs();
        EXPECT_EQ(w.memoriser(1), nullptr);
        w.view();
        EXPECT_EQ(w.traces, 1);
        EXPECT_EQ(w.plan1, nullptr);
        EXPECT_EQ(w.plan2, nullptr);
        EXPECT_EQ(w.est_visible(), 1);
        w.hide(); // nothing beneath saved: the background colour
        EXPECT_TRUE(
            all_colour({std::max(c.r.x1, 0), std::max(c.r.y1, 0),
                        std::min(c.r.x2, SCREEN_WIDTH - 1), std::min(c.r.y2, SCREEN_HEIGHT - 1)},
                       getbkcolor()));
        w.view(); // no picture of it either: drawn anew
        EXPECT_EQ(w.traces, 2);
        w.deplacer(0, 0);
        // These two calls have no image to free or put back, and must not ask for one either.
        w.maj();
        EXPECT_EQ(test_hooks::heap_total_allocs(), allocs); // the heap was never asked
        EXPECT_EQ(blocks_held(), 0);
        expect_pointer_balanced();
    }
}

// The limit is inclusive: an image of exactly the whole screen is still taken, and hiding restores
// every pixel.
TEST_F(ObjetTest, WidgetAsLargeAsTheScreenKeepsItsImages) {
    counted_button w;
    w.init(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 0, 1);
    const Snapshot beneath;
    w.view();
    EXPECT_NE(w.plan1, nullptr);
    EXPECT_NE(w.plan2, nullptr);
    w.hide();
    EXPECT_EQ(beneath.changed(), 0);
    // This widget is local to the test, and TearDown frees the images of b alone.
    heap_free(w.plan1);
    heap_free(w.plan2);
}

#pragma once

// The register of platform workarounds: everything the program does because Qt or a compositor
// does something wrong, or lacks something, on a platform it runs on. The rest of window/ is the
// game's design and calls the functions below by name; none of it asks which platform it is on.
//
// Each entry says what goes wrong, where it was seen, the test that shows it, and what lets the
// workaround go. "Seen" names the releases the tests run on: Debian 12 (Qt 6.4.2, weston 10.0.1)
// and Debian 13 (Qt 6.8.2, weston 14), on Xvfb, offscreen and weston.
//
// The switch for Qt's private API has one name, WORDROP_QT_PRIVATE_API: the CMake cache variable
// (debian/rules reads it to pin Qt's ABI) and the compile definition of the code here. The build
// sets it below Qt 6.8, where entries 1, 3 and 4 reach the platform's own objects.
//
// 1. Fixed windows on Wayland (install(), platform/wayland.cpp)
//    Fault: Qt's own title bar offers to maximise any window, a fixed one too, and Qt passes the
//    request on; the compositor then demands the screen's size, which a fixed window cannot take,
//    and ends the connection. With Qt 6.8, which leaves the demand to the window, a click on the
//    button leaves the window announced at the screen's size.
//    Seen: Qt 6.4.2 and 6.8.2, weston, Qt's default title bar.
//    Workaround: the window takes the state back (before Qt 6.8 also the request, through the
//    toplevel, before it reaches the compositor).
//    Test: tst_wayland noTitleBarButtonBreaksTheProgram; without the take-back it fails at scales
//    1, 1.5 and 2 on Debian 12 (the program gone after the click: "no window") and on Debian 13
//    (the window's size after the click: "Compared values are not the same").
//    Goes: when Qt's title bar offers no maximise button for a window of one size; no upstream
//    report found.
//
// 2. A fixed window keeps its size on Wayland (install(), platform/wayland.cpp)
//    Fault: the compositor may configure another size for a fixed window, as a resize that its
//    grab carries on after a quick press at the window's edge, and Qt takes it.
//    Seen: weston 14 under Qt 6.8.2 (Debian 13). Not on Debian 12, where the compositor is told
//    the size with the title bar (entry 3): tst_wayland passes there without it.
//    Workaround: the window resizes itself back to its fixed size, once out of a maximised state.
//    Test: tst_wayland noTitleBarButtonBreaksTheProgram (the corner drag): without it, it fails on
//    Debian 13 at scales 1, 1.5 and 2.
//    Goes: when Qt holds a window to its fixed size against a configure; no report found.
//
// 3. The size a window announces on Wayland, before Qt 6.8 (install(), platform/wayland.cpp)
//    Fault: Qt announces the size of the window's contents as its least and largest size, while
//    its geometry holds Qt's title bar too.
//    Seen: Qt 6.4.2; Qt 6.8.2 announces the right size itself.
//    Workaround: the size with the title bar is announced through the toplevel (private API).
//    Test: tst_wayland announcesItsDesktopIdAndTheSizeItHas: without it, it fails on Debian 12
//    at scales 1, 1.5 and 2.
//    Goes: with Qt 6.8 as the oldest Qt built against (QT_VERSION gate in CMakeLists.txt).
//
// 4. Qt's own scale, apart from the platform's (qtScale())
//    Fault: none; a reading Qt gives only through its private API: how much of a screen's
//    device pixel ratio is Qt's own (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) and how much the
//    compositor's (a Wayland output's whole scale). Entries 5 and 7 need it.
//    Workaround: the platform screen's ratio through the private API, where the build has it;
//    without it, on Wayland, QT_SCALE_FACTOR when it divides the whole ratio to a whole number.
//    Test: tst_waylandrepaints_1.5 (Qt's 1.5 on weston's 2): read as the whole ratio, 3, the scale
//    looks whole, entry 7 stays off, and the test fails on Debian 12.
//    Goes: with entries 5 and 7.
//
// 5. Whole device pixels between whole scales (wholeDevicePixels(), fitBoxToDevicePixels())
//    Fault: between whole scales Qt makes a window's buffer its size rounded to device pixels,
//    but paints only the exact size: the buffer's last row and column (and a box's) stay
//    unpainted.
//    Seen: Qt 6.4.2 and 6.8.2 between whole scales, such as 1.25 and 1.75; one of the glitches
//    Qt collects under QTBUG-96223 (painting under fractional device pixel ratios, open).
//    Workaround: the window's menu bar, its client area and each message box are made whole in
//    device pixels (the bar grows by up to 3 rows, the client area by up to 3 rows and columns
//    of its background past every element): the window then is, and the client area starts on
//    a whole device pixel. When the bar alone grew, the client area started between two, and
//    a sunken box's frame, which Qt draws in device pixels from there, lost its bottom outer row
//    to the box's own edge, or had a row between its two (X11 1.25, 1.5, 1.75, 2.5).
//    Test: tst_repaints_1.25 and _1.75 theWindowIsWholeInDevicePixels ("477.5 device pixels
//    high" without the menu bar's growth), tst_desktopservices_1.25 and _1.75
//    everyMessageFillsWholeDevicePixels ("Invalid Letter: 476.25 by 105 device pixels" without
//    it for the boxes), tst_borders sunkenBoxesKeepBothBottomRows (at 1.25 to 2.5, and on
//    weston's 2 under Qt's 1.25 to 1.75; with the bar alone grown: "at 1.5 down column 339:
//    ffcacaca under ffffffff, wanted ffffffff under ffcacaca").
//    Goes: when QTBUG-96223's rounding is settled and those tests pass without it.
//
// 6. Message boxes keep Qt's size on Wayland with Qt 6.8 (fitBoxToDevicePixels())
//    Fault: a box that changes its fixed size once it is shown unsettles the main window's
//    state: a later click on the main window's maximise button is kept.
//    Seen: Qt 6.8.2 on weston 14, between whole scales; not with Qt 6.4.2.
//    Workaround: entry 5 is not applied to message boxes there (QT_VERSION gate).
//    Test: tst_wayland_1.5 noTitleBarButtonBreaksTheProgram: with entry 5 applied to the boxes,
//    it fails on Debian 13.
//    Goes: when a Qt release passes that test with entry 5 applied; no report found.
//
// 7. Whole repaints between scales on Wayland (install(), platform/wayland.cpp)
//    Fault: Qt clears the part of a window's buffer that it repaints rounded to the compositor's
//    pixels, then paints it rounded to the window's own device pixels; where a scale of Qt's
//    meets the compositor's, the two differ by a row or a column at the part's edges, left
//    cleared. Another of QTBUG-96223's glitches.
//    Seen: Qt 6.4.2 and 6.8.2 under QT_SCALE_FACTOR 1.25, 1.5 and 1.75 on weston --scale=2.
//    Workaround: the whole window is marked changed before each paint; it has no inner edges.
//    A request that comes when nothing is left to paint (an expose painted the changes first)
//    would post another with the marking, and that one another: a paint loop, a whole core for
//    as long as a message box was open. The request the marking posts is taken back, the paint
//    under way covering it; a box on the window is left to its own requests.
//    Test: tst_waylandrepaints (without it, on Debian 12: "after two cells at 2.5: pixels ...
//    differ", at each of the three scales); tst_waylandidle for the loop (without the take-back:
//    "\"We have a winner!\" open: 1.58 s of CPU at scale 1.25, 0 s at 1" on weston's 2).
//    Goes: when QTBUG-96223's rounding is settled and tst_waylandrepaints passes without it.
//
// 8. Leaving without Qt's Wayland teardown (leave())
//    Fault: Qt's teardown of the Wayland connection can hang for good: Qt stops its event thread
//    while that thread still holds a read the main thread handed it, and never gives it back;
//    its frame thread, woken by the compositor's last replies, then waits in that read for ever,
//    and so does the main thread, joining it.
//    Seen: Qt 6.4.2 on weston, now and then, the window gone and the process left.
//    Workaround: once the event loop is over, the program ends without the teardown. It keeps
//    nothing to save; the compositor frees the rest.
//    Test: tst_wayland, whose first two slots wait 10 s for the program's exit with status 0
//    (the hang came now and then, not on every run).
//    Goes: when a Qt release's teardown no longer hangs; no upstream report found.
//
// 9. Announcements before Qt 6.8 (announce(), platform/announce.cpp)
//    Fault: Qt before 6.8 has no accessible announcement (QAccessibleAnnouncementEvent).
//    Seen: Qt 6.4.2 with Orca 43.1.
//    Workaround: an element of the notification role that is shown, which a screen reader speaks
//    wherever the focus is (AT-SPI object:state-changed:showing).
//    Test: tst_narration and tst_orca: without it, both fail on Debian 12.
//    Goes: with Qt 6.8 as the oldest Qt built against (QT_VERSION gate).
//
// 10. The menu bar's titles in the window's text colour (menuBar(), platform/menubar.cpp)
//    Fault: Qt's styles draw the menu bar's titles in the button-text colour on the window
//    colour (QCommonStyle's CE_MenuBarItem, which Fusion draws its titles with); a colour scheme
//    pairs the button text with the button colour, and is free to make it unreadable on the
//    window's.
//    Seen: Qt 6.4.2 and 6.8.2 with Fusion, offscreen and on X11, under a scheme whose button text
//    does not stand out from its window colour (light yellow on light pink); under KDE Plasma's
//    platform theme (Debian 13) the titles read well without it. The standard scheme, Adwaita's
//    dark and Breeze Dark pair the two well.
//    Workaround: the menu bar's button-text colour is its window-text colour, set again at every
//    palette change (a scheme changed at run time).
//    Test: tst_colours everyTextStandsOut(odd) and aSchemeChangedWhileShownIsFollowed.
//    Goes: when Qt's styles draw the titles in the window-text colour; no upstream report found.
//
// 11. A line edit's menu items told apart before Qt names them (isLineEditAction(),
//    platform/lineedit.cpp)
//    Fault: QLineEdit::createStandardContextMenu gives its actions no names in Qt 6.4, so an item
//    can only be told by its caption, in Qt's translation; later Qt names each after its icon
//    ("edit-paste"), which says what it does in any language.
//    Seen: Qt 6.4.2 (no names); the names are in later Qt's qlineedit.cpp.
//    Workaround: an action without a name is told by QLineEdit's own caption for it.
//    Test: tst_textbox aLongTextIsReadWhole (the menu's Copy), tst_keyfilter
//    shiftInsertPastesAtTheCursorInOneEdit (its Undo after the box's paste).
//    Goes: with a Qt that names the actions as the oldest Qt built against.
//
// 12. The menu bar's bottom line in one piece (joinMenuBarLine(), platform/scale.cpp)
//    Fault: Fusion draws the bar's bottom line in pieces: the bar's empty part draws it under
//    itself, each item its own piece at the item's bottom, each from its first pixel to its last.
//    At any scale but 1 such a line stops short of its last pixel by all but a device pixel of
//    it: breaks of 1 or 2 device pixels at the items' right edges, the bar's last column
//    unpainted; on a bar grown taller than its items (entry 5) each item's piece is a run of the
//    line's grey above the line, under "File" and "Help".
//    Seen: Qt 6.4.2, Fusion, X11 at QT_SCALE_FACTOR 1.25, 1.5, 1.75, 2 and 2.5; weston 2 under
//    Qt's 1.25, 1.5 and 1.75.
//    Workaround: at any scale but 1, a style over the bar's own draws the bar's empty part a
//    pixel wider, and under each item not pressed draws it again from the item's last row but
//    one down, clipped to the item: the item's piece is covered, the bar's line runs on.
//    Test: tst_borders theMenuBarLineIsOneLine (at 1.25 to 2.5, and on weston's 2; without it:
//    "row 22 at 1.25: a run of 45 pixels of the line's grey above the line", and at 1.5 "the
//    line's rows: 0 in a bar of 30", its far end unpainted).
//    Goes: when Fusion draws the menu bar's line once, to its last pixel; no report found.
//
// 13. Qt's title bar after a message box on Wayland (install(), platform/wayland.cpp)
//    Fault: Qt draws its title bar into the window's buffer only when it flushes a paint of the
//    window. A window becoming active again paints nothing of itself when no element takes the
//    focus then: after the last message box of a game, which disables the guess box and ENTER,
//    the title bar stayed in its inactive grey until New Game, the keys reaching the game. A
//    plain QMainWindow whose one button is disabled once its QMessageBox::exec returns does the
//    same; without the disabling its button's focus repaints it.
//    Seen: Qt 6.4.2 on mutter 43.8 (nested, Wayland); not on weston.
//    Workaround: a window repaints when its activation changes.
//    Test: none in the suites (mutter is not among the test packages); shown by hand on mutter
//    --nested --wayland on Xvfb, from its screen read back before and after the box.
//    Goes: when Qt repaints its title bar on an activation change; no report found.
//
// 14. A sunken box's frame in device pixels (drawPanelInDevicePixels(), platform/scale.cpp)
//    Fault: at a scale other than 1, Qt draws a Windows panel in device pixels from the box's
//    first one, its size multiplied by the scale; Qt 6.8 drops the fraction of that size, where
//    the box's own background (and Qt 6.4) rounds it. Where a box comes to a half device pixel,
//    the frame ends a row (a column) short of the box: under its outer highlight a row of the
//    box's white, and no inner highlight over the outer one at the box's bottom.
//    Seen: Qt 6.8.2 offscreen at 1.25 (Total Guesses, 37.5 device rows high), 1.5, 1.75 and 2.5,
//    and on weston's 2 under Qt's 1.25 and 1.75; not Qt 6.4.2, whose frame reaches the
//    background's last row.
//    Workaround: the bordered boxes' style draws their panel itself at a scale other than 1, its
//    size rounded to whole device pixels, from the box's first device pixel as Qt does: Qt
//    6.4.2's pixels, on either release.
//    Test: tst_borders sunkenBoxesKeepBothBottomRows (without it, on Debian 13: "at 1.25 down
//    column 350: ffffffff under ffffffff, wanted ffffffff under ffcacaca", and at 1.5, 1.75, 2.5
//    and on weston's 2 under 1.25 and 1.75).
//    Goes: when Qt's panel rounds its size to device pixels again and that test passes without
//    it; no upstream report found.
//
// Not in this register, being the design at any scale rather than a fault's answer: the lines
// and the head drawn in whole device pixels (elements.cpp), and a label's text lifted inside its
// box for fonts that reach lower than the face it was made for (elements.cpp). Nor the guess
// box's accessibility updates told again in its whole text's terms (textbox.cpp): its line edit
// tells rightly of what it holds, and the stretches it holds are the box's own design.

#include <QSize>
#include <QString>

class QAction;
class QMenuBar;
class QObject;
class QScreen;
class QWidget;

namespace platform {

// The one test for Qt's Wayland platform plugin.
bool isWayland();

// Once, before the window's first element exists: entries 1, 2, 3, 7 and 13 for every window of
// the program, on Wayland; nothing elsewhere. A second call does nothing.
void install();

// Entry 8: ends the program with `status` once its event loop has returned, on Wayland without
// Qt's teardown; elsewhere it returns `status`, for main to return.
int leave(int status);

// Entry 4: Qt's own scale on `screen`, without the platform's: what a window's size is
// multiplied by in the platform's units.
qreal qtScale(const QScreen *screen);

// Entry 5: the least size from `size` that fills whole device pixels on `screen` under Qt's own
// scale (on top of the compositor's).
QSize wholeDevicePixels(QSize size, const QScreen *screen);

// Entry 12: the menu bar's bottom line in one piece across the bar, at a scale other than 1.
void joinMenuBarLine(QMenuBar *bar);

// Entry 14: `box`'s Windows panel frame drawn in device pixels, its size rounded to whole ones.
void drawPanelInDevicePixels(QWidget *box);

// Entries 5 and 6: gives a message box that has just been sized by its contents the size of
// whole device pixels, where the platform lets a shown box change its size.
void fitBoxToDevicePixels(QWidget *box);

// Entry 9: says `words` to assistive technology wherever the focus is, for `window`; `speaker`
// is an object of the window's own that stands for the words where announcements are lacking.
void announce(QObject *speaker, QWidget *window, const QString &words);

// Entry 10: the window's menu bar, for QMainWindow::setMenuBar().
QMenuBar *menuBar(QWidget *window);

// Entry 11: whether `item`, of a QLineEdit's standard menu, is the one Qt names `name`
// ("edit-paste", "edit-copy" or "edit-cut").
bool isLineEditAction(const QAction *item, QLatin1StringView name);

} // namespace platform

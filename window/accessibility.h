#pragma once

// What assistive technology reads of the window: each element's name and role, derived each time
// from the elements' own captions and Visible, so that a hidden cell's letter never reaches it.

#include <QString>

class frmWordrop;

namespace accessibility {

// Before the first element exists: an element queried before would keep Qt's own interface,
// which reads a label's caption whether it is shown or not. The guess box's updates are told in
// its whole text's terms from then on (TextBox::installAccessibleUpdates()).
void install();

// Once the elements exist: names what Qt cannot name by itself, and announces the changes the
// handlers make through Visible alone (a revealed cell, a figure part).
void describe(frmWordrop *window);

// "B, D, E": letters one by one, so that a speech synthesiser spells them instead of saying a
// word. The window's names and the narration's utterances both spell this way.
QString spelled(const QString &letters);

} // namespace accessibility

#pragma once

// Where a key goes in the window, in this order (keyfilter.cpp follows it):
//
//   1. shortcut    Ctrl+N, Ctrl+X and Ctrl+A run their menu items before the focused element sees
//                  the key, even where the guess box would claim it (frmWordrop::eventFilter);
//   2. Enter       Return and keypad Enter click ENTER, the default button, and go no further;
//   3. access key  Alt with a key belongs to the menu bar: Alt+H opens Help, and every other Alt
//                  chord reaches no element. AltGr is not Alt: it types a character;
//   4. filter      each character code the key types goes through txtGuess_KeyPress, which may
//                  change it (TextBox::keyPressEvent, TextBox::typeCharacters);
//   5. box         the box acts on the code as the filter left it: types a printable character,
//                  or leaves it to QLineEdit's own editing (a paste, Backspace, the arrows).

class QKeyEvent;
class QString;

namespace keys {

// True for a key held with AltGr, which types the character the layout puts there: X11 reports
// AltGr (ISO_Level3_Shift) as the group switch, Windows as Ctrl+Alt with the character's text.
bool isAltGr(const QKeyEvent *event);

// True for a key held with Alt, as opposed to AltGr: a menu access key, never a typed character.
bool isAccessKeyChord(const QKeyEvent *event);

// The character codes a key types, as the filter is to see them.
QString typedCharacters(const QKeyEvent *event);

} // namespace keys

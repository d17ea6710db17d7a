// The numeric and text inputs' own handlers: the caret-width preview, the key
// filter and check of the automatic-logon count, and the password reveal.
// (The up-down and text-edit change handlers that mark identifiers live on the
// main window: UDShowSMChanging and edDefaultDomainNameChange.)
#pragma once

#include <string>

namespace ost::form {
class Component;
}

namespace ost::binding {

struct BindingWindow;

// ShapeCaretSize takes the width of udCaretSize's position (1 to 10 pixels).
void caretSizeChanged(BindingWindow& w);

// The automatic-logon count's key filter: a digit while the edit holds fewer than
// five characters, or Backspace; anything else becomes 0 (swallowed).
char16_t autoLogonCountKey(const std::string& editText, char16_t key);

// Leaving the count edit: an empty edit is refused with a message and gets the
// focus back; a number becomes the up-down's position (a text that is no number
// leaves the position as it was).
void autoLogonCountExit(BindingWindow& w, form::Component& edit);

// Shows the password typed in this run (the edit never holds a stored one).
void showLogonPassword(BindingWindow& w);

}  // namespace ost::binding

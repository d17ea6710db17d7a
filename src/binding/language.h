// Binding of every visible text of the main window to the language files.
#pragma once

#include <string>


namespace ost::binding {

struct BindingWindow;

// Replaces the built-in placeholder texts with the language files' texts, once at start-up.
void ApplyLang(BindingWindow& w);

// A tip text wrapped at `wrap` columns, its line breaks turned into "<br>".
std::string NewTip(const std::string& text, int wrap);

}  // namespace ost::binding

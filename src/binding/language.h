// Binding of every visible text of the main window to the language files.
#pragma once

#include <string>

#include "binding/tips.h"  // NewTip

namespace ost::binding {

struct BindingWindow;

// Replaces the built-in placeholder texts with the language files' texts, once at start-up.
void ApplyLang(BindingWindow& w);

}  // namespace ost::binding

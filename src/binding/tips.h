// The tips panel and the hover help of the main window.
//
// While the pointer moves over the section page (or the keyboard focus goes
// through it), the panel in the left column shows the title and long tip of the
// tweak under the pointer, and the control's Hint is rebuilt as a rich tip for
// the view's hint window: the title in the title colour above the tip wrapped
// at `wrap_int` columns. Leaving a control gives the panel back to the section.
// The same handlers record the hovered control (Hover_name, Hover_name_Cap) for
// the context menu and the picture fade.
//
// Hints are mark-up (<font>, <br>); every language text is escaped before it
// goes in, so "<" and "&" in a text show as themselves.
#pragma once

#include <string>

#include "form/component.h"

namespace ost::binding {

struct BindingWindow;

// ---- Text helpers ----

// Word-wraps `text` at `wrap` columns (characters, not bytes): a line breaks
// after a blank, a hyphen or a tab; text inside quotes is not broken; existing
// line breaks (CR LF, LF or CR) stay; a word longer than the limit stays whole.
// Blanks at the end of a wrapped line are dropped. Lines are joined with CR LF.
std::string WrapText(const std::string& text, int wrap);
// Escapes the characters the hint mark-up gives a meaning to.
std::string EscapeMarkup(const std::string& text);
// Wrapped, escaped, every line break turned into "<br>": a hint's body.
std::string NewTip(const std::string& text, int wrap);
// The caption without its colons ("Count:" -> "Count").
std::string NewTipCapt(const std::string& caption);
// A hint title: wrapped and escaped like NewTip, in the title colour, colons kept.
std::string TipCaption(const std::string& caption, int wrap);

// ---- Routines ----

// Title and tip of the control under the pointer (or focus) into the panel and
// its rich tip into its Hint; records it as hovered; starts the picture timer.
void qvTweakDisContextMenuMouseEnter(BindingWindow& w, form::Component& sender);
// Focus entered a tweak box: the same as a hover, and its tip shows at once.
void qvTweakRunStartupScriptSyncEnter(BindingWindow& w, form::Component& sender);
// The pointer (or the focus) left: nothing is hovered, the panel shows the section.
void qvTweakDontShowTipsMouseLeave(BindingWindow& w, form::Component& sender);
void comboLogonTextShadowMouseEnter(BindingWindow& w, form::Component& sender);
void edAutoLogonCountMouseEnter(BindingWindow& w, form::Component& sender);
void linkShortcutArrowMouseEnter(BindingWindow& w, form::Component& sender);
void linkShortcutArrowMouseMove(BindingWindow& w, form::Component& sender);
void edMenuShowDelayMouseMove(BindingWindow& w, form::Component& sender);
void imgOEMBackgroundMouseEnter(BindingWindow& w, form::Component& sender);
void imgOEMBackgroundMouseMove(BindingWindow& w, form::Component& sender);
void shapeColorForRectMouseMove(BindingWindow& w, form::Component& sender);

// The fixed hints of the pictures and the colour controls, once at start-up.
void SetOtherTips(BindingWindow& w);
// The panel shows the section's title and tip again.
void OnMouseLeaveCommon(BindingWindow& w);

// Binds the routines above to the mouse and focus events of the form's
// controls, by their names. Handlers a control already has for its focus
// leaving run first.
void bindTips(BindingWindow& w);
// Whether the control's hint display is on (the view shows its Hint on a hover):
// the tweak boxes and the other controls that explain themselves that way.
bool showsHint(const form::Component& c);

}  // namespace ost::binding

// Small modifiers for the design rows of design_parts.h: they take a row and
// return it with one design value changed, so a page table can say "hidden",
// "disabled" or "with this handler" without spelling out the whole row.
#pragma once

#include "shell/design_parts.h"

namespace ost::shell::parts {

// Handler of the plain text edits (logon texts, Recycle Bin texts, toolbar picture).
inline constexpr const char* kTextEditChange = "edDefaultDomainNameChange";

constexpr DesignItem clicks(DesignItem d, const char* handler) {
    d.onClick = handler;
    return d;
}
constexpr DesignItem changes(DesignItem d, const char* handler) {
    d.onChange = handler;
    return d;
}
constexpr DesignItem captioned(DesignItem d, const char* caption) {
    d.caption = caption;
    return d;
}
constexpr DesignItem hinted(DesignItem d, const char* hint) {
    d.hint = hint;
    return d;
}
constexpr DesignItem disabled(DesignItem d) {
    d.enabled = false;
    return d;
}
// Hidden and disabled at design; the read pass or an action shows it.
constexpr DesignItem hiddenOff(DesignItem d) {
    d.visible = false;
    d.enabled = false;
    return d;
}

// An edit that shows every character as "*".
constexpr DesignItem masked(DesignItem d) {
    d.passwordChar = '*';
    return d;
}

// A plain text edit bound to the text edit handler.
constexpr DesignItem textEdit(const char* grp, const char* name, int left, int top, int width) {
    return changes(edit(grp, name, left, top, width), kTextEditChange);
}

// A visible shape (colour swatch, preview background, caret preview).
constexpr DesignItem shape(const char* grp, const char* name, int left, int top, int width, int height) {
    return {.kind = Kind::Shape, .name = name, .parent = grp, .left = left, .top = top, .width = width,
            .height = height};
}

}  // namespace ost::shell::parts

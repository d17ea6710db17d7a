// Building blocks of the section page designs: one constructor per kind of
// design row, with the page's standard geometry, so that each page table reads
// as a list of names in form order.
//
// Geometry inside a group: the title label at the top, tweak check boxes at
// left 12, one row every 20 pixels from top 24, 400 wide and 17 high; a row
// that carries an edit with its up-down is given 24 pixels so the 21-pixel
// edits do not touch. A group is as high as its last row's bottom plus 10.
// The design tops stack the groups 15 pixels apart from top 5, as the page
// layout does at start-up.
#pragma once

#include "form/form.h"

namespace ost::shell::parts {

using form::DesignItem;
using form::Kind;

inline constexpr int kGroupLeft = 7;
inline constexpr int kGroupWidth = 423;
inline constexpr int kFirstGroupTop = 5;
inline constexpr int kGroupGap = 15;
inline constexpr int kBoxLeft = 12;
inline constexpr int kBoxWidth = 400;
inline constexpr int kBoxHeight = 17;
inline constexpr int kFirstRowTop = 24;
inline constexpr int kRowStep = 20;
inline constexpr int kEditWidth = 40;
inline constexpr int kEditHeight = 21;
inline constexpr int kUpDownWidth = 17;
inline constexpr int kComboHeight = 21;
inline constexpr int kLabelHeight = 13;
inline constexpr unsigned kGroupAnchors = form::AnchorLeft | form::AnchorTop | form::AnchorRight;

// Shared change handler of the tweak controls and the up-down changing handler.
inline constexpr const char* kTweakChange = "qvTweakDontShowTipsClick";
inline constexpr const char* kUpDownChanging = "UDShowSMChanging";

// Top of check box row i (0-based) of a plain list.
constexpr int row(int i) { return kFirstRowTop + kRowStep * i; }
// Height of a group whose lowest control ends at `bottom`.
constexpr int fit(int bottom) { return bottom + 10; }
// Height of a group holding `n` plain check box rows.
constexpr int rowsHeight(int n) { return fit(row(n - 1) + kBoxHeight); }
// Design top of the group that follows one at `top` of `height`.
constexpr int below(int top, int height) { return top + height + kGroupGap; }

constexpr DesignItem group(const char* page, const char* name, const char* tags, int top, int height) {
    return {.kind = Kind::GroupBox, .name = name, .parent = page, .left = kGroupLeft, .top = top,
            .width = kGroupWidth, .height = height, .hint = tags, .anchors = kGroupAnchors};
}

// The group's title label.
constexpr DesignItem title(const char* grp, const char* name, const char* caption = "") {
    return {.kind = Kind::Label, .name = name, .parent = grp, .left = kBoxLeft, .top = 4, .width = kBoxWidth,
            .height = kLabelHeight, .caption = caption};
}

// A tweak check box; `tags` is the box's own OS tag list.
constexpr DesignItem tweak(const char* grp, const char* name, const char* tags, int top, int width = kBoxWidth) {
    return {.kind = Kind::CheckBox, .name = name, .parent = grp, .left = kBoxLeft, .top = top, .width = width,
            .height = kBoxHeight, .hint = tags, .onClick = kTweakChange};
}

// A tweak check box away from the left column (a second column of boxes).
constexpr DesignItem tweakAt(const char* grp, const char* name, const char* tags, int left, int top, int width) {
    return {.kind = Kind::CheckBox, .name = name, .parent = grp, .left = left, .top = top, .width = width,
            .height = kBoxHeight, .hint = tags, .onClick = kTweakChange};
}

constexpr DesignItem radio(const char* grp, const char* name, int left, int top, int width) {
    return {.kind = Kind::RadioButton, .name = name, .parent = grp, .left = left, .top = top, .width = width,
            .height = kBoxHeight, .onClick = kTweakChange};
}

// A drop-down list bound to the shared change handler; `items` separated by '\n'.
constexpr DesignItem combo(const char* grp, const char* name, int left, int top, int width, const char* items,
                           int itemIndex = -1) {
    return {.kind = Kind::ComboBox, .name = name, .parent = grp, .left = left, .top = top, .width = width,
            .height = kComboHeight, .items = items, .itemIndex = itemIndex, .onChange = kTweakChange};
}

constexpr DesignItem edit(const char* grp, const char* name, int left, int top, int width = kEditWidth) {
    return {.kind = Kind::Edit, .name = name, .parent = grp, .left = left, .top = top, .width = width,
            .height = kEditHeight};
}

// The number edit of an up-down: read-only for the keyboard, so its number
// changes only through the arrows or the read pass.
constexpr DesignItem numberEdit(const char* grp, const char* name, int left, int top, int width = kEditWidth) {
    DesignItem d = edit(grp, name, left, top, width);
    d.readOnly = true;
    return d;
}

// An up-down with its buddy edit (which must come earlier in the table); its
// number is shown without thousands separators unless `separators` says so.
constexpr DesignItem upDown(const char* grp, const char* name, const char* buddy, int left, int top, int min, int max,
                            int position) {
    return {.kind = Kind::UpDown, .name = name, .parent = grp, .left = left, .top = top, .width = kUpDownWidth,
            .height = kEditHeight, .min = min, .max = max, .position = position, .associate = buddy,
            .onChanging = kUpDownChanging};
}

constexpr DesignItem label(const char* grp, const char* name, int left, int top, int width, const char* caption = "") {
    return {.kind = Kind::Label, .name = name, .parent = grp, .left = left, .top = top, .width = width,
            .height = kLabelHeight, .caption = caption};
}

constexpr DesignItem link(const char* grp, const char* name, int left, int top, int width, const char* onClick) {
    return {.kind = Kind::LinkLabel, .name = name, .parent = grp, .left = left, .top = top, .width = width,
            .height = kLabelHeight, .onClick = onClick};
}

constexpr DesignItem button(const char* grp, const char* name, int left, int top, int width, int height,
                            const char* onClick) {
    return {.kind = Kind::Button, .name = name, .parent = grp, .left = left, .top = top, .width = width,
            .height = height, .onClick = onClick};
}

constexpr DesignItem image(const char* grp, const char* name, int left, int top, int width, int height) {
    return {.kind = Kind::Image, .name = name, .parent = grp, .left = left, .top = top, .width = width,
            .height = height};
}

// A red highlight frame, hidden until the highlighted-tweak blink shows it.
constexpr DesignItem frame(const char* grp, const char* name, int left, int top, int width, int height) {
    return {.kind = Kind::Shape, .name = name, .parent = grp, .left = left, .top = top, .width = width,
            .height = height, .visible = false};
}
// A frame drawn 2 pixels around a control at (left, top, width, height).
constexpr DesignItem frameAround(const char* grp, const char* name, int left, int top, int width, int height) {
    return frame(grp, name, left - 2, top - 2, width + 4, height + 4);
}


// ---- Modifiers: a row with one design value changed, so a page table can say
// "hidden", "disabled" or "with this handler" without spelling out the whole row.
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
// Hidden at design; the read pass shows it.
constexpr DesignItem hidden(DesignItem d) {
    d.visible = false;
    return d;
}
// Hidden and disabled at design; the read pass or an action shows it.
constexpr DesignItem hiddenOff(DesignItem d) {
    d.visible = false;
    d.enabled = false;
    return d;
}

// An up-down that writes thousands separators into its buddy ("12,345").
constexpr DesignItem separators(DesignItem d) {
    d.thousands = true;
    return d;
}
// An edit whose text stands at its right edge.
constexpr DesignItem rightAligned(DesignItem d) {
    d.alignRight = true;
    return d;
}
constexpr DesignItem keyPresses(DesignItem d, const char* handler) {
    d.onKeyPress = handler;
    return d;
}
constexpr DesignItem exits(DesignItem d, const char* handler) {
    d.onExit = handler;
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

// The native view: renders a headless form (form/form.h) as a Win32 window with
// real controls and keeps the two in step.
//
//  - User input goes to the model through the user* methods of its components
//    (userClick, userSelect, userEditText, userStep), so the model's rules and
//    events apply; afterwards the control is re-synced from the model, because
//    a handler may refuse or change what the user did.
//  - Model changes reach the control through the Observer interface, which the
//    model calls only on real changes; the view in turn sends a control only
//    state it does not already show.
//  - Native windows are created lazily: a page (ScrollBox) that is not showing
//    gets no windows for itself or anything inside it until it shows. With
//    ViewOptions::deferBelowFold, controls that are hidden, or that lie wholly
//    below the visible part of their page (at any depth: the boxes of a tall
//    group count one by one), get theirs only after the window's first paint,
//    a few at a time as the message queue comes to them (at once when the page
//    scrolls or grows, and a hidden one when it shows in view).
//    Auto-size (below) then also waits: components inside a hidden page are
//    measured when the page first shows, with the captions they have then.
//  - Design values are pixels at 96 DPI; the view scales them by the screen's
//    DPI. A page's children keep their design tops; the page's scroll position
//    (Component::scrollPos) shifts them on screen.
//  - Anchors: when a component's size changes, its children anchored to the
//    right or bottom edge move or stretch with it (in the model, so the model's
//    bounds always say where a control is).
//  - Auto-size (on by default): check boxes and radio buttons take the width of
//    their caption, labels the width and height of theirs (word-wrapped labels,
//    see setWordWrap, only the height).
//  - Menus: the form's MainMenu becomes its menu bar, item shortcuts become
//    accelerators (the virtual key, plus 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt).
//    A PopupMenu shows on a right click of the controls it is assigned to; its
//    onClick runs just before it opens.
//  - Timers: a Timer component runs SetTimer while enabled and calls onTimer.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "form/form.h"

namespace ost::win32 {

class Picture;
class HintWindow;

struct ViewOptions {
    std::string className;         // window class of the top-level window, e.g. "TfmTweaks"
    bool quitOnDestroy = false;    // post WM_QUIT when the window is destroyed (the main window)
    bool windowless = false;       // a data module: only a message-only window for its timers
    bool centre = true;            // centre on the screen's work area when created
    bool centreOverOwner = false;  // with centre: over the owner window instead, when there is one
    bool dialogFrame = false;      // a fixed dialog frame with only the close box
    bool autoSize = true;          // see the header comment
    int minWidth = 0, minHeight = 0;  // minimum window size (whole window), design pixels
    bool deferBelowFold = false;   // see the header comment
};

// Where a window stands, in screen pixels: its normal (restored) rectangle and
// whether it is maximized. For saving and restoring the placement.
struct Placement {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool maximized = false;
};

class NativeView : public form::Observer {
public:
    NativeView(form::Form& form, ViewOptions options);
    NativeView(form::Form& form, const std::string& className);
    ~NativeView() override;
    NativeView(const NativeView&) = delete;
    NativeView& operator=(const NativeView&) = delete;

    // Creates the top-level window and the controls of everything that shows.
    // The window itself shows when the form's root is visible (Form::root()
    // starts visible; hide it before create() to show it later).
    void create(HWND owner = nullptr);
    HWND hwnd() const { return hwnd_; }
    form::Form& form() const { return form_; }

    // The native window of a component, or nullptr while it has none.
    HWND handleOf(const form::Component& c) const;
    form::Component* componentOf(HWND h) const;
    // How many native windows the view holds (the top-level window included).
    size_t nativeWindowCount() const { return byHwnd_.size(); }
    // Components whose windows wait for the first paint (deferBelowFold).
    size_t deferredCount() const { return deferred_.size(); }
    // Creates every waiting window now.
    void createDeferred();
    // How many times the view has pushed state to a native window (messages
    // such as BM_SETCHECK, WM_SETTEXT, CB_SETCURSEL and calls such as
    // SetWindowPos, ShowWindow, EnableWindow). For tests.
    uint64_t statePushes() const { return statePushes_; }
    // Screen rectangle of a component's window; empty when it has none.
    RECT screenRect(const form::Component& c) const;
    int dpi() const { return dpi_; }

    // Labels that wrap their caption at their width (auto-size then sets only the height).
    void setWordWrap(const form::Component& label, bool wrap);
    // The popup menu shown on a right click of the control (and of its children).
    void setPopupMenu(const form::Component& control, form::Component* popup);

    // Hover: the pointer coming over a control raises its onMouseEnter, every
    // move its onMouseMove, its going onMouseLeave; a disabled control raises
    // them too (the window beneath it hears the pointer and tells it).
    // Hints (the hint window of view_hint.h renders the mark-up of Hint). A
    // control whose hint display is on shows its Hint half a second after the
    // mouse entered it (after its onMouseEnter ran, so a handler that rewrites
    // the hint is shown its new text), until the mouse leaves, a button or key
    // is pressed, or 80 seconds pass.
    void setShowHint(const form::Component& c, bool show);
    void showHint(const form::Component& c);  // now, below the control (keyboard tips)
    void hideHint();
    bool hintShowing() const;
    std::string hintText() const;  // the mark-up shown, or empty

    // The window as one sheet of the desktop's glass frame: the form's own
    // background is left to the glass (the caller stretches the frame over it).
    void setGlass(bool on);

    Placement placement() const;
    void setPlacement(const Placement& p);

    // For the message loop: accelerators of the main menu, the form's key
    // preview (onKeyDown) and Tab navigation. True when the message was consumed.
    bool preTranslate(MSG& msg);
    // Runs the message loop until WM_QUIT; returns its exit code.
    int runMessageLoop();

    // Form-level events the component model has no slot for.
    std::function<bool()> onCloseQuery;  // false keeps the window open
    std::function<void()> onClose;       // the window is being destroyed
    // Key preview: every key pressed in the window reaches this first. Shift
    // state bits: 1 Shift, 2 Ctrl, 4 Alt. Return true to swallow the key.
    std::function<bool(unsigned vk, unsigned shift)> onKeyDown;
    std::function<void()> onActivate;  // the window became the active window
    std::function<void()> onResize;    // after the client area changed size
    std::function<void()> onFirstPaint;  // once, after the window's first WM_PAINT was handled

    void propertyChanged(form::Component& c, form::Prop p) override;

private:
    struct Node;
    static constexpr UINT kCreateDeferredMessage = WM_APP + 0x31;  // posted to the window: one slice
    static constexpr unsigned kDeferredSliceMs = 15;  // creation time of one slice, before the queue goes on
    // The procedures run the ...Message handling behind the error barrier (win32/barrier_win32.h).
    static LRESULT CALLBACK windowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK controlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT windowMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT controlMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    // The node of each subclassed standard control of this thread's views.
    static std::unordered_map<HWND, Node*>& controlNodes();
    LRESULT formMessage(Node& n, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT containerMessage(Node& n, UINT msg, WPARAM wp, LPARAM lp, bool& handled);
    LRESULT commonMessage(Node& n, UINT msg, WPARAM wp, LPARAM lp, bool& handled);
    void pointerOver(Node& n, HWND tracked);
    void pointerGone(Node& n);
    Node* disabledAt(HWND h, POINT pt) const;
    void registerClasses();

    bool isVisual(const form::Component& c) const;
    Node* nodeOf(const form::Component* c) const;
    bool eligible(const form::Component& c) const;
    void materialize(form::Component& c);
    void materializeChildren(form::Component& parent);
    static std::vector<form::Component*> stackingOrder(std::vector<form::Component*> siblings);
    void materializePending(form::Component& c);
    // deferBelowFold: true when c's window waits (c is then remembered).
    bool defer(form::Component& c);
    bool inView(const form::Component& c) const;
    // Creates the waiting windows of every page, at most for `budgetMs`
    // milliseconds (0: no limit), or only those that now show on `page`; true
    // when some still wait.
    bool createDeferred(const form::Component* page, unsigned budgetMs);
    void firstPaintDone();
    bool insideHiddenPage(const form::Component& c) const;
    void pageShown();  // a page showed: measures what waited for it
    void createControl(form::Component& c);
    void applyAll(Node& n);

    RECT nativeRect(const form::Component& c) const;
    void placeWindow(Node& n);
    void syncCaption(Node& n);
    void syncCheck(Node& n);
    void syncItems(Node& n);
    void syncItemIndex(Node& n);
    void syncText(Node& n);
    void syncUpDown(Node& n);
    void syncProgress(Node& n);
    void syncEnabled(Node& n);
    void syncVisible(Node& n);
    void showTopLevelChildren();
    bool heldForFirstShow(const form::Component& c) const;
    void syncFontColor(Node& n);
    void syncPicture(Node& n);
    void syncZOrder(form::Component& parent);
    void syncFocus(Node& n);
    void updateScrollRange(form::Component& page);
    void applyScroll(form::Component& page);
    int effectiveScroll(const form::Component& page) const;
    int contentHeight(const form::Component& page) const;
    void updateShapeRegion(Node& n);

    void anchorChildren(form::Component& c);
    void autoSize(form::Component& c);

    void rebuildMenus();
    HMENU buildMenu(form::Component& menu, bool bar);
    void updateTimer(form::Component& timer);

    void onButtonClicked(Node& n);
    void showHintAt(const form::Component& c, POINT at);
    void onScroll(Node& page, int code);
    void drawItem(Node& n, const DRAWITEMSTRUCT& di);
    HBRUSH backgroundBrush() const;  // the form's colour (its brush when it has one)
    HBRUSH brushOf(COLORREF colour) const;

    LRESULT push(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    void pushText(HWND h, const std::wstring& text);
    int s(int v) const { return MulDiv(v, dpi_, 96); }
    int unscale(int v) const { return MulDiv(v, 96, dpi_); }

    form::Form& form_;
    ViewOptions options_;
    form::Observer* previousObserver_ = nullptr;
    HWND hwnd_ = nullptr;
    HINSTANCE instance_ = nullptr;
    int dpi_ = 96;
    HFONT font_ = nullptr, linkFont_ = nullptr;
    HDC measureDc_ = nullptr;  // for auto-size
    HFONT measureFont_ = nullptr;     // selected into it now
    HGDIOBJ measureDcFont_ = nullptr;  // its own font, put back before it is deleted
    HWND lastFocus_ = nullptr;  // focus to give back when the window is activated again
    HMENU menuBar_ = nullptr;
    HACCEL accel_ = nullptr;
    std::unordered_map<const form::Component*, std::unique_ptr<Node>> nodes_;
    std::unordered_map<HWND, Node*> byHwnd_;
    std::unordered_map<const form::Component*, std::pair<int, int>> laidOutSize_;
    std::set<const form::Component*> wordWrap_;
    std::unordered_map<const form::Component*, form::Component*> popups_;
    std::set<const form::Component*> showHint_;
    std::unique_ptr<HintWindow> hint_;
    const form::Component* hintPending_ = nullptr;  // waits for the hint delay
    const form::Component* hintShownFor_ = nullptr;
    Node* disabledHover_ = nullptr;  // a disabled control under the pointer, heard through its parent
    uint64_t statePushes_ = 0;
    int settingText_ = 0;  // >0 while the view itself changes a control's text
    bool destroyed_ = false;
    bool applyingSize_ = false;
    bool creating_ = false;
    bool building_ = false;  // create() is giving the model its first size
    bool holdingTopLevel_ = false;  // the window's own children wait for its first show
    bool glass_ = false;
    bool painted_ = false;  // the window's first WM_PAINT has been handled
    std::vector<form::Component*> deferred_;  // in creation order
    std::set<form::Component*> unsized_;      // auto-size waits for their page to show
    mutable std::vector<std::pair<COLORREF, HBRUSH>> brushes_;  // solid brushes by colour, kept
};

}  // namespace ost::win32

#include "win32/view.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <windowsx.h>

#include <algorithm>

#include "base/utf.h"
#include "win32/barrier_win32.h"
#include "win32/view_grid.h"
#include "win32/view_hint.h"
#include "win32/view_picture.h"

namespace ost::win32 {

using form::Component;
using form::Kind;
using form::Prop;

namespace {

constexpr wchar_t kContainerClass[] = L"OstContainer";
constexpr int kControlIdBase = 100;   // control id = base + creation index
constexpr int kMenuIdBase = 0x1000;   // menu command id = base + creation index
constexpr UINT_PTR kTimerIdBase = 0x100;
constexpr UINT_PTR kHintTimer = 0x7FFF;  // below the timers of components (base + index)
constexpr UINT kHintPauseMs = 500;
constexpr int kShapePen = 2;          // frame width of a shape, design pixels
constexpr int kScrollLine = 16;       // one scroll-bar line of a page, design pixels
constexpr COLORREF kLinkColor = RGB(0, 102, 204);
constexpr COLORREF kShapeColor = RGB(255, 0, 0);

std::wstring wide(const std::string& s) {
    std::u16string u = utf8ToUtf16(s);
    return std::wstring(u.begin(), u.end());
}

std::string narrow(const std::wstring& s) {
    return utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(s.data()), s.size()));
}

std::wstring windowText(HWND h) {
    const int n = GetWindowTextLengthW(h);
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    const int got = GetWindowTextW(h, s.data(), n + 1);
    s.resize(static_cast<size_t>(std::max(0, got)));
    return s;
}

bool isGraphic(Kind k) {
    return k == Kind::Label || k == Kind::LinkLabel || k == Kind::Image || k == Kind::Shape;
}

std::wstring keyName(int shortcut) {
    std::wstring s;
    if (shortcut & 0x4000) s += L"Ctrl+";
    if (shortcut & 0x2000) s += L"Shift+";
    if (shortcut & 0x8000) s += L"Alt+";
    const int vk = shortcut & 0xFF;
    if (vk == VK_RETURN) return s + L"Enter";
    if (vk == VK_ESCAPE) return s + L"Esc";
    if (vk == VK_DELETE) return s + L"Del";
    if (vk == VK_INSERT) return s + L"Ins";
    if (vk == VK_SPACE) return s + L"Space";
    if (vk >= VK_F1 && vk <= VK_F24) return s + L"F" + std::to_wstring(vk - VK_F1 + 1);
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return s + static_cast<wchar_t>(vk);
    wchar_t buf[64] = {};
    const LONG scan = static_cast<LONG>(MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC)) << 16;
    if (GetKeyNameTextW(scan, buf, 64) > 0) return s + buf;
    return s + L"#" + std::to_wstring(vk);
}

}  // namespace

struct NativeView::Node {
    NativeView* view = nullptr;
    Component* c = nullptr;
    HWND hwnd = nullptr;
    WNDPROC oldProc = nullptr;  // system controls: the class's own procedure
    bool hovered = false;
    bool themeOff = false;
    int appliedScroll = 0;      // pages: the scroll offset the children are placed with
    std::vector<std::string> itemsShown;
    std::unique_ptr<Picture> picture;
    const void* pictureFrom = nullptr;
    std::unique_ptr<GridView> grid;  // grids: the list view's side of the model
};

// ---- construction ----

NativeView::NativeView(form::Form& form, const std::string& className)
    : NativeView(form, ViewOptions{.className = className}) {}

NativeView::NativeView(form::Form& form, ViewOptions options) : form_(form), options_(std::move(options)) {
    instance_ = GetModuleHandleW(nullptr);
    HDC screen = GetDC(nullptr);
    dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
    if (dpi_ <= 0) dpi_ = 96;
    const wchar_t* face = uiFontFace();
    ReleaseDC(nullptr, screen);
    measureDc_ = CreateCompatibleDC(nullptr);
    const int height = -MulDiv(8, dpi_, 72);
    font_ = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
    linkFont_ = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, TRUE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);

    laidOutSize_[&form_.root()] = {form_.root().bounds().width, form_.root().bounds().height};
    for (Component* c : form_.components()) laidOutSize_[c] = {c->bounds().width, c->bounds().height};

    previousObserver_ = form_.observer();
    form_.setObserver(this);
    if (options_.autoSize)
        for (Component* c : form_.components()) autoSize(*c);
}

NativeView::~NativeView() {
    if (form_.observer() == this) form_.setObserver(previousObserver_);
    onCloseQuery = nullptr;
    onClose = nullptr;
    onKeyDown = nullptr;
    onActivate = nullptr;
    onResize = nullptr;
    onFirstPaint = nullptr;
    if (hwnd_ != nullptr && !destroyed_) DestroyWindow(hwnd_);
    for (auto& [colour, brush] : brushes_) DeleteObject(brush);
    hint_.reset();
    if (accel_ != nullptr) DestroyAcceleratorTable(accel_);
    if (menuBar_ != nullptr) DestroyMenu(menuBar_);
    if (measureDc_ != nullptr) {
        if (measureDcFont_ != nullptr) SelectObject(measureDc_, measureDcFont_);  // no font is deleted while selected
        DeleteDC(measureDc_);
    }
    if (font_ != nullptr) DeleteObject(font_);
    if (linkFont_ != nullptr) DeleteObject(linkFont_);
}

void NativeView::registerClasses() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &NativeView::windowProc;
    wc.hInstance = instance_;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(1));
    if (wc.hIcon == nullptr) wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    const std::wstring cls = wide(options_.className.empty() ? form_.name() : options_.className);
    wc.lpszClassName = cls.c_str();
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    if (!GetClassInfoExW(instance_, cls.c_str(), &existing)) RegisterClassExW(&wc);

    if (!GetClassInfoExW(instance_, kContainerClass, &existing)) {
        wc.hbrBackground = nullptr;
        wc.hIcon = nullptr;
        wc.lpszClassName = kContainerClass;
        RegisterClassExW(&wc);
    }
}

void NativeView::create(HWND owner) {
    if (hwnd_ != nullptr) return;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    registerClasses();

    Component& root = form_.root();
    auto node = std::make_unique<Node>();
    node->view = this;
    node->c = &root;
    Node* n = node.get();
    nodes_[&root] = std::move(node);
    const std::wstring cls = wide(options_.className.empty() ? form_.name() : options_.className);

    if (options_.windowless) {
        CreateWindowExW(0, cls.c_str(), wide(root.caption()).c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                        instance_, n);
        for (Component* c : form_.components())
            if (c->kind() == Kind::Timer) updateTimer(*c);
        return;
    }

    const DWORD frame = options_.dialogFrame ? WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME : WS_OVERLAPPEDWINDOW;
    const DWORD style = frame | WS_CLIPCHILDREN | (root.enabled() ? 0 : WS_DISABLED);
    creating_ = true;  // the interim sizes of creation are not the form's
    CreateWindowExW(WS_EX_CONTROLPARENT, cls.c_str(), wide(root.caption()).c_str(), style, CW_USEDEFAULT,
                    CW_USEDEFAULT, 100, 100, owner, nullptr, instance_, n);
    if (hwnd_ == nullptr) return;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    rebuildMenus();

    // Client area from the design, placed at the design position or centred.
    const form::Bounds& b = root.bounds();
    RECT r{0, 0, s(b.width > 0 ? b.width : 640), s(b.height > 0 ? b.height : 480)};
    AdjustWindowRectEx(&r, style, GetMenu(hwnd_) != nullptr, WS_EX_CONTROLPARENT);
    const int w = r.right - r.left, h = r.bottom - r.top;
    int x = s(b.left), y = s(b.top);
    if (options_.centre) {
        // On the screen's work area, or over the owner where the window asks for that.
        RECT work{};
        if (!options_.centreOverOwner || owner == nullptr || !GetWindowRect(owner, &work))
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        x = work.left + std::max(0, (static_cast<int>(work.right - work.left) - w) / 2);
        y = work.top + std::max(0, (static_cast<int>(work.bottom - work.top) - h) / 2);
    }
    SetWindowPos(hwnd_, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar that wraps makes the client area smaller than asked: once more.
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int dh = s(b.height > 0 ? b.height : 480) - client.bottom;
    const int dw = s(b.width > 0 ? b.width : 640) - client.right;
    if (dw != 0 || dh != 0) SetWindowPos(hwnd_, nullptr, 0, 0, w + dw, h + dh, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    creating_ = false;
    GetClientRect(hwnd_, &client);
    {
        // The model takes the window's size before any control has a window, so each
        // control is made once, where it belongs.
        form::Bounds now = root.bounds();
        now.width = unscale(client.right);
        now.height = unscale(client.bottom);
        applyingSize_ = true;
        building_ = true;
        root.setBounds(now);
        building_ = false;
        applyingSize_ = false;
    }

    holdingTopLevel_ = root.visible();
    materializeChildren(root);
    for (Component* c : form_.components())
        if (c->kind() == Kind::Timer) updateTimer(*c);
    if (root.visible()) {
        ShowWindow(hwnd_, SW_SHOW);
        showTopLevelChildren();
        UpdateWindow(hwnd_);
    }
}

// Showing a window erases each visible child at once, each on a device context of its
// own; the window's own children (and so everything in them) wait until it is shown,
// and then each erases as it paints, on its paint context.
void NativeView::showTopLevelChildren() {
    holdingTopLevel_ = false;
    for (Component* c : form_.root().children()) {
        Node* n = nodeOf(c);
        if (n == nullptr || !c->visible() || (GetWindowLongPtrW(n->hwnd, GWL_STYLE) & WS_VISIBLE) != 0) continue;
        ++statePushes_;
        SetWindowPos(n->hwnd, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER |
                         SWP_DEFERERASE);
    }
}

// A list view is not held: it sizes its scroll bars on WM_SHOWWINDOW, which
// SetWindowPos does not send.
bool NativeView::heldForFirstShow(const Component& c) const {
    return holdingTopLevel_ && c.parent() == &form_.root() && c.kind() != Kind::Grid;
}

// ---- lookup ----

NativeView::Node* NativeView::nodeOf(const Component* c) const {
    auto it = nodes_.find(c);
    return it == nodes_.end() || it->second->hwnd == nullptr ? nullptr : it->second.get();
}

HWND NativeView::handleOf(const Component& c) const {
    Node* n = nodeOf(&c);
    return n == nullptr ? nullptr : n->hwnd;
}

Component* NativeView::componentOf(HWND h) const {
    auto it = byHwnd_.find(h);
    return it == byHwnd_.end() ? nullptr : it->second->c;
}

RECT NativeView::screenRect(const Component& c) const {
    RECT r{};
    if (HWND h = handleOf(c)) GetWindowRect(h, &r);
    return r;
}

bool NativeView::isVisual(const Component& c) const {
    switch (c.kind()) {
        case Kind::Form:
        case Kind::MainMenu:
        case Kind::PopupMenu:
        case Kind::MenuItem:
        case Kind::Timer: return false;
        default: return true;
    }
}

// A component gets its window when its parent has one and no page on the way
// is hidden. Pages are the lazy boundary: a hidden page creates nothing.
bool NativeView::eligible(const Component& c) const {
    if (hwnd_ == nullptr || destroyed_ || options_.windowless || !isVisual(c)) return false;
    if (c.parent() == nullptr || nodeOf(c.parent()) == nullptr) return false;
    if (c.kind() == Kind::ScrollBox)
        for (const Component* p = &c; p != nullptr && p != &form_.root(); p = p->parent())
            if (!p->visible()) return false;
    return true;
}

void NativeView::materialize(Component& c) {
    if (nodeOf(&c) != nullptr) return;
    createControl(c);
    Node* n = nodeOf(&c);
    if (n == nullptr) return;
    materializeChildren(c);
    if (c.kind() == Kind::ScrollBox) updateScrollRange(c);
    syncVisible(*n);
}

// A new window goes to the bottom of its siblings, so children made in stacking
// order need no reordering; only a parent that already had windows is restacked.
void NativeView::materializeChildren(Component& parent) {
    std::vector<Component*> make;
    bool had = false;
    for (Component* child : parent.children()) {
        if (nodeOf(child) != nullptr) had = true;
        else if (eligible(*child) && !defer(*child)) make.push_back(child);
    }
    for (Component* child : stackingOrder(std::move(make))) materialize(*child);
    if (had) syncZOrder(parent);
}

void NativeView::materializePending(Component& c) {
    for (Component* child : c.children()) {
        if (nodeOf(child) != nullptr) {
            materializePending(*child);
        } else if (eligible(*child) && !defer(*child)) {
            materialize(*child);
            syncZOrder(c);
            if (c.kind() == Kind::ScrollBox) updateScrollRange(c);
        }
    }
}

// ---- creating controls ----

void NativeView::createControl(Component& c) {
    Node* parent = nodeOf(c.parent());
    if (parent == nullptr) return;
    const wchar_t* cls = L"STATIC";
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    DWORD ex = 0;
    bool own = false;  // our own window class (no subclassing needed)
    std::wstring text = wide(c.caption());
    switch (c.kind()) {
        case Kind::ScrollBox:
            cls = kContainerClass;
            own = true;
            style |= WS_VSCROLL | WS_CLIPCHILDREN;
            ex |= WS_EX_CONTROLPARENT;
            break;
        case Kind::Panel:
            cls = kContainerClass;
            own = true;
            style |= WS_CLIPCHILDREN;
            ex |= WS_EX_CONTROLPARENT;
            break;
        case Kind::GroupBox:
            cls = L"BUTTON";
            style |= BS_GROUPBOX | WS_CLIPCHILDREN;
            ex |= WS_EX_CONTROLPARENT;
            break;
        case Kind::CheckBox:
            cls = L"BUTTON";
            style |= BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP;
            break;
        case Kind::RadioButton: {
            cls = L"BUTTON";
            style |= BS_RADIOBUTTON | WS_TABSTOP;
            // A run of radio buttons is one group for the arrow keys.
            const auto& sib = c.parent()->children();
            auto it = std::find(sib.begin(), sib.end(), &c);
            if (it == sib.begin() || (*std::prev(it))->kind() != Kind::RadioButton) style |= WS_GROUP;
            break;
        }
        case Kind::Button:
            cls = L"BUTTON";
            style |= BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP;
            break;
        case Kind::ComboBox:
            cls = L"COMBOBOX";
            style |= CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP;
            text.clear();
            break;
        case Kind::Edit:
            cls = L"EDIT";
            style |= ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP;
            if (c.readOnly()) style |= ES_READONLY;
            if (c.alignRight()) style |= ES_RIGHT;
            ex |= WS_EX_CLIENTEDGE;
            text = wide(c.text());
            break;
        case Kind::UpDown:
            cls = UPDOWN_CLASSW;
            style |= UDS_ARROWKEYS | UDS_HOTTRACK;
            if (!c.thousands()) style |= UDS_NOTHOUSANDS;
            text.clear();
            break;
        case Kind::Label:
            // "&" in a language text is a character, not a mnemonic.
            style |= SS_NOTIFY | SS_NOPREFIX | (wordWrap_.count(&c) ? SS_LEFT : SS_LEFTNOWORDWRAP);
            break;
        case Kind::LinkLabel: style |= SS_NOTIFY | SS_NOPREFIX | SS_LEFTNOWORDWRAP; break;
        case Kind::Image:
        case Kind::Shape:
            style |= SS_NOTIFY | SS_OWNERDRAW;
            text.clear();
            break;
        case Kind::ProgressBar:
            cls = PROGRESS_CLASSW;
            text.clear();
            break;
        case Kind::Grid:
            cls = WC_LISTVIEWW;
            style |= LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP | WS_GROUP;
            ex |= WS_EX_CLIENTEDGE;
            text.clear();
            break;
        default: return;
    }
    if (!c.enabled()) style |= WS_DISABLED;
    // Shown from the start while the window itself is still hidden, or when nothing goes
    // inside it; a container over a showing window waits for its children (materialize).
    const bool windowShown = (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
    if (c.visible() && !heldForFirstShow(c) && (!windowShown || c.children().empty())) style |= WS_VISIBLE;

    auto node = std::make_unique<Node>();
    node->view = this;
    node->c = &c;
    Node* n = node.get();
    nodes_[&c] = std::move(node);

    const RECT r = nativeRect(c);
    HWND h = CreateWindowExW(ex, cls, text.c_str(), style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             parent->hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kControlIdBase + c.index())),
                             instance_, own ? n : nullptr);
    if (h == nullptr) {
        nodes_.erase(&c);
        return;
    }
    if (!own) {
        n->hwnd = h;
        byHwnd_[h] = n;
        controlNodes()[h] = n;
        n->oldProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NativeView::controlProc)));
    }
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(c.kind() == Kind::LinkLabel ? linkFont_ : font_), FALSE);
    applyAll(*n);
}

// State a freshly created control takes from the model (caption, bounds and
// enabled went into CreateWindowEx; visibility follows once its children exist).
void NativeView::applyAll(Node& n) {
    Component& c = *n.c;
    switch (c.kind()) {
        case Kind::CheckBox:
        case Kind::RadioButton:
            syncCheck(n);
            // A new box paints in its colour anyway; only a coloured one needs its theme off.
            if (c.fontColor() != form::kBlack) syncFontColor(n);
            break;
        case Kind::ComboBox:
            syncItems(n);
            break;
        case Kind::Edit:
            if (c.maxLength() > 0) SendMessageW(n.hwnd, EM_LIMITTEXT, static_cast<WPARAM>(c.maxLength()), 0);
            syncText(n);
            // Up-downs made before their edit take it as their buddy now.
            for (Component* sib : c.parent()->children())
                if (sib->kind() == Kind::UpDown && sib->associate() == &c)
                    if (Node* ud = nodeOf(sib)) SendMessageW(ud->hwnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(n.hwnd), 0);
            break;
        case Kind::UpDown:
            syncUpDown(n);
            if (c.associate() != nullptr)
                if (Node* ed = nodeOf(c.associate()))
                    SendMessageW(n.hwnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(ed->hwnd), 0);
            break;
        case Kind::Image: syncPicture(n); break;
        case Kind::Shape: updateShapeRegion(n); break;
        case Kind::ProgressBar: syncProgress(n); break;
        case Kind::Grid:
            n.grid = std::make_unique<GridView>(c, n.hwnd, dpi_, statePushes_);
            n.grid->syncAll();
            break;
        default: break;
    }
}

// ---- pushing model state to the controls ----

LRESULT NativeView::push(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    ++statePushes_;
    return SendMessageW(h, msg, wp, lp);
}

void NativeView::pushText(HWND h, const std::wstring& text) {
    push(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

RECT NativeView::nativeRect(const Component& c) const {
    const form::Bounds& b = c.bounds();
    int x = s(b.left), y = s(b.top);
    int w = s(b.width), h = s(b.height);
    if (c.parent() != nullptr && c.parent()->kind() == Kind::ScrollBox) {
        auto it = nodes_.find(c.parent());
        if (it != nodes_.end()) y -= s(it->second->appliedScroll);
    }
    if (c.kind() == Kind::ComboBox) {
        // The window of a drop-down list includes its list.
        const int items = std::clamp(static_cast<int>(c.items().size()), 1, 12);
        h += s(16) * items + s(4);
    }
    return RECT{x, y, x + w, y + h};
}

void NativeView::placeWindow(Node& n) {
    const RECT want = nativeRect(*n.c);
    RECT now{};
    GetWindowRect(n.hwnd, &now);
    MapWindowPoints(HWND_DESKTOP, GetParent(n.hwnd), reinterpret_cast<POINT*>(&now), 2);
    if (EqualRect(&now, &want)) return;
    ++statePushes_;
    SetWindowPos(n.hwnd, nullptr, want.left, want.top, want.right - want.left, want.bottom - want.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (n.c->kind() == Kind::Shape) updateShapeRegion(n);
}

void NativeView::syncCaption(Node& n) {
    const Component& c = *n.c;
    switch (c.kind()) {
        case Kind::ComboBox:
        case Kind::Edit:
        case Kind::UpDown:
        case Kind::Image:
        case Kind::Shape:
        case Kind::ScrollBox:
        case Kind::Panel:
        case Kind::ProgressBar:
        case Kind::Grid: return;
        default: break;
    }
    const std::wstring want = wide(c.caption());
    if (windowText(n.hwnd) != want) pushText(n.hwnd, want);
}

void NativeView::syncCheck(Node& n) {
    if (n.c->kind() != Kind::CheckBox && n.c->kind() != Kind::RadioButton) return;
    const WPARAM want = n.c->checked() ? BST_CHECKED : BST_UNCHECKED;
    if (static_cast<WPARAM>(SendMessageW(n.hwnd, BM_GETCHECK, 0, 0)) != want) push(n.hwnd, BM_SETCHECK, want, 0);
}

void NativeView::syncItems(Node& n) {
    if (n.c->kind() != Kind::ComboBox) return;
    if (n.itemsShown != n.c->items()) {
        push(n.hwnd, CB_RESETCONTENT, 0, 0);
        for (const std::string& item : n.c->items()) {
            const std::wstring w = wide(item);
            push(n.hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
        }
        n.itemsShown = n.c->items();
        placeWindow(n);  // the list's height follows the number of items
    }
    syncItemIndex(n);
}

void NativeView::syncItemIndex(Node& n) {
    if (n.c->kind() != Kind::ComboBox) return;
    const int want = n.c->itemIndex();
    if (static_cast<int>(SendMessageW(n.hwnd, CB_GETCURSEL, 0, 0)) != want)
        push(n.hwnd, CB_SETCURSEL, static_cast<WPARAM>(want), 0);
}

void NativeView::syncText(Node& n) {
    if (n.c->kind() != Kind::Edit) return;
    const auto wantPass = static_cast<WPARAM>(static_cast<unsigned char>(n.c->passwordChar()));
    if (static_cast<WPARAM>(SendMessageW(n.hwnd, EM_GETPASSWORDCHAR, 0, 0)) != wantPass) {
        push(n.hwnd, EM_SETPASSWORDCHAR, wantPass, 0);
        InvalidateRect(n.hwnd, nullptr, TRUE);
    }
    const std::wstring want = wide(n.c->text());
    if (windowText(n.hwnd) == want) return;
    ++settingText_;
    pushText(n.hwnd, want);
    --settingText_;
}

void NativeView::syncUpDown(Node& n) {
    if (n.c->kind() != Kind::UpDown) return;
    int lo = 0, hi = 0;
    SendMessageW(n.hwnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    if (lo != n.c->min() || hi != n.c->max()) push(n.hwnd, UDM_SETRANGE32, n.c->min(), n.c->max());
    const int pos = n.c->position();
    if (static_cast<int>(SendMessageW(n.hwnd, UDM_GETPOS32, 0, 0)) != pos) push(n.hwnd, UDM_SETPOS32, 0, pos);
}

void NativeView::syncProgress(Node& n) {
    if (n.c->kind() != Kind::ProgressBar) return;
    const int lo = static_cast<int>(SendMessageW(n.hwnd, PBM_GETRANGE, TRUE, 0));
    const int hi = static_cast<int>(SendMessageW(n.hwnd, PBM_GETRANGE, FALSE, 0));
    if (lo != n.c->min() || hi != n.c->max()) push(n.hwnd, PBM_SETRANGE32, n.c->min(), n.c->max());
    const int pos = n.c->position();
    if (static_cast<int>(SendMessageW(n.hwnd, PBM_GETPOS, 0, 0)) != pos) push(n.hwnd, PBM_SETPOS, pos, 0);
}

void NativeView::syncEnabled(Node& n) {
    if ((IsWindowEnabled(n.hwnd) != FALSE) == n.c->enabled()) return;
    ++statePushes_;
    EnableWindow(n.hwnd, n.c->enabled() ? TRUE : FALSE);
}

void NativeView::syncVisible(Node& n) {
    const bool shown = (GetWindowLongPtrW(n.hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown == n.c->visible()) return;
    if (n.c->visible() && heldForFirstShow(*n.c)) return;  // showTopLevelChildren shows it
    ++statePushes_;
    if (n.c->kind() == Kind::Form) ShowWindow(n.hwnd, n.c->visible() ? SW_SHOW : SW_HIDE);
    else ShowWindow(n.hwnd, n.c->visible() ? SW_SHOWNA : SW_HIDE);
}

void NativeView::syncFontColor(Node& n) {
    const Kind k = n.c->kind();
    if (k == Kind::CheckBox || k == Kind::RadioButton) {
        // Themed buttons ignore the text colour: a coloured caption turns the theme off.
        const bool off = n.c->fontColor() != form::kBlack;
        if (off != n.themeOff) {
            ++statePushes_;
            SetWindowTheme(n.hwnd, off ? L"" : nullptr, off ? L"" : nullptr);
            n.themeOff = off;
        }
    }
    InvalidateRect(n.hwnd, nullptr, TRUE);
}

void NativeView::syncPicture(Node& n) {
    if (n.c->kind() != Kind::Image) return;
    const auto& pic = n.c->picture();
    if (n.pictureFrom == pic.get()) return;
    n.pictureFrom = pic.get();
    n.picture = pic ? Picture::decode(*pic) : nullptr;
    ++statePushes_;
    InvalidateRect(n.hwnd, nullptr, TRUE);
}

void NativeView::syncFocus(Node& n) {
    if (GetFocus() == n.hwnd || !IsWindowVisible(n.hwnd)) return;
    ++statePushes_;
    SetFocus(n.hwnd);
}

// Windowed controls on top in tab order, then the graphic ones (labels,
// pictures, shapes), the later created above the earlier, as a form paints them.
std::vector<Component*> NativeView::stackingOrder(std::vector<Component*> siblings) {
    std::vector<Component*> windowed, graphic;
    for (Component* c : siblings) (isGraphic(c->kind()) ? graphic : windowed).push_back(c);
    std::stable_sort(windowed.begin(), windowed.end(),
                     [](const Component* a, const Component* b) { return a->tabOrder() < b->tabOrder(); });
    std::reverse(graphic.begin(), graphic.end());
    windowed.insert(windowed.end(), graphic.begin(), graphic.end());
    return windowed;
}

void NativeView::syncZOrder(Component& parent) {
    std::vector<Component*> made;
    for (Component* c : parent.children())
        if (nodeOf(c) != nullptr) made.push_back(c);
    HWND after = HWND_TOP;
    for (Component* c : stackingOrder(std::move(made))) {
        HWND h = nodeOf(c)->hwnd;
        const bool inPlace = after == HWND_TOP ? GetWindow(GetParent(h), GW_CHILD) == h
                                               : GetWindow(after, GW_HWNDNEXT) == h;
        if (!inPlace) {
            ++statePushes_;
            SetWindowPos(h, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        after = h;
    }
}

void NativeView::updateShapeRegion(Node& n) {
    if (n.c->hasBrush()) {
        SetWindowRgn(n.hwnd, nullptr, TRUE);  // a filled swatch covers its whole rectangle
        return;
    }
    RECT r{};
    GetWindowRect(n.hwnd, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int pen = std::max(1, s(kShapePen));
    HRGN outer = CreateRectRgn(0, 0, w, h);
    if (w > 2 * pen && h > 2 * pen) {
        HRGN inner = CreateRectRgn(pen, pen, w - pen, h - pen);
        CombineRgn(outer, outer, inner, RGN_DIFF);
        DeleteObject(inner);
    }
    SetWindowRgn(n.hwnd, outer, TRUE);  // the window owns the region now
}

// ---- pages ----

int NativeView::contentHeight(const Component& page) const {
    int bottom = 0;
    for (const Component* c : page.children())
        if (c->visible() && isVisual(*c)) bottom = std::max(bottom, c->bounds().top + c->bounds().height);
    return bottom;
}

int NativeView::effectiveScroll(const Component& page) const {
    const int most = std::max(0, contentHeight(page) - page.bounds().height);
    return std::clamp(page.scrollPos(), 0, most);
}

void NativeView::updateScrollRange(Component& page) {
    Node* n = nodeOf(&page);
    if (n == nullptr) return;
    const int content = contentHeight(page);
    SCROLLINFO now{};
    now.cbSize = sizeof(now);
    now.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(n->hwnd, SB_VERT, &now);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = std::max(0, s(content) - 1);
    si.nPage = static_cast<UINT>(std::max(0, s(page.bounds().height)));
    if (now.nMin != si.nMin || now.nMax != si.nMax || now.nPage != si.nPage) {
        ++statePushes_;
        SetScrollInfo(n->hwnd, SB_VERT, &si, TRUE);
    }
    applyScroll(page);
}

void NativeView::applyScroll(Component& page) {
    Node* n = nodeOf(&page);
    if (n == nullptr) return;
    const int eff = effectiveScroll(page);
    if (GetScrollPos(n->hwnd, SB_VERT) != s(eff)) {
        ++statePushes_;
        SetScrollPos(n->hwnd, SB_VERT, s(eff), TRUE);
    }
    if (n->appliedScroll == eff) return;
    n->appliedScroll = eff;
    for (Component* c : page.children())
        if (Node* cn = nodeOf(c)) placeWindow(*cn);
}

void NativeView::onScroll(Node& page, int code) {
    Component& c = *page.c;
    const int most = std::max(0, contentHeight(c) - c.bounds().height);
    int pos = effectiveScroll(c);
    const int pageStep = std::max(kScrollLine, c.bounds().height * 9 / 10);
    switch (code) {
        case SB_LINEUP: pos -= kScrollLine; break;
        case SB_LINEDOWN: pos += kScrollLine; break;
        case SB_PAGEUP: pos -= pageStep; break;
        case SB_PAGEDOWN: pos += pageStep; break;
        case SB_TOP: pos = 0; break;
        case SB_BOTTOM: pos = most; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO si{};
            si.cbSize = sizeof(si);
            si.fMask = SIF_TRACKPOS;
            GetScrollInfo(page.hwnd, SB_VERT, &si);
            pos = unscale(si.nTrackPos);
            break;
        }
        default: return;
    }
    c.setScrollPos(std::clamp(pos, 0, most));
}

// ---- model layout rules the view applies ----

void NativeView::anchorChildren(Component& c) {
    auto& rec = laidOutSize_[&c];
    const int dw = c.bounds().width - rec.first, dh = c.bounds().height - rec.second;
    rec = {c.bounds().width, c.bounds().height};
    if (dw == 0 && dh == 0) return;
    for (Component* child : c.children()) {
        if (laidOutSize_.count(child) == 0) laidOutSize_[child] = {child->bounds().width, child->bounds().height};
        const unsigned a = child->anchors();
        form::Bounds b = child->bounds();
        if (a & form::AnchorRight) {
            if (a & form::AnchorLeft) b.width = std::max(0, b.width + dw);
            else b.left += dw;
        }
        if (a & form::AnchorBottom) {
            if (a & form::AnchorTop) b.height = std::max(0, b.height + dh);
            else b.top += dh;
        }
        child->setBounds(b);
    }
}

void NativeView::autoSize(Component& c) {
    const Kind k = c.kind();
    if (k != Kind::CheckBox && k != Kind::RadioButton && k != Kind::Label && k != Kind::LinkLabel) return;
    if (options_.deferBelowFold && insideHiddenPage(c)) {
        unsized_.insert(&c);
        return;
    }
    std::wstring text = wide(c.caption());
    if (text.empty()) text = L" ";
    // The font stays selected between measurements rather than being looked up
    // again for each caption.
    HFONT want = k == Kind::LinkLabel ? linkFont_ : font_;
    if (measureFont_ != want) {
        HGDIOBJ old = SelectObject(measureDc_, want);
        if (measureFont_ == nullptr) measureDcFont_ = old;
        measureFont_ = want;
    }
    const bool wrap = k == Kind::Label && wordWrap_.count(&c) != 0;
    RECT r{0, 0, wrap ? s(c.bounds().width) : 0, 0};
    UINT flags = DT_CALCRECT | DT_EXPANDTABS;
    if (k == Kind::CheckBox || k == Kind::RadioButton) flags |= DT_SINGLELINE;
    if (wrap) flags |= DT_WORDBREAK;
    DrawTextW(measureDc_, text.c_str(), static_cast<int>(text.size()), &r, flags);
    auto up = [this](int px) { return (px * 96 + dpi_ - 1) / dpi_; };
    form::Bounds b = c.bounds();
    if (k == Kind::CheckBox || k == Kind::RadioButton) {
        // Glyph, gap, caption and a little room for the focus rectangle.
        b.width = up(r.right - r.left + s(13) + s(6));
    } else {
        if (!wrap) b.width = up(r.right - r.left);
        b.height = up(r.bottom - r.top);
    }
    c.setBounds(b);
}

void NativeView::setWordWrap(const Component& label, bool wrap) {
    if (wrap ? !wordWrap_.insert(&label).second : wordWrap_.erase(&label) == 0) return;
    if (Node* n = nodeOf(&label)) {
        LONG_PTR style = GetWindowLongPtrW(n->hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK);
        SetWindowLongPtrW(n->hwnd, GWL_STYLE, style | (wrap ? SS_LEFT : SS_LEFTNOWORDWRAP));
        InvalidateRect(n->hwnd, nullptr, TRUE);
    }
    if (options_.autoSize) autoSize(const_cast<Component&>(label));
}

void NativeView::setPopupMenu(const Component& control, Component* popup) {
    if (popup == nullptr) popups_.erase(&control);
    else popups_[&control] = popup;
}

// ---- hints ----

void NativeView::setShowHint(const Component& c, bool show) {
    if (show) showHint_.insert(&c);
    else showHint_.erase(&c);
}

void NativeView::showHintAt(const Component& c, POINT at) {
    if (c.hint().empty()) {
        hideHint();
        return;
    }
    if (hint_ == nullptr) hint_ = std::make_unique<HintWindow>(dpi_);
    hint_->show(c.hint(), at);
    hintShownFor_ = &c;
}

void NativeView::showHint(const Component& c) {
    const RECT r = screenRect(c);
    if (IsRectEmpty(&r)) return;
    showHintAt(c, POINT{r.left, r.bottom + s(2)});
}

void NativeView::hideHint() {
    hintShownFor_ = nullptr;
    if (hint_ != nullptr) hint_->hide();
}

bool NativeView::hintShowing() const { return hint_ != nullptr && hint_->visible(); }

std::string NativeView::hintText() const { return hintShowing() ? hint_->text() : std::string(); }

// ---- menus and timers ----

HMENU NativeView::buildMenu(Component& menu, bool bar) {
    HMENU m = bar ? CreateMenu() : CreatePopupMenu();
    UINT pos = 0;
    for (Component* item : menu.children()) {
        if (item->kind() != Kind::MenuItem || !item->visible()) continue;
        MENUITEMINFOW mi{};
        mi.cbSize = sizeof(mi);
        if (item->caption() == "-") {
            mi.fMask = MIIM_FTYPE;
            mi.fType = MFT_SEPARATOR;
            InsertMenuItemW(m, pos++, TRUE, &mi);
            continue;
        }
        std::wstring text = wide(item->caption());
        if (item->shortcut() != 0) text += L"\t" + keyName(item->shortcut());
        mi.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_FTYPE;
        mi.fType = MFT_STRING;
        mi.fState = (item->enabled() ? 0 : MFS_DISABLED) | (item->checked() ? MFS_CHECKED : 0);
        mi.wID = static_cast<UINT>(kMenuIdBase + item->index());
        mi.dwTypeData = text.data();
        const bool sub = std::any_of(item->children().begin(), item->children().end(),
                                     [](const Component* c) { return c->kind() == Kind::MenuItem; });
        if (sub) {
            mi.fMask |= MIIM_SUBMENU;
            mi.hSubMenu = buildMenu(*item, false);
        }
        InsertMenuItemW(m, pos++, TRUE, &mi);
    }
    return m;
}

void NativeView::rebuildMenus() {
    if (hwnd_ == nullptr || destroyed_ || options_.windowless) return;
    Component* main = nullptr;
    for (Component* c : form_.root().children())
        if (c->kind() == Kind::MainMenu) {
            main = c;
            break;
        }
    HMENU old = menuBar_;
    menuBar_ = main != nullptr ? buildMenu(*main, true) : nullptr;
    ++statePushes_;
    SetMenu(hwnd_, main != nullptr && main->visible() ? menuBar_ : nullptr);
    if (old != nullptr) DestroyMenu(old);

    if (accel_ != nullptr) DestroyAcceleratorTable(accel_);
    accel_ = nullptr;
    std::vector<ACCEL> keys;
    if (main != nullptr) {
        std::vector<Component*> stack(main->children().rbegin(), main->children().rend());
        while (!stack.empty()) {
            Component* item = stack.back();
            stack.pop_back();
            if (item->kind() != Kind::MenuItem) continue;
            if (const int sc = item->shortcut(); sc != 0) {
                BYTE flags = FVIRTKEY;
                if (sc & 0x2000) flags |= FSHIFT;
                if (sc & 0x4000) flags |= FCONTROL;
                if (sc & 0x8000) flags |= FALT;
                keys.push_back(ACCEL{flags, static_cast<WORD>(sc & 0xFF), static_cast<WORD>(kMenuIdBase + item->index())});
            }
            stack.insert(stack.end(), item->children().rbegin(), item->children().rend());
        }
    }
    if (!keys.empty()) accel_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

void NativeView::updateTimer(Component& timer) {
    if (hwnd_ == nullptr || destroyed_) return;
    const UINT_PTR id = kTimerIdBase + static_cast<UINT_PTR>(timer.index());
    if (timer.enabled() && timer.interval() > 0) SetTimer(hwnd_, id, static_cast<UINT>(timer.interval()), nullptr);
    else KillTimer(hwnd_, id);
}

// ---- the observer ----

void NativeView::propertyChanged(Component& c, Prop p) {
    if (previousObserver_ != nullptr) previousObserver_->propertyChanged(c, p);
    if (destroyed_) return;
    if (p == Prop::Visible && c.kind() == Kind::ScrollBox && c.visible() && !unsized_.empty()) pageShown();
    if (p == Prop::Bounds) anchorChildren(c);
    if (p == Prop::Caption && options_.autoSize) autoSize(c);

    switch (c.kind()) {
        case Kind::MainMenu:
        case Kind::PopupMenu:
        case Kind::MenuItem:
            if (p == Prop::Caption || p == Prop::Enabled || p == Prop::Visible || p == Prop::Checked) rebuildMenus();
            return;
        case Kind::Timer:
            if (p == Prop::Enabled || p == Prop::Interval) updateTimer(c);
            return;
        default: break;
    }
    if (hwnd_ == nullptr) return;

    Node* n = nodeOf(&c);
    if (n == nullptr) {
        if (building_) return;  // create() makes the windows once the sizes are in
        // A page that starts showing, or a component added after the window was made.
        if (eligible(c) && !defer(c)) {
            materialize(c);
            syncZOrder(*c.parent());
            if (c.parent()->kind() == Kind::ScrollBox) updateScrollRange(*c.parent());
        }
        return;
    }

    if (c.kind() == Kind::Form) {
        switch (p) {
            case Prop::Brush: RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN); break;
            case Prop::Caption: syncCaption(*n); break;
            case Prop::Enabled: syncEnabled(*n); break;
            case Prop::Visible:
                syncVisible(*n);
                if (c.visible()) materializePending(c);
                break;
            case Prop::Bounds:
                if (!applyingSize_) {
                    RECT client{};
                    GetClientRect(hwnd_, &client);
                    const int w = s(c.bounds().width), h = s(c.bounds().height);
                    if (client.right != w || client.bottom != h) {
                        RECT win{}, r{0, 0, w, h};
                        GetWindowRect(hwnd_, &win);
                        AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)),
                                           GetMenu(hwnd_) != nullptr,
                                           static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
                        ++statePushes_;
                        applyingSize_ = true;
                        SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                        applyingSize_ = false;
                    }
                }
                break;
            default: break;
        }
        return;
    }

    Component* parent = c.parent();
    const bool onPage = parent != nullptr && parent->kind() == Kind::ScrollBox;
    switch (p) {
        case Prop::Caption: syncCaption(*n); break;
        case Prop::Enabled: syncEnabled(*n); break;
        case Prop::Visible:
            syncVisible(*n);
            if (c.visible()) materializePending(c);
            if (onPage) updateScrollRange(*parent);
            break;
        case Prop::Checked: syncCheck(*n); break;
        case Prop::Items: syncItems(*n); break;
        case Prop::ItemIndex: syncItemIndex(*n); break;
        case Prop::Position:
        case Prop::Range:
            syncUpDown(*n);
            syncProgress(*n);
            break;
        case Prop::Text: syncText(*n); break;
        case Prop::FontColor: syncFontColor(*n); break;
        case Prop::Bounds:
            placeWindow(*n);
            if (c.kind() == Kind::ScrollBox && !deferred_.empty()) createDeferred(&c, 0);
            if (c.kind() == Kind::ScrollBox) updateScrollRange(c);
            if (onPage) updateScrollRange(*parent);
            break;
        case Prop::TabOrder:
            if (parent != nullptr) syncZOrder(*parent);
            break;
        case Prop::ScrollPos:
            if (!deferred_.empty()) createDeferred(&c, 0);
            applyScroll(c);
            break;
        case Prop::Picture: syncPicture(*n); break;
        case Prop::Focus: syncFocus(*n); break;
        case Prop::Brush:
            if (c.kind() == Kind::Shape) updateShapeRegion(*n);
            if (c.kind() == Kind::Shape || c.kind() == Kind::Label) InvalidateRect(n->hwnd, nullptr, TRUE);
            break;
        case Prop::GridColumns:
        case Prop::GridRows:
        case Prop::GridHeader:
        case Prop::GridFit:
            if (n->grid) n->grid->propertyChanged(p);
            break;
        case Prop::Hint:
            if (hintShownFor_ == &c && hint_ != nullptr) {
                RECT r{};
                GetWindowRect(hint_->hwnd(), &r);
                if (c.hint().empty()) hideHint();
                else hint_->show(c.hint(), POINT{r.left, r.top});
            }
            break;
        default: break;  // Notes, ImageIndex, Interval: not shown yet
    }
}

// ---- user input ----

void NativeView::onButtonClicked(Node& n) {
    Component& c = *n.c;
    HWND h = n.hwnd;
    c.userClick();
    // The handler may have refused the change or closed the window.
    if (nodeOf(&c) != nullptr && n.hwnd == h) syncCheck(n);
}

HBRUSH NativeView::brushOf(COLORREF colour) const {
    for (const auto& [c, b] : brushes_)
        if (c == colour) return b;
    HBRUSH b = CreateSolidBrush(colour);
    brushes_.emplace_back(colour, b);
    return b;
}

HBRUSH NativeView::backgroundBrush() const {
    const Component& root = form_.root();
    return root.hasBrush() ? brushOf(root.brushColor()) : GetSysColorBrush(COLOR_BTNFACE);
}

void NativeView::setGlass(bool on) {
    glass_ = on;
    if (hwnd_ != nullptr) InvalidateRect(hwnd_, nullptr, TRUE);
}

void NativeView::drawItem(Node& n, const DRAWITEMSTRUCT& di) {
    HDC dc = di.hDC;
    const RECT& r = di.rcItem;
    if (n.c->kind() == Kind::Shape && n.c->hasBrush()) {
        // A filled shape (colour swatch, theme band): the fill inside a one-pixel
        // outline of its pen colour and style.
        FillRect(dc, &r, brushOf(n.c->brushColor()));
        const int style = n.c->penStyle() == 1 ? PS_DOT : n.c->penStyle() == 2 ? PS_DASH : PS_SOLID;
        HPEN pen = CreatePen(style, 1, n.c->penColor());
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        SetBkMode(dc, TRANSPARENT);
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        return;
    }
    if (n.c->kind() == Kind::Shape) {
        HBRUSH pen = CreateSolidBrush(kShapeColor);
        FillRect(dc, &r, pen);  // the window region leaves only the frame
        DeleteObject(pen);
        return;
    }
    FillRect(dc, &r, backgroundBrush());
    if (n.picture) n.picture->paint(dc, r, dpi_);
}

// The pointer is over a component: OnMouseEnter the first time (and the hint's
// pause starts), OnMouseMove every time.
void NativeView::pointerOver(Node& n, HWND tracked) {
    Component* c = n.c;
    if (!n.hovered) {
        n.hovered = true;
        TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, tracked, 0};
        TrackMouseEvent(&t);
        if (c->onMouseEnter) c->onMouseEnter(*c);
        if (showHint_.count(c) != 0 && hwnd_ != nullptr && !destroyed_) {
            hintPending_ = c;
            SetTimer(hwnd_, kHintTimer, kHintPauseMs, nullptr);
        }
    }
    if (c->onMouseMove) c->onMouseMove(*c);
}

void NativeView::pointerGone(Node& n) {
    if (!n.hovered) return;
    n.hovered = false;
    Component* c = n.c;
    if (hintPending_ == c) hintPending_ = nullptr;
    if (hintShownFor_ == c) hideHint();
    if (c->onMouseLeave) c->onMouseLeave(*c);
}

// A disabled control gets no mouse input: the pointer's messages go to the
// window under it. The disabled component under a point of a window, if any.
NativeView::Node* NativeView::disabledAt(HWND h, POINT pt) const {
    HWND at = h;
    for (;;) {
        HWND child = ChildWindowFromPointEx(at, pt, CWP_SKIPINVISIBLE);
        if (child == nullptr || child == at) break;
        MapWindowPoints(at, child, &pt, 1);
        at = child;
    }
    if (at == h || IsWindowEnabled(at)) return nullptr;
    auto it = byHwnd_.find(at);
    return it == byHwnd_.end() ? nullptr : it->second;
}

// Messages every component window gets: hover and focus.
LRESULT NativeView::commonMessage(Node& n, UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
    switch (msg) {
        case WM_MOUSEMOVE: {
            // Over a disabled control the window beneath hears the pointer: the
            // control still explains itself (why it is disabled, say).
            Node* under = disabledAt(n.hwnd, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
            if (under != disabledHover_) {
                if (disabledHover_ != nullptr) pointerGone(*disabledHover_);
                disabledHover_ = under;
            }
            pointerOver(n, n.hwnd);
            if (under != nullptr) pointerOver(*under, n.hwnd);
            break;
        }
        case WM_MOUSELEAVE: {
            if (disabledHover_ != nullptr) {
                pointerGone(*disabledHover_);
                disabledHover_ = nullptr;
            }
            pointerGone(n);
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            hintPending_ = nullptr;
            hideHint();
            break;
        case WM_SETCURSOR:
            if (n.c->kind() == Kind::LinkLabel && LOWORD(lp) == HTCLIENT) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                handled = true;
                return TRUE;
            }
            break;
        default: break;
    }
    return 0;
}

// Messages a container gets from its children, and its own painting.
LRESULT NativeView::containerMessage(Node& n, UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
    switch (msg) {
        case WM_COMMAND: {
            if (lp == 0) {
                // Menu item or accelerator.
                const int index = LOWORD(wp) - kMenuIdBase;
                const auto& all = form_.components();
                if (index >= 0 && index < static_cast<int>(all.size()) && all[index]->kind() == Kind::MenuItem) {
                    handled = true;
                    if (all[index]->enabled()) all[index]->userClick();
                }
                return 0;
            }
            auto it = byHwnd_.find(reinterpret_cast<HWND>(lp));
            if (it == byHwnd_.end()) return 0;
            Node& child = *it->second;
            const UINT code = HIWORD(wp);
            handled = true;
            switch (child.c->kind()) {
                case Kind::CheckBox:
                case Kind::RadioButton:
                case Kind::Button:
                    if (code == BN_CLICKED) onButtonClicked(child);
                    break;
                case Kind::ComboBox:
                    if (code == CBN_SELCHANGE) {
                        child.c->userSelect(static_cast<int>(SendMessageW(child.hwnd, CB_GETCURSEL, 0, 0)));
                        if (nodeOf(child.c) != nullptr) syncItemIndex(child);
                    }
                    break;
                case Kind::Edit:
                    if (code == EN_CHANGE && settingText_ == 0) {
                        child.c->userEditText(narrow(windowText(child.hwnd)));
                        if (nodeOf(child.c) != nullptr) syncText(child);
                    }
                    break;
                case Kind::Label:
                case Kind::LinkLabel:
                case Kind::Image:
                case Kind::Shape:
                    if (code == STN_CLICKED) child.c->userClick();
                    break;
                default: handled = false; break;
            }
            return 0;
        }
        case WM_NOTIFY: {
            const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
            auto it = byHwnd_.find(hdr->hwndFrom);
            if (it == byHwnd_.end()) return 0;
            Node& child = *it->second;
            if (child.c->kind() == Kind::UpDown && hdr->code == UDN_DELTAPOS) {
                // The model owns the position: it steps through OnChanging, and
                // the native control is told the result instead of moving itself.
                const auto* ud = reinterpret_cast<const NMUPDOWN*>(lp);
                child.c->userStep(ud->iDelta);
                if (nodeOf(child.c) != nullptr) syncUpDown(child);
                handled = true;
                return 1;
            }
            if (child.grid) {
                LRESULT result = 0;
                if (child.grid->parentNotify(*hdr, result)) {
                    handled = true;
                    return result;
                }
            }
            return 0;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            auto it = byHwnd_.find(reinterpret_cast<HWND>(lp));
            if (it == byHwnd_.end()) return 0;
            const Component& child = *it->second->c;
            if (child.kind() == Kind::Edit || child.kind() == Kind::ComboBox) return 0;
            HDC dc = reinterpret_cast<HDC>(wp);
            SetBkMode(dc, TRANSPARENT);
            if (child.fontColor() != form::kBlack) SetTextColor(dc, child.fontColor());
            else if (child.kind() == Kind::LinkLabel) SetTextColor(dc, kLinkColor);
            else SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            handled = true;
            // A label with a brush of its own (the tips on the theme's card) paints on it.
            if (child.kind() == Kind::Label && child.hasBrush()) {
                SetBkColor(dc, child.brushColor());
                return reinterpret_cast<LRESULT>(brushOf(child.brushColor()));
            }
            const Component& root = form_.root();
            SetBkColor(dc, root.hasBrush() ? root.brushColor() : GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(backgroundBrush());
        }
        case WM_DRAWITEM: {
            const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            if (di->CtlType != ODT_STATIC) return 0;
            auto it = byHwnd_.find(di->hwndItem);
            if (it == byHwnd_.end()) return 0;
            drawItem(*it->second, *di);
            handled = true;
            return TRUE;
        }
        case WM_ERASEBKGND: {
            RECT r{};
            GetClientRect(n.hwnd, &r);
            // On glass the form's own background is black, which the glass shows through.
            const bool sheet = n.c->kind() == Kind::Form && glass_;
            FillRect(reinterpret_cast<HDC>(wp), &r, sheet ? static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)) : backgroundBrush());
            handled = true;
            return 1;
        }
        default: return 0;
    }
}

// ---- window procedures ----

namespace {
bool hasNonClientArea(HWND h) {
    RECT window{}, client{};
    if (!GetWindowRect(h, &window) || !GetClientRect(h, &client)) return true;
    return window.right - window.left != client.right || window.bottom - window.top != client.bottom;
}
}  // namespace

// A map of our own rather than the window's user data or a window property: under
// Wine setting either is a round trip to the window server, a property lookup too.
std::unordered_map<HWND, NativeView::Node*>& NativeView::controlNodes() {
    thread_local std::unordered_map<HWND, Node*> nodes;  // windows get their messages on their own thread
    return nodes;
}

LRESULT CALLBACK NativeView::controlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    return guardedMessage("control window", msg, [&] { return controlMessage(h, msg, wp, lp); }, [&] {
        // The control's own procedure, as if this view had not handled the message.
        const auto& nodes = controlNodes();
        const auto found = nodes.find(h);
        return found == nodes.end() ? DefWindowProcW(h, msg, wp, lp)
                                    : CallWindowProcW(found->second->oldProc, h, msg, wp, lp);
    });
}

LRESULT NativeView::controlMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    auto& nodes = controlNodes();
    const auto found = nodes.find(h);
    if (found == nodes.end()) return DefWindowProcW(h, msg, wp, lp);
    Node* n = found->second;
    NativeView* v = n->view;
    const WNDPROC old = n->oldProc;
    if (msg == WM_NCDESTROY) {
        nodes.erase(found);
        SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        v->byHwnd_.erase(h);
        n->hwnd = nullptr;
        return CallWindowProcW(old, h, msg, wp, lp);
    }
    if (msg == WM_CHAR && n->c->kind() == Kind::Edit && n->c->onKeyPress) {
        // The edit's key filter sees the character first and may replace or swallow it.
        const char16_t key = n->c->userKeyPress(static_cast<char16_t>(wp));
        if (key == 0) return 0;
        wp = key;
    }
    // Without a frame or scroll bars a control has no non-client area, and the default
    // WM_NCPAINT would only fetch a window DC to draw nothing: a round trip or more for
    // every control each time the window is shown.
    if (msg == WM_NCPAINT && !hasNonClientArea(h)) return 0;
    bool handled = false;
    LRESULT r = v->commonMessage(*n, msg, wp, lp, handled);
    if (handled) return r;
    if (msg == WM_NOTIFY && n->grid && reinterpret_cast<const NMHDR*>(lp)->hwndFrom == n->grid->header() &&
        n->grid->headerNotify(*reinterpret_cast<const NMHDR*>(lp)))
        return 0;
    if (n->c->kind() == Kind::GroupBox) {
        r = v->containerMessage(*n, msg, wp, lp, handled);
        if (handled) return r;
    }
    r = CallWindowProcW(old, h, msg, wp, lp);
    if (msg == WM_SETFOCUS && n->hwnd == h) {
        v->lastFocus_ = h;
        if (v->form_.focused() != n->c) v->form_.setFocus(n->c);
    }
    return r;
}

LRESULT CALLBACK NativeView::windowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    return guardedMessage("window", msg, [&] { return windowMessage(h, msg, wp, lp); },
                          [&] { return DefWindowProcW(h, msg, wp, lp); });
}

LRESULT NativeView::windowMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Node* n = reinterpret_cast<Node*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        n = static_cast<Node*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(n));
        n->hwnd = h;
        n->view->byHwnd_[h] = n;
        if (n->c->kind() == Kind::Form) n->view->hwnd_ = h;
    }
    if (n == nullptr) return DefWindowProcW(h, msg, wp, lp);
    NativeView* v = n->view;
    if (msg == WM_NCDESTROY) {
        v->byHwnd_.erase(h);
        n->hwnd = nullptr;
        SetWindowLongPtrW(h, GWLP_USERDATA, 0);
        if (n->c->kind() == Kind::Form) {
            v->destroyed_ = true;
            v->menuBar_ = nullptr;  // destroyed with the window
        }
        return DefWindowProcW(h, msg, wp, lp);
    }
    bool handled = false;
    LRESULT r = v->commonMessage(*n, msg, wp, lp, handled);
    if (handled) return r;
    r = v->containerMessage(*n, msg, wp, lp, handled);
    if (handled) return r;
    if (n->c->kind() == Kind::Form) return v->formMessage(*n, msg, wp, lp);

    switch (msg) {
        case WM_VSCROLL:
            if (lp == 0 && n->c->kind() == Kind::ScrollBox) {
                v->onScroll(*n, LOWORD(wp));
                return 0;
            }
            break;
        case WM_MOUSEWHEEL:
            if (n->c->kind() == Kind::ScrollBox) {
                UINT lines = 3;
                SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
                const int delta = GET_WHEEL_DELTA_WPARAM(wp);
                Component& page = *n->c;
                const int most = std::max(0, v->contentHeight(page) - page.bounds().height);
                const int step = delta * static_cast<int>(lines) * kScrollLine / WHEEL_DELTA;
                page.setScrollPos(std::clamp(v->effectiveScroll(page) - step, 0, most));
                return 0;
            }
            break;
        case WM_SETFOCUS:
            v->lastFocus_ = h;
            if (v->form_.focused() != n->c) v->form_.setFocus(n->c);
            return 0;
        default: break;
    }
    return DefWindowProcW(h, msg, wp, lp);
}

LRESULT NativeView::formMessage(Node& n, UINT msg, WPARAM wp, LPARAM lp) {
    HWND h = n.hwnd;
    switch (msg) {
        case WM_CLOSE:
            if (onCloseQuery && !onCloseQuery()) return 0;
            DestroyWindow(h);
            return 0;
        case WM_DESTROY:
            if (onClose) onClose();
            if (options_.quitOnDestroy) PostQuitMessage(0);
            return 0;
        case WM_SIZE:
            if (wp != SIZE_MINIMIZED && !options_.windowless && !creating_) {
                Component& root = form_.root();
                form::Bounds b = root.bounds();
                b.width = unscale(LOWORD(lp));
                b.height = unscale(HIWORD(lp));
                const bool was = applyingSize_;
                applyingSize_ = true;
                root.setBounds(b);
                applyingSize_ = was;
                if (onResize) onResize();
            }
            return 0;
        case WM_PAINT:
            if (!painted_) {
                const LRESULT r = DefWindowProcW(h, msg, wp, lp);
                firstPaintDone();
                if (onFirstPaint) {
                    const auto first = std::move(onFirstPaint);
                    onFirstPaint = nullptr;
                    first();
                }
                return r;
            }
            break;
        case kCreateDeferredMessage:
            if (createDeferred(nullptr, kDeferredSliceMs)) PostMessageW(h, kCreateDeferredMessage, 0, 0);
            return 0;
        case WM_GETMINMAXINFO:
            if (options_.minWidth > 0 || options_.minHeight > 0) {
                auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
                mm->ptMinTrackSize.x = s(options_.minWidth);
                mm->ptMinTrackSize.y = s(options_.minHeight);
                return 0;
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(wp) != WA_INACTIVE) {
                if (onActivate) onActivate();
                if (lastFocus_ != nullptr && IsWindow(lastFocus_) && IsChild(h, lastFocus_)) {
                    SetFocus(lastFocus_);
                    return 0;
                }
            }
            break;
        case WM_TIMER: {
            if (wp == kHintTimer) {
                KillTimer(h, kHintTimer);
                const Component* c = hintPending_;
                hintPending_ = nullptr;
                Node* hn = nodeOf(c);
                if (hn != nullptr && hn->hovered) {
                    POINT pt{};
                    GetCursorPos(&pt);
                    showHintAt(*c, POINT{pt.x, pt.y + s(20)});
                }
                return 0;
            }
            const auto index = static_cast<int>(wp - kTimerIdBase);
            const auto& all = form_.components();
            if (index >= 0 && index < static_cast<int>(all.size()) && all[index]->kind() == Kind::Timer) {
                Component& t = *all[index];
                if (t.enabled() && t.onTimer) t.onTimer(t);
                return 0;
            }
            break;
        }
        case WM_CONTEXTMENU: {
            Component* target = componentOf(reinterpret_cast<HWND>(wp));
            Component* popup = nullptr;
            for (Component* c = target; c != nullptr && popup == nullptr; c = c->parent()) {
                auto it = popups_.find(c);
                if (it != popups_.end()) popup = it->second;
            }
            if (popup == nullptr) break;
            popup->fireClick();  // the menu's OnPopup
            POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            if (pt.x == -1 && pt.y == -1) {
                RECT r = screenRect(*target);
                pt = {r.left, r.bottom};
            }
            HMENU m = buildMenu(*popup, false);
            TrackPopupMenu(m, TPM_RIGHTBUTTON, pt.x, pt.y, 0, h, nullptr);
            DestroyMenu(m);
            return 0;
        }
        default: break;
    }
    return DefWindowProcW(h, msg, wp, lp);
}

// ---- message loop ----

bool NativeView::preTranslate(MSG& msg) {
    if (hwnd_ == nullptr || destroyed_ || msg.hwnd == nullptr) return false;
    if (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd)) return false;
    const bool key = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    if (key && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
        // An open drop-down list takes Enter and Esc itself.
        HWND focus = GetFocus();
        Component* c = componentOf(focus);
        if (c != nullptr && c->kind() == Kind::ComboBox && SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0))
            return false;
    }
    if (key) {
        hintPending_ = nullptr;
        hideHint();
    }
    if (accel_ != nullptr && TranslateAcceleratorW(hwnd_, accel_, &msg)) return true;
    if (key && onKeyDown) {
        unsigned shift = 0;
        if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
        if (GetKeyState(VK_CONTROL) < 0) shift |= 2;
        if (GetKeyState(VK_MENU) < 0) shift |= 4;
        if (onKeyDown(static_cast<unsigned>(msg.wParam), shift)) return true;
    }
    return IsDialogMessageW(hwnd_, &msg) != FALSE;
}

int NativeView::runMessageLoop() {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (preTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

// ---- placement ----

Placement NativeView::placement() const {
    Placement p;
    if (hwnd_ == nullptr || destroyed_) return p;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    GetWindowPlacement(hwnd_, &wp);
    p.left = wp.rcNormalPosition.left;
    p.top = wp.rcNormalPosition.top;
    p.right = wp.rcNormalPosition.right;
    p.bottom = wp.rcNormalPosition.bottom;
    p.maximized = wp.showCmd == SW_SHOWMAXIMIZED;
    return p;
}

void NativeView::setPlacement(const Placement& p) {
    if (hwnd_ == nullptr || destroyed_) return;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    GetWindowPlacement(hwnd_, &wp);
    wp.rcNormalPosition = RECT{p.left, p.top, p.right, p.bottom};
    if (IsWindowVisible(hwnd_)) {
        wp.showCmd = p.maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    } else {
        // Still hidden: only the normal rectangle now; maximized when it shows.
        wp.showCmd = SW_HIDE;
        if (p.maximized) wp.flags |= WPF_RESTORETOMAXIMIZED;
    }
    SetWindowPlacement(hwnd_, &wp);
}

}  // namespace ost::win32

#include "win32/search_win32.h"

#include <commctrl.h>

#include <algorithm>

#include "base/utf.h"
#include "win32/barrier_win32.h"

namespace ost::win32 {

namespace {

constexpr const wchar_t* kClass = L"OstSearchList";
constexpr int kMaxRows = 12;
constexpr int kPad = 4;  // text inset within a row
constexpr UINT kCueBanner = 0x1501;  // EM_SETCUEBANNER

std::wstring wide(const std::string& s) {
    const std::u16string u = utf8ToUtf16(s);
    return std::wstring(u.begin(), u.end());
}

}  // namespace

SearchList::SearchList(NativeView& view, shell::TweakSearch& search) : view_(view), search_(search) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (!GetClassInfoExW(instance, kClass, &wc)) {
        wc.cbSize = sizeof(wc);
        wc.style = CS_DROPSHADOW;
        wc.lpfnWndProc = listProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kClass;
        RegisterClassExW(&wc);
    }
    box_ = view.handleOf(search.box());
    if (box_ != nullptr) {
        font_ = reinterpret_cast<HFONT>(SendMessageW(box_, WM_GETFONT, 0, 0));
        SendMessageW(box_, kCueBanner, TRUE, reinterpret_cast<LPARAM>(wide(search.box().hint()).c_str()));
        SetWindowSubclass(box_, subclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    if (view.hwnd() != nullptr) SetWindowSubclass(view.hwnd(), subclassProc, 2, reinterpret_cast<DWORD_PTR>(this));
    list_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClass, L"", WS_POPUP | WS_BORDER | WS_VSCROLL, 0, 0, 10,
                            10, view.hwnd(), nullptr, instance, this);
    HDC dc = GetDC(list_);
    HGDIOBJ old = SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(list_, dc);
    rowHeight_ = tm.tmHeight + 6;
    search_.changed = [this] { refresh(); };
}

SearchList::~SearchList() {
    search_.changed = nullptr;
    if (box_ != nullptr && IsWindow(box_)) RemoveWindowSubclass(box_, subclassProc, 1);
    if (view_.hwnd() != nullptr && IsWindow(view_.hwnd())) RemoveWindowSubclass(view_.hwnd(), subclassProc, 2);
    if (list_ != nullptr && IsWindow(list_)) DestroyWindow(list_);
}

int SearchList::rowCount() const {
    const int n = static_cast<int>(search_.results().size());
    return n > 0 ? n : (search_.emptyText().empty() ? 0 : 1);
}

int SearchList::visibleRows() const { return std::min(rowCount(), kMaxRows); }

int SearchList::rowAt(int y) const {
    if (search_.results().empty() || y < 0) return -1;
    const int row = top_ + y / rowHeight_;
    return row < static_cast<int>(search_.results().size()) ? row : -1;
}

void SearchList::scrollTo(int top) {
    top_ = std::clamp(top, 0, std::max(0, rowCount() - visibleRows()));
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = std::max(0, rowCount() - 1);
    si.nPage = static_cast<UINT>(visibleRows());
    si.nPos = top_;
    SetScrollInfo(list_, SB_VERT, &si, TRUE);
    ShowScrollBar(list_, SB_VERT, rowCount() > visibleRows());
    InvalidateRect(list_, nullptr, TRUE);
}

void SearchList::place() {
    if (!search_.dropped() || rowCount() == 0 || box_ == nullptr) {
        ShowWindow(list_, SW_HIDE);
        return;
    }
    RECT box{};
    GetWindowRect(box_, &box);
    RECT frame{0, 0, 0, visibleRows() * rowHeight_};
    AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW);
    SetWindowPos(list_, HWND_TOP, box.left, box.bottom, box.right - box.left, frame.bottom - frame.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void SearchList::refresh() {
    const int sel = search_.selected();
    int top = top_;
    if (sel >= 0 && sel < top) top = sel;
    if (sel >= 0 && sel >= top + visibleRows()) top = sel - visibleRows() + 1;
    if (!search_.dropped()) top = 0;
    place();
    scrollTo(top);
}

void SearchList::paint(HDC dc) {
    RECT client{};
    GetClientRect(list_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ old = SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    const auto& results = search_.results();
    if (results.empty()) {
        RECT r{client.left + kPad, 0, client.right - kPad, rowHeight_};
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        const std::wstring text = wide(search_.emptyText());
        DrawTextW(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    for (int row = top_; row < static_cast<int>(results.size()) && row < top_ + visibleRows(); ++row) {
        RECT r{client.left, (row - top_) * rowHeight_, client.right, (row - top_ + 1) * rowHeight_};
        const bool selected = row == search_.selected();
        if (selected) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        const std::wstring section = wide(results[row]->section);
        const std::wstring caption = wide(results[row]->caption);
        SIZE sectionSize{};
        GetTextExtentPoint32W(dc, section.c_str(), static_cast<int>(section.size()), &sectionSize);
        RECT right{r.left + kPad, r.top, r.right - kPad, r.bottom};
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_GRAYTEXT));
        DrawTextW(dc, section.c_str(), -1, &right, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
        RECT left{r.left + kPad, r.top, std::max(r.left + kPad, right.right - sectionSize.cx - 3 * kPad), r.bottom};
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawTextW(dc, caption.c_str(), -1, &left, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    SelectObject(dc, old);
}

LRESULT CALLBACK SearchList::listProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    return guardedMessage("search list", msg, [&] { return listMessage(h, msg, wp, lp); },
                          [&] { return DefWindowProcW(h, msg, wp, lp); });
}

LRESULT SearchList::listMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<SearchList*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(h, msg, wp, lp);
    switch (msg) {
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;  // the box keeps the focus
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            self->paint(dc);
            EndPaint(h, &ps);
            return 0;
        }
        case WM_MOUSEMOVE: {
            const int row = self->rowAt(static_cast<short>(HIWORD(lp)));
            if (row >= 0 && row != self->search_.selected()) self->search_.select(row);
            return 0;
        }
        case WM_LBUTTONDOWN: {
            const int row = self->rowAt(static_cast<short>(HIWORD(lp)));
            if (row >= 0) self->search_.choose(row);
            return 0;
        }
        case WM_MOUSEWHEEL:
            self->scrollTo(self->top_ - GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * 3);
            return 0;
        case WM_VSCROLL: {
            int top = self->top_;
            switch (LOWORD(wp)) {
                case SB_LINEUP: --top; break;
                case SB_LINEDOWN: ++top; break;
                case SB_PAGEUP: top -= self->visibleRows(); break;
                case SB_PAGEDOWN: top += self->visibleRows(); break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION: top = HIWORD(wp); break;
                default: break;
            }
            self->scrollTo(top);
            return 0;
        }
        default: return DefWindowProcW(h, msg, wp, lp);
    }
}

LRESULT CALLBACK SearchList::subclassProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR ref) {
    auto* self = reinterpret_cast<SearchList*>(ref);
    base::guarded("search box", [&] {
        if (id == 1 && msg == WM_KILLFOCUS) self->search_.closeList();
        if (id == 2 && (msg == WM_MOVE || msg == WM_SIZE) && IsWindowVisible(self->list_)) self->place();
        if (id == 2 && msg == WM_ACTIVATE && LOWORD(wp) == WA_INACTIVE) self->search_.closeList();
    });
    return DefSubclassProc(h, msg, wp, lp);
}

bool SearchList::preTranslate(MSG& msg) {
    if (msg.message != WM_KEYDOWN || view_.hwnd() == nullptr) return false;
    if (msg.hwnd != view_.hwnd() && !IsChild(view_.hwnd(), msg.hwnd)) return false;
    unsigned shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
    if (GetKeyState(VK_CONTROL) < 0) shift |= 2;
    if (GetKeyState(VK_MENU) < 0) shift |= 4;
    if (!search_.keyDown(static_cast<int>(msg.wParam), shift)) return false;
    // Ctrl+F selects what the box holds, so typing replaces it.
    if (msg.wParam == 'F' && box_ != nullptr && GetFocus() == box_) SendMessageW(box_, EM_SETSEL, 0, -1);
    return true;
}

int SearchList::runMessageLoop() {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (preTranslate(msg)) continue;
        if (view_.preTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace ost::win32

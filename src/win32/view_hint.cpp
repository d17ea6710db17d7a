#include "win32/view_hint.h"

#include <algorithm>
#include <cwctype>

#include "base/utf.h"
#include "win32/barrier_win32.h"

namespace ost::win32 {

namespace {

constexpr wchar_t kHintClass[] = L"OstHintWindow";
constexpr int kMarginX = 16, kMarginY = 5;  // design pixels
constexpr int kMaxTextWidth = 240;
constexpr int kMaxKeptLineWidth = 420;      // design pixels
constexpr int kBaseFont = 13;               // pixels
constexpr int kStepPixels = 3;              // per size step of <font size=+n>
constexpr UINT_PTR kHideTimer = 1;
constexpr UINT kHideAfterMs = 80000;
constexpr COLORREF kBorder = RGB(149, 149, 149);

std::wstring lower(std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

// Value of attribute `name` in a tag body such as `font color=#1f306f size=+2`.
std::wstring attribute(const std::wstring& tag, const std::wstring& name) {
    const std::wstring low = lower(tag);
    size_t at = 0;
    while ((at = low.find(name, at)) != std::wstring::npos) {
        const bool startOk = at > 0 && std::iswspace(low[at - 1]);
        size_t p = at + name.size();
        while (p < low.size() && std::iswspace(low[p])) ++p;
        if (startOk && p < low.size() && low[p] == L'=') {
            ++p;
            while (p < low.size() && std::iswspace(low[p])) ++p;
            std::wstring v;
            if (p < tag.size() && (tag[p] == L'"' || tag[p] == L'\'')) {
                const wchar_t q = tag[p++];
                while (p < tag.size() && tag[p] != q) v += tag[p++];
            } else {
                while (p < tag.size() && !std::iswspace(tag[p])) v += tag[p++];
            }
            return v;
        }
        at += name.size();
    }
    return {};
}

bool parseColor(const std::wstring& v, COLORREF& out) {
    std::wstring hex = v;
    if (!hex.empty() && hex[0] == L'#') hex.erase(0, 1);
    if (hex.size() != 6 || !std::all_of(hex.begin(), hex.end(), [](wchar_t c) { return std::iswxdigit(c); }))
        return false;
    const unsigned long n = std::wcstoul(hex.c_str(), nullptr, 16);
    out = RGB((n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF);
    return true;
}

}  // namespace

static int CALLBACK fontFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

const wchar_t* uiFontFace() {
    static const wchar_t* chosen = nullptr;
    if (chosen != nullptr) return chosen;
    HDC dc = GetDC(nullptr);
    for (const wchar_t* face : {L"Segoe UI", L"Tahoma"}) {
        LOGFONTW lf{};
        lf.lfCharSet = DEFAULT_CHARSET;
        wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        bool found = false;
        EnumFontFamiliesExW(dc, &lf, &fontFound, reinterpret_cast<LPARAM>(&found), 0);
        if (found) {
            chosen = face;
            break;
        }
    }
    ReleaseDC(nullptr, dc);
    if (chosen == nullptr) chosen = L"MS Shell Dlg 2";
    return chosen;
}

std::vector<HintRun> parseHintMarkup(const std::wstring& m) {
    std::vector<HintRun> runs;
    std::vector<HintRun> stack{HintRun{}};  // styles opened by <font>, <b>, ...
    std::vector<std::wstring> opened;
    std::wstring text;
    auto flush = [&] {
        if (text.empty()) return;
        HintRun r = stack.back();
        r.text = text;
        if (!runs.empty() && runs.back().text != L"\n") {
            HintRun& last = runs.back();
            HintRun probe = last;
            probe.text = r.text;
            if (probe == r) {
                last.text += text;
                text.clear();
                return;
            }
        }
        runs.push_back(std::move(r));
        text.clear();
    };
    auto lineBreak = [&] {
        flush();
        HintRun br;
        br.text = L"\n";
        runs.push_back(br);
    };
    for (size_t i = 0; i < m.size();) {
        const wchar_t c = m[i];
        if (c == L'<') {
            const size_t end = m.find(L'>', i);
            if (end == std::wstring::npos) {
                text += m.substr(i);
                break;
            }
            std::wstring body = m.substr(i + 1, end - i - 1);
            i = end + 1;
            while (!body.empty() && std::iswspace(body.back())) body.pop_back();
            const bool closing = !body.empty() && body[0] == L'/';
            std::wstring name = lower(closing ? body.substr(1) : body);
            name = name.substr(0, name.find_first_of(L" \t/"));
            if (name == L"br") {
                lineBreak();
                continue;
            }
            if (name != L"font" && name != L"b" && name != L"i" && name != L"u") continue;
            flush();
            if (closing) {
                // Close the innermost tag of this name and everything opened after it.
                for (size_t k = opened.size(); k-- > 0;)
                    if (opened[k] == name) {
                        opened.resize(k);
                        stack.resize(k + 1);
                        break;
                    }
                continue;
            }
            HintRun style = stack.back();
            if (name == L"b") style.bold = true;
            if (name == L"i") style.italic = true;
            if (name == L"u") style.underline = true;
            if (name == L"font") {
                COLORREF col;
                if (parseColor(attribute(body, L"color"), col)) style.color = col;
                const std::wstring size = attribute(body, L"size");
                if (!size.empty()) {
                    const int n = static_cast<int>(std::wcstol(size.c_str(), nullptr, 10));
                    // Relative (+n, -n) or absolute on the HTML scale whose normal size is 3.
                    style.sizeStep = (size[0] == L'+' || size[0] == L'-') ? n : n - 3;
                }
            }
            stack.push_back(style);
            opened.push_back(name);
            continue;
        }
        if (c == L'&') {
            static const std::pair<const wchar_t*, wchar_t> entities[] = {
                {L"&amp;", L'&'}, {L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&quot;", L'"'}, {L"&nbsp;", 0xA0}};
            bool matched = false;
            for (const auto& [name, ch] : entities) {
                const size_t len = wcslen(name);
                if (m.compare(i, len, name) == 0) {
                    text += ch;
                    i += len;
                    matched = true;
                    break;
                }
            }
            if (matched) continue;
        }
        if (c == L'\r' || c == L'\n') {
            // Line ends in the source are spaces, as in HTML.
            if (c == L'\r' && i + 1 < m.size() && m[i + 1] == L'\n') ++i;
            text += L' ';
            ++i;
            continue;
        }
        text += c;
        ++i;
    }
    flush();
    return runs;
}

HintWindow::HintWindow(int dpi) : dpi_(dpi > 0 ? dpi : 96) {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (!GetClassInfoExW(inst, kHintClass, &wc)) {
        wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = CS_DROPSHADOW | CS_SAVEBITS;
        wc.lpfnWndProc = &HintWindow::proc;
        wc.hInstance = inst;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kHintClass;
        RegisterClassExW(&wc);
    }
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kHintClass, L"", WS_POPUP, 0, 0, 1,
                            1, nullptr, nullptr, inst, this);
}

HintWindow::~HintWindow() {
    if (hwnd_ != nullptr) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    for (auto& f : fonts_) DeleteObject(f.second);
}

HFONT HintWindow::fontFor(const HintRun& r) {
    HintRun key = r;
    key.text.clear();
    key.color = 0;
    for (auto& f : fonts_)
        if (f.first == key) return f.second;
    const int px = std::max(6, kBaseFont + kStepPixels * r.sizeStep);
    HFONT f = CreateFontW(-s(px), 0, 0, 0, r.bold ? FW_BOLD : FW_NORMAL, r.italic, r.underline, FALSE,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_DONTCARE, uiFontFace());
    fonts_.emplace_back(key, f);
    return f;
}

SIZE HintWindow::layout(HDC dc, bool paint, POINT origin) {
    struct Piece {
        std::wstring text;
        HFONT font;
        COLORREF color;
        int x, width;
    };
    struct Line {
        std::vector<Piece> pieces;
        int ascent = 0, descent = 0, width = 0;
    };
    std::vector<Line> lines(1);
    HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
    // Text wraps at 240 pixels. A text that comes with its own line breaks (the
    // tips, wrapped at a number of characters) keeps its lines of normal-size
    // text whole up to a limit, so they are not broken a second time.
    int widest = 0, lineWidth = 0;
    for (const HintRun& run : runs_) {
        if (run.text == L"\n") {
            lineWidth = 0;
            continue;
        }
        if (run.sizeStep != 0) continue;
        SelectObject(dc, fontFor(run));
        std::wstring shown = run.text;
        while (!shown.empty() && shown.back() == L' ') shown.pop_back();
        SIZE sz{};
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &sz);
        lineWidth += sz.cx;
        widest = std::max(widest, lineWidth);
    }
    const int maxWidth = std::clamp(widest, s(kMaxTextWidth), s(kMaxKeptLineWidth));
    for (const HintRun& run : runs_) {
        if (run.text == L"\n") {
            if (lines.back().ascent == 0) {  // an empty line still has the height of its font
                SelectObject(dc, fontFor(run));
                TEXTMETRICW tm{};
                GetTextMetricsW(dc, &tm);
                lines.back().ascent = tm.tmAscent;
                lines.back().descent = tm.tmDescent;
            }
            lines.emplace_back();
            continue;
        }
        HFONT font = fontFor(run);
        SelectObject(dc, font);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        // Words with the blanks that follow them.
        size_t i = 0;
        while (i < run.text.size()) {
            size_t j = i;
            while (j < run.text.size() && run.text[j] != L' ') ++j;
            while (j < run.text.size() && run.text[j] == L' ') ++j;
            std::wstring word = run.text.substr(i, j - i);
            i = j;
            SIZE sz{};
            GetTextExtentPoint32W(dc, word.c_str(), static_cast<int>(word.size()), &sz);
            Line* line = &lines.back();
            if (line->width > 0 && line->width + sz.cx > maxWidth) {
                // Trailing blanks of a full line do not count.
                std::wstring trimmed = word;
                while (!trimmed.empty() && trimmed.back() == L' ') trimmed.pop_back();
                SIZE tsz{};
                GetTextExtentPoint32W(dc, trimmed.c_str(), static_cast<int>(trimmed.size()), &tsz);
                if (line->width + tsz.cx > maxWidth) {
                    lines.emplace_back();
                    line = &lines.back();
                }
            }
            line->pieces.push_back({word, font, run.color, line->width, sz.cx});
            line->width += sz.cx;
            line->ascent = std::max<int>(line->ascent, tm.tmAscent);
            line->descent = std::max<int>(line->descent, tm.tmDescent);
        }
    }
    SIZE total{0, 0};
    int y = origin.y;
    if (paint) {
        SetBkMode(dc, TRANSPARENT);
        SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    }
    for (Line& line : lines) {
        if (line.ascent == 0) {
            SelectObject(dc, fontFor(HintRun{}));
            TEXTMETRICW tm{};
            GetTextMetricsW(dc, &tm);
            line.ascent = tm.tmAscent;
            line.descent = tm.tmDescent;
        }
        int width = 0;
        for (const Piece& p : line.pieces) {
            std::wstring shown = p.text;
            if (&p == &line.pieces.back())
                while (!shown.empty() && shown.back() == L' ') shown.pop_back();
            if (paint) {
                SelectObject(dc, p.font);
                SetTextColor(dc, p.color);
                TextOutW(dc, origin.x + p.x, y + line.ascent, shown.c_str(), static_cast<int>(shown.size()));
            }
            SIZE sz{};
            SelectObject(dc, p.font);
            GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &sz);
            width = p.x + sz.cx;
        }
        total.cx = std::max<LONG>(total.cx, width);
        y += line.ascent + line.descent;
    }
    total.cy = y - origin.y;
    SelectObject(dc, oldFont);
    return total;
}

void HintWindow::show(const std::string& markupUtf8, POINT at) {
    if (hwnd_ == nullptr) return;
    text_ = markupUtf8;
    const std::u16string u = utf8ToUtf16(markupUtf8);
    runs_ = parseHintMarkup(std::wstring(u.begin(), u.end()));
    // The plain text as the window's own, for screen readers and test probes.
    std::wstring plain;
    for (const HintRun& r : runs_) plain += r.text;
    SetWindowTextW(hwnd_, plain.c_str());
    HDC dc = GetDC(hwnd_);
    const SIZE text = layout(dc, false, POINT{0, 0});
    ReleaseDC(hwnd_, dc);
    const int w = text.cx + 2 * s(kMarginX) + 2, h = text.cy + 2 * s(kMarginY) + 2;
    // Keep it on the work area of the monitor it is on.
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &mi);
    const RECT& work = mi.rcWork;
    int x = std::min<int>(at.x, work.right - w), y = at.y;
    if (y + h > work.bottom) y = std::max<int>(work.top, at.y - h - s(24));
    x = std::max<int>(x, work.left);
    SetWindowPos(hwnd_, HWND_TOPMOST, x, y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd_, nullptr, TRUE);
    SetTimer(hwnd_, kHideTimer, kHideAfterMs, nullptr);
}

void HintWindow::hide() {
    if (hwnd_ == nullptr) return;
    KillTimer(hwnd_, kHideTimer);
    if (IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_HIDE);
}

bool HintWindow::visible() const { return hwnd_ != nullptr && IsWindowVisible(hwnd_); }

LRESULT CALLBACK HintWindow::proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    return guardedMessage("hint window", msg, [&] { return message(h, msg, wp, lp); },
                          [&] { return DefWindowProcW(h, msg, wp, lp); });
}

LRESULT HintWindow::message(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(h, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    auto* self = reinterpret_cast<HintWindow*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(h, msg, wp, lp);
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            RECT r{};
            GetClientRect(h, &r);
            FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            HBRUSH border = CreateSolidBrush(kBorder);
            FrameRect(dc, &r, border);
            DeleteObject(border);
            self->layout(dc, true, POINT{1 + self->s(kMarginX), 1 + self->s(kMarginY)});
            EndPaint(h, &ps);
            return 0;
        }
        case WM_TIMER:
            if (wp == kHideTimer) self->hide();
            return 0;
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_NCHITTEST: return HTTRANSPARENT;
        default: break;
    }
    return DefWindowProcW(h, msg, wp, lp);
}

}  // namespace ost::win32

// The rich hint window of the native view: a small topmost popup that shows a
// hint text with simple mark-up: <font color=#rrggbb size=+n>...</font>, <b>,
// <i>, <u> and <br>, and the entities &amp; &lt; &gt; &quot; &nbsp;. White
// background, grey border, drop shadow, margins of 16 pixels left and right and
// 5 top and bottom, text wrapped at 240 pixels (lines of normal-size text that
// the text breaks itself stay whole up to 420), Segoe UI of 13 pixels.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ost::win32 {

// "Segoe UI" where the system has it, else "Tahoma", else the dialog font.
const wchar_t* uiFontFace();

// One piece of hint text in one style; "\n" alone is a line break.
struct HintRun {
    std::wstring text;
    COLORREF color = RGB(0, 0, 0);
    int sizeStep = 0;  // the font's size steps above (or below) the base size
    bool bold = false, italic = false, underline = false;
    bool operator==(const HintRun&) const = default;
};

// Splits mark-up into runs; unknown tags are dropped, their text kept.
std::vector<HintRun> parseHintMarkup(const std::wstring& markup);

class HintWindow {
public:
    explicit HintWindow(int dpi);
    ~HintWindow();
    HintWindow(const HintWindow&) = delete;
    HintWindow& operator=(const HintWindow&) = delete;

    // Shows the text with its top-left corner at the point (screen pixels),
    // kept on the work area; replaces what is shown.
    void show(const std::string& markupUtf8, POINT at);
    void hide();
    bool visible() const;
    const std::string& text() const { return text_; }
    HWND hwnd() const { return hwnd_; }

private:
    static LRESULT CALLBACK proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);  // message() behind the error barrier
    static LRESULT message(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    HFONT fontFor(const HintRun& r);
    // Lays the runs out; with a DC given, paints them too. Returns the text's size.
    SIZE layout(HDC dc, bool paint, POINT origin);
    int s(int v) const { return MulDiv(v, dpi_, 96); }

    int dpi_;
    HWND hwnd_ = nullptr;
    std::string text_;
    std::vector<HintRun> runs_;
    std::vector<std::pair<HintRun, HFONT>> fonts_;
};

}  // namespace ost::win32

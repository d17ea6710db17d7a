// The search box's drop-down list on the main window: a popup under the box
// (owned by the window, never activated, so the box keeps the keyboard) that
// draws the matches of shell::TweakSearch with their section, follows the
// selection and chooses a match with a click. The keys the search keeps (Ctrl+F,
// and Up, Down, Enter, Esc in the box) reach it before the window's accelerators.
#pragma once

#include <windows.h>

#include "shell/search.h"
#include "win32/view.h"

namespace ost::win32 {

class SearchList {
public:
    // After view.create(): the box's window exists.
    SearchList(NativeView& view, shell::TweakSearch& search);
    ~SearchList();
    SearchList(const SearchList&) = delete;
    SearchList& operator=(const SearchList&) = delete;

    // A message of the loop, before the view's own preTranslate; true when taken.
    bool preTranslate(MSG& msg);
    // The view's message loop with the search's keys first; returns the exit code.
    int runMessageLoop();

    HWND hwnd() const { return list_; }

private:
    // Both run their handling behind the error barrier (win32/barrier_win32.h).
    static LRESULT CALLBACK listProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK subclassProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
    static LRESULT listMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp);
    void refresh();
    void place();
    void paint(HDC dc);
    int rowCount() const;
    int visibleRows() const;
    int rowAt(int y) const;
    void scrollTo(int top);

    NativeView& view_;
    shell::TweakSearch& search_;
    HWND list_ = nullptr;
    HWND box_ = nullptr;
    HFONT font_ = nullptr;
    int rowHeight_ = 18;
    int top_ = 0;  // first row shown
};

}  // namespace ost::win32

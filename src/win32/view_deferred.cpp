// The native view's deferred windows (ViewOptions::deferBelowFold): what the
// first paint of the window does not show is created after it.
#include <algorithm>

#include "win32/view.h"

namespace ost::win32 {

using form::Component;
using form::Kind;

namespace {

// The page a component sits on: its nearest scroll box, or none.
const Component* pageOf(const Component& c) {
    for (const Component* p = c.parent(); p != nullptr; p = p->parent())
        if (p->kind() == Kind::ScrollBox) return p;
    return nullptr;
}

}  // namespace

// Until the window has painted, a control waits when it is hidden, or when it
// lies below the visible part of its page (a box in a group counts by where the
// box is, so a tall group shows its first boxes and the rest follow).
bool NativeView::defer(Component& c) {
    if (!options_.deferBelowFold || painted_) return false;
    if (c.visible() && (pageOf(c) == nullptr || inView(c))) return false;
    if (std::find(deferred_.begin(), deferred_.end(), &c) == deferred_.end()) deferred_.push_back(&c);
    return true;
}

bool NativeView::inView(const Component& c) const {
    const Component* page = pageOf(c);
    if (page == nullptr) return true;
    int top = c.bounds().top;
    for (const Component* p = c.parent(); p != page; p = p->parent()) top += p->bounds().top;
    top -= effectiveScroll(*page);
    return top < page->bounds().height && top + c.bounds().height > 0;
}

void NativeView::firstPaintDone() {
    painted_ = true;
    if (!deferred_.empty()) PostMessageW(hwnd_, kCreateDeferredMessage, 0, 0);
}

bool NativeView::createDeferred(const Component* page, unsigned budgetMs) {
    const ULONGLONG start = GetTickCount64();
    std::vector<Component*> touched;
    auto it = deferred_.begin();
    while (it != deferred_.end()) {
        if (budgetMs != 0 && GetTickCount64() - start >= budgetMs) break;
        Component* c = *it;
        if (page != nullptr && (pageOf(*c) != page || !c->visible() || !inView(*c))) {
            ++it;
            continue;
        }
        it = deferred_.erase(it);
        if (nodeOf(c) != nullptr || !eligible(*c)) continue;  // made meanwhile, or its page went away
        materialize(*c);
        if (std::find(touched.begin(), touched.end(), c->parent()) == touched.end()) touched.push_back(c->parent());
    }
    for (Component* p : touched) {
        syncZOrder(*p);
        updateScrollRange(*p);
    }
    return !deferred_.empty();
}

void NativeView::createDeferred() { createDeferred(nullptr, 0); }

bool NativeView::insideHiddenPage(const Component& c) const {
    for (const Component* p = c.parent(); p != nullptr; p = p->parent())
        if (p->kind() == Kind::ScrollBox && !p->visible()) return true;
    return false;
}

void NativeView::pageShown() {
    std::vector<Component*> ready;
    for (Component* c : unsized_)
        if (!insideHiddenPage(*c)) ready.push_back(c);
    // In form order, as the constructor measures.
    std::sort(ready.begin(), ready.end(), [](const Component* a, const Component* b) { return a->index() < b->index(); });
    for (Component* c : ready) {
        unsized_.erase(c);
        autoSize(*c);
    }
}

}  // namespace ost::win32

#include "binding/inputs.h"

#include "base/utf.h"
#include "binding/window.h"

namespace ost::binding {

namespace {
constexpr char16_t kBackspace = 8;
constexpr size_t kCountDigits = 5;  // 99999 at most
}  // namespace

void caretSizeChanged(BindingWindow& w) {
    w.form.get("ShapeCaretSize").setWidth(w.form.get("udCaretSize").position());
}

char16_t autoLogonCountKey(const std::string& editText, char16_t key) {
    if (key == kBackspace) return key;
    if (key >= u'0' && key <= u'9' && utf8ToUtf16(editText).size() < kCountDigits) return key;
    return 0;
}

void autoLogonCountExit(BindingWindow& w, form::Component& edit) {
    if (edit.text().empty()) {
        w.platform.dialogs.messageBox(w.lang("Quorvane_Common.lng", "Common", "Not_Entered_Integer"),
                                      w.applicationTitle, platform::Buttons::Ok, platform::Icon::Warning);
        w.form.setFocus(&edit);
        return;
    }
    // A number different from the up-down's runs its change handler, which marks 150.
    if (auto n = parseInt32(edit.text())) w.form.get("udAutoLogonCount").setPosition(*n);
}

void showLogonPassword(BindingWindow& w) {
    w.platform.dialogs.messageBox(
        w.lang("Ostrelle.lng", "Captions", "The logon password") + " " + w.form.get("edDefaultPassword").text(),
        w.applicationTitle, platform::Buttons::Ok, platform::Icon::Information);
}

}  // namespace ost::binding

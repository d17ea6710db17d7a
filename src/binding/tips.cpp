#include "binding/tips.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "base/utf.h"
#include "binding/window.h"

namespace ost::binding {

namespace {

constexpr const char* kOwn = "Ostrelle.lng";
constexpr int kPanelPadding = 20;       // the tip background reaches this far below the two labels
constexpr int kDescriptionMinHeight = 50;

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool isBreak(char16_t c) { return c == u' ' || c == u'\t' || c == u'-'; }
// Letters and digits of any script: quotes next to them are apostrophes, not quotes.
bool isWordChar(char16_t c) {
    if (c >= u'0' && c <= u'9') return true;
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
    return c >= 0xC0 && c != u'\u00AB' && c != u'\u00BB' && c != u'\u201C' && c != u'\u201D' && c != u'\u201E' &&
           c != u'\u2018' && c != u'\u2019';
}

// The closing quote of an opening one; 0 when `c` opens nothing.
char16_t closingQuote(char16_t c) {
    switch (c) {
        case u'"': return u'"';
        case u'\'': return u'\'';
        case u'\u00AB': return u'\u00BB';  // « »
        case u'\u201C': return u'\u201D';  // “ ”
        case u'\u201E': return u'\u201C';  // „ “
        case u'\u2018': return u'\u2019';  // ‘ ’
        default: return 0;
    }
}

// Where the quote opened at `at` closes, or npos: a quote opens at the start of
// a word and closes before the end of one, so the apostrophes of "don't" and
// "users'" are no quotes, and a quote that never closes quotes nothing.
size_t quoteEnd(const std::u16string& p, size_t at) {
    const char16_t close = closingQuote(p[at]);
    if (close == 0 || (at > 0 && isWordChar(p[at - 1]))) return std::u16string::npos;
    for (size_t j = at + 1; j < p.size(); ++j)
        if (p[j] == close && (j + 1 == p.size() || !isWordChar(p[j + 1])) && j > at + 1) return j;
    return std::u16string::npos;
}

void trimBlanks(std::u16string& line) {
    while (!line.empty() && isBlank(line.back())) line.pop_back();
}

// One paragraph (no line breaks inside) as wrapped lines.
std::vector<std::u16string> wrapParagraph(const std::u16string& p, size_t wrap) {
    // Pieces that end after a break character and the blanks after it; quoted
    // text is never split between pieces.
    std::vector<std::u16string> pieces;
    size_t start = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        if (const size_t end = quoteEnd(p, i); end != std::u16string::npos) {
            i = end;
            continue;
        }
        if (!isBreak(p[i])) continue;
        while (i + 1 < p.size() && isBlank(p[i + 1])) ++i;
        pieces.push_back(p.substr(start, i + 1 - start));
        start = i + 1;
    }
    if (start < p.size()) pieces.push_back(p.substr(start));

    std::vector<std::u16string> lines;
    std::u16string line;
    for (const auto& piece : pieces) {
        size_t visible = piece.size();
        while (visible > 0 && isBlank(piece[visible - 1])) --visible;
        if (!line.empty() && line.size() + visible > wrap) {
            trimBlanks(line);
            lines.push_back(std::move(line));
            line.clear();
        }
        line += piece;
    }
    trimBlanks(line);
    lines.push_back(std::move(line));
    return lines;
}

std::vector<std::u16string> wrappedLines(const std::string& text, int wrap) {
    const std::u16string u = utf8ToUtf16(text);
    const size_t limit = wrap > 0 ? static_cast<size_t>(wrap) : 1;
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (size_t i = 0; i <= u.size(); ++i) {
        if (i < u.size() && u[i] != u'\r' && u[i] != u'\n') continue;
        for (auto& l : wrapParagraph(u.substr(start, i - start), limit)) lines.push_back(std::move(l));
        if (i + 1 < u.size() && u[i] == u'\r' && u[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    return lines;
}

std::string lang(BindingWindow& w, const std::string& key) { return w.lang(kOwn, "Tips", key); }

std::string caption(BindingWindow& w, const char* name) {
    const form::Component* c = w.form.find(name);
    return c != nullptr ? c->caption() : std::string();
}

// The rich tip: the caption as a title above the tip of `key`.
std::string richTip(BindingWindow& w, const std::string& title, const std::string& key, const std::string& note = {}) {
    std::string text = lang(w, key);
    if (!note.empty()) text += "\n\n" + note;
    return w.tips_caption_view + EscapeMarkup(NewTipCapt(title)) + "</font><br><br>" + NewTip(text, w.wrap_int);
}

void record(BindingWindow& w, const std::string& name, const std::string& cap) {
    w.Hover_name = name;
    w.Hover_name_Cap = cap;
}

void pictureTimer(BindingWindow& w, bool restart) {
    if (w.pictureTimer) w.pictureTimer(restart);
}

void hideHint(BindingWindow& w) {
    if (w.hideHint) w.hideHint();
}

// The description grows with its text; the background covers both labels.
void layOutPanel(BindingWindow& w) {
    form::Component* title = w.form.find("lbTipTweakName");
    form::Component* description = w.form.find("lbTipTweakDescription");
    if (title == nullptr || description == nullptr) return;
    form::Bounds b = description->bounds();
    b.top = title->bounds().top + title->bounds().height;
    if (b.height < kDescriptionMinHeight) b.height = kDescriptionMinHeight;
    description->setBounds(b);
    if (form::Component* back = w.form.find("ShapeThemeTextTipBack"))
        back->setBounds({back->bounds().left, back->bounds().top, back->bounds().width,
                         title->bounds().height + description->bounds().height + kPanelPadding});
}

// Combos whose title is the caption of a label beside them.
const std::map<std::string, std::string> kComboLabels = {
    {"comboLogonTextShadow", "lbLogonTextShadow"},
    {"comboInetType", "lbInetType"},
    {"comboL2Cache", "lbL2Cache"},
    {"comboIOPageLockLimit", "lbIOPageLockLimit"},
    {"comboWMPLibraryBackground", "lbWMPLibraryBackground"},
    {"comboChooseDeviceType", "lbChooseDeviceType"},
    {"comboChooseSpeed", "lbChooseSpeed"},
    {"comboChooseCache", "lbChooseCache"},
    {"comboDesktopIconsView", "albDesktopIconsView"},
    {"comboIconColors", "lbIconColors"},
};

const char* const kLinks[] = {"linkShortcutArrow", "linkSystemComponents", "linkUAC"};
// Up-downs that explain nothing by themselves (their tweak box does).
const std::set<std::string> kSilentUpDowns = {"udMenuShowDelay", "udMouseHoverTime", "udCoordLeft", "udCoordTop",
                                              "udDesktopLivePreviewHoverTime"};
// Edits whose pointer moves record nothing.
const std::set<std::string> kUnrecordedEdits = {"edTaskbarExplorerSpecifiedFolder", "edWallCoordLeft",
                                                "edWallCoordTop"};
// Focus leaving these boxes keeps the tip: the focus goes on to their own value.
const std::set<std::string> kKeepTipOnExit = {"qvTweakMenuShowDelay", "qvTweakMouseHoverTime"};

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool isTweakBox(const form::Component& c) {
    return (c.kind() == form::Kind::CheckBox && startsWith(c.name(), "qvTweak")) ||
           (c.kind() == form::Kind::RadioButton && startsWith(c.name(), "rbTaskbarExplorer"));
}

}  // namespace

// ---- Text helpers ----

std::string WrapText(const std::string& text, int wrap) {
    std::string joined;
    const auto lines = wrappedLines(text, wrap);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += "\r\n";
        joined += utf16ToUtf8(lines[i]);
    }
    return joined;
}

std::string EscapeMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string NewTip(const std::string& text, int wrap) {
    std::string out;
    const auto lines = wrappedLines(text, wrap);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += "<br>";
        out += EscapeMarkup(utf16ToUtf8(lines[i]));
    }
    return out;
}

std::string NewTipCapt(const std::string& caption) {
    std::string out;
    for (const char c : caption)
        if (c != ':') out += c;
    return out;
}

std::string TipCaption(const std::string& caption, int wrap) {
    return "<font color=#1f306f size=+2>" + NewTip(caption, wrap) + "</font><br><br>";
}

// ---- Routines ----

void qvTweakDisContextMenuMouseEnter(BindingWindow& w, form::Component& sender) {
    record(w, sender.name(), sender.caption());
    hideHint(w);
    w.is_interrupt = true;
    std::string title, description;
    if (!sender.name().empty()) {
        title = NewTipCapt(sender.caption());
        description = lang(w, sender.name());
        const std::string note = w.machineWideNote ? w.machineWideNote(sender.name()) : std::string();
        sender.setHint(richTip(w, sender.caption(), sender.name(), note));
        if (!note.empty()) description += "\n\n" + note;
    }
    if (auto* c = w.form.find("lbTipTweakName")) c->setCaption(title);
    if (auto* c = w.form.find("lbTipTweakDescription")) c->setCaption(description);
    layOutPanel(w);
    pictureTimer(w, false);
}

void qvTweakRunStartupScriptSyncEnter(BindingWindow& w, form::Component& sender) {
    if (w.QVREAD) return;
    qvTweakDisContextMenuMouseEnter(w, sender);
    if (!w.Hover_name.empty() && w.form.focused() == &sender) {
        if (w.showHint) w.showHint(sender);
    } else {
        hideHint(w);
    }
}

void qvTweakDontShowTipsMouseLeave(BindingWindow& w, form::Component&) {
    w.Hover_name.clear();
    hideHint(w);
    OnMouseLeaveCommon(w);
    pictureTimer(w, true);
}

void OnMouseLeaveCommon(BindingWindow& w) {
    if (auto* c = w.form.find("lbTipTweakName")) c->setCaption(w.CurrentSectionName);
    if (auto* c = w.form.find("lbTipTweakDescription")) c->setCaption(w.CurrentSectionTip);
    layOutPanel(w);
}

void comboLogonTextShadowMouseEnter(BindingWindow& w, form::Component& sender) {
    w.is_interrupt = true;
    w.Hover_name = sender.name();
    if (auto it = kComboLabels.find(sender.name()); it != kComboLabels.end())
        w.Hover_name_Cap = caption(w, it->second.c_str());
    sender.setHint(richTip(w, w.Hover_name_Cap, sender.name()));
}

void edAutoLogonCountMouseEnter(BindingWindow& w, form::Component& sender) {
    w.is_interrupt = true;
    record(w, sender.name(), caption(w, "lbAutoLogonCount"));
    sender.setHint(richTip(w, w.Hover_name_Cap, "lbAutoLogonCount"));
}

void linkShortcutArrowMouseEnter(BindingWindow& w, form::Component& sender) {
    w.is_interrupt = true;
    sender.setHint(TipCaption(sender.caption(), w.wrap_int) + NewTip(lang(w, sender.name()), w.wrap_int));
    pictureTimer(w, true);
}

void linkShortcutArrowMouseMove(BindingWindow& w, form::Component& sender) {
    record(w, sender.name(), sender.caption());
}

void edMenuShowDelayMouseMove(BindingWindow& w, form::Component& sender) {
    record(w, sender.name(), sender.name());
    w.is_interrupt = true;
}

void imgOEMBackgroundMouseEnter(BindingWindow& w, form::Component&) {
    w.is_interrupt = true;
    pictureTimer(w, true);
}

void imgOEMBackgroundMouseMove(BindingWindow& w, form::Component& sender) {
    if (sender.name() == "imgShortcutArrow" || sender.name() == "imgShortcutArrowIcon")
        record(w, "linkShortcutArrow", caption(w, "linkShortcutArrow"));
}

void shapeColorForRectMouseMove(BindingWindow& w, form::Component& sender) {
    record(w, sender.name(), NewTipCapt(caption(w, "lbChangeColorForRect")));
}

void SetOtherTips(BindingWindow& w) {
    struct Fixed {
        std::initializer_list<const char*> targets;
        const char* captionFrom;
        const char* key;
    };
    const Fixed fixed[] = {
        {{"btChangeColorForRect", "shapeColorForRect", "lbChangeColorForRect"}, "lbChangeColorForRect", "lbChangeColorForRect"},
        {{"imgShortcutArrowIcon", "imgShortcutArrow"}, "linkShortcutArrow", "linkShortcutArrow"},
        {{"imgWMPLibraryBackground"}, "lbWMPLibraryBackground", "comboWMPLibraryBackground"},
        {{"imgOEMBackground"}, "lbOEMBackground", "imgOEMBackground"},
        {{"imgDesktopIconsViewType"}, "albDesktopIconsView", "comboDesktopIconsViewType"},
    };
    for (const auto& f : fixed) {
        const std::string tip = richTip(w, caption(w, f.captionFrom), f.key);
        for (const char* t : f.targets)
            if (auto* c = w.form.find(t)) c->setHint(tip);
    }
}

// ---- Binding ----

void bindTips(BindingWindow& w) {
    using Routine = void (*)(BindingWindow&, form::Component&);
    auto handler = [&w](Routine r) { return [&w, r](form::Component& c) { r(w, c); }; };
    const form::Handler leave = handler(qvTweakDontShowTipsMouseLeave);
    const std::map<std::string, Routine> enter = {
        {"lbChangeColorForRect", qvTweakDisContextMenuMouseEnter},
        {"lbAutoLogonCount", edAutoLogonCountMouseEnter},
        {"edAutoLogonCount", edAutoLogonCountMouseEnter},
        {"imgShortcutArrowIcon", imgOEMBackgroundMouseEnter},
        {"imgOEMBackground", imgOEMBackgroundMouseEnter},
        {"linkOEMBackground", imgOEMBackgroundMouseEnter},
        {"imgDesktopBackground", imgOEMBackgroundMouseEnter},
        {"linkChangeDesktopBackground", imgOEMBackgroundMouseEnter},
        {"imgThemeTmpBackgroundForLeft", imgOEMBackgroundMouseEnter},  // imgShortcutArrowMouseEnter
        {"imgShortcutArrow", imgOEMBackgroundMouseEnter},              // imgShortcutArrowMouseEnter
        {"shapeColorForRect", imgOEMBackgroundMouseEnter},             // shapeColorForRectMouseEnter
    };
    const std::map<std::string, Routine> move = {
        {"imgThemeTmpBackgroundForLeft", imgOEMBackgroundMouseMove},
        {"imgShortcutArrowIcon", imgOEMBackgroundMouseMove},
        {"imgShortcutArrow", imgOEMBackgroundMouseMove},
        {"imgOEMBackground", imgOEMBackgroundMouseMove},
        {"shapeColorForRect", shapeColorForRectMouseMove},
    };
    for (form::Component* c : w.form.components()) {
        const std::string& n = c->name();
        Routine onEnter = nullptr, onMove = nullptr;
        if (isTweakBox(*c)) {
            onEnter = qvTweakDisContextMenuMouseEnter;
            c->onEnter = handler(qvTweakRunStartupScriptSyncEnter);
            if (c->kind() == form::Kind::CheckBox && kKeepTipOnExit.count(n) == 0) {
                // Composed with an exit handler the design may give the box.
                form::Handler before = c->onExit;
                c->onExit = [before, leave](form::Component& s) {
                    if (before) before(s);
                    leave(s);
                };
            }
        } else if (c->kind() == form::Kind::UpDown && kSilentUpDowns.count(n) == 0) {
            onEnter = qvTweakDisContextMenuMouseEnter;
        } else if (c->kind() == form::Kind::ComboBox && kComboLabels.count(n) != 0) {
            onEnter = comboLogonTextShadowMouseEnter;
        } else if (c->kind() == form::Kind::LinkLabel &&
                   std::find(std::begin(kLinks), std::end(kLinks), n) != std::end(kLinks)) {
            onEnter = linkShortcutArrowMouseEnter;
            onMove = linkShortcutArrowMouseMove;
        } else if (c->kind() == form::Kind::Edit && kUnrecordedEdits.count(n) == 0 &&
                   c->parent() != nullptr && c->parent()->kind() != form::Kind::Form) {
            onMove = edMenuShowDelayMouseMove;
        }
        if (auto it = enter.find(n); it != enter.end()) onEnter = it->second;
        if (auto it = move.find(n); it != move.end()) onMove = it->second;
        if (onEnter == nullptr && onMove == nullptr) continue;
        if (onEnter != nullptr) c->onMouseEnter = handler(onEnter);
        if (onMove != nullptr) c->onMouseMove = handler(onMove);
        c->onMouseLeave = leave;
    }
}

bool showsHint(const form::Component& c) {
    static const std::set<std::string> names = {
        "comboIOPageLockLimit", "comboL2Cache", "comboChooseDeviceType", "comboChooseCache", "comboChooseSpeed",
        "comboWMPLibraryBackground", "comboScrollLinesRate", "comboIconColors", "comboInetType",
        "comboLogonTextShadow", "comboDesktopIconsView", "imgWMPLibraryBackground", "imgOEMBackground",
        "imgDesktopIconsViewType", "lbChangeColorForRect", "lbAutoLogonCount", "shapeColorForRect",
        "linkShortcutArrow", "linkSystemComponents", "linkUAC", "btEmptyIconCache", "btShortcutArrowRestore",
        "btExplorerToolbarBackground", "btOEMBackgroundRestore", "btTaskbarExplorerBrowseForFolder",
        "btRestoreDesktopBackground", "btApply", "btClose", "btTweaksRestore"};
    return isTweakBox(c) || names.count(c.name()) != 0;
}

}  // namespace ost::binding

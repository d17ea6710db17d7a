// Window appearance page: media library background, selection rectangle,
// caret and mouse wheel, window composition, Flip 3D and smooth scrolling.
#include "shell/design.h"
#include "shell/design_parts.h"

namespace ost::shell {

using form::DesignItem;
using namespace parts;

namespace {

constexpr const char* P = "sScrollBoxAppearance";
constexpr const char* kAll = "XP,Vister,7,8";
constexpr const char* kVista8 = "Vister,7,8";

constexpr const char* G1 = "agbTweaksWMP12";
constexpr const char* G2 = "agbTweaksAppearanceSelectionRect";
constexpr const char* G3 = "agbTweaksMouse";
constexpr const char* G4 = "agbTweaksAppearanceInterface";
constexpr const char* G5 = "agbTweaksFlip3D";
constexpr const char* G6 = "agbTweaksAppearanceWindowsXPOnly";

// The selection rectangle and mouse groups keep their designed heights.
constexpr int H1 = fit(24 + 100), T1 = kFirstGroupTop;
constexpr int H2 = 96, T2 = below(T1, H1);
constexpr int H3 = 109, T3 = below(T2, H2);
constexpr int H4 = fit(102 + kEditHeight), T4 = below(T3, H3);
constexpr int H5 = fit(46 + kEditHeight), T5 = below(T4, H4);
constexpr int H6 = rowsHeight(1), T6 = below(T5, H5);

const DesignItem kPage[] = {
    // Media player 12 library background; a click on the preview steps to the next picture.
    group(P, G1, "7", T1, H1),
    title(G1, "albWMP12"),
    combo(G1, "comboWMPLibraryBackground", kBoxLeft, 40, 200,
          "No picture\nPicture 1\nPicture 2\nPicture 3\nPicture 4\nPicture 5\nStock picture"),
    label(G1, "lbWMPLibraryBackground", kBoxLeft, 24, 200),
    clicks(image(G1, "imgWMPLibraryBackground", 230, 24, 180, 100), "imgWMPLibraryBackgroundClick"),

    // Translucent selection rectangle and its colour.
    group(P, G2, kAll, T2, H2),
    title(G2, "albAppearanceSelectionRect"),
    tweak(G2, "qvTweakEnableColorRect", kAll, 24),
    label(G2, "lbChangeColorForRect", kBoxLeft, 50, 200),
    clicks(shape(G2, "shapeColorForRect", 215, 46, 40, kEditHeight), "shapeColorForRectMouseDown"),
    disabled(button(G2, "btChangeColorForRect", 263, 45, 75, 23, "btChangeColorForRectClick")),
    link(G2, "linkRestoreRectangleColor", kBoxLeft, 72, 250, "linkRestoreRectangleColorClick"),

    // Caret width (previewed by ShapeCaretSize) and mouse wheel scrolling.
    // The rate input is created before the caret input: the snapshot file
    // lists udScrollLinesRateSelect first.
    group(P, G3, kAll, T3, H3),
    title(G3, "albMouse"),
    tweak(G3, "qvTweakCaretSize", kAll, 24, 250),
    tweak(G3, "qvTweakScrollLinesRate", kAll, 48),
    combo(G3, "comboScrollLinesRate", 30, 70, 150, "One page\nDisabled\nScroll lines"),
    label(G3, "lbScrollLinesRateSelect", 190, 74, 80),
    numberEdit(G3, "edScrollLinesRateSelect", 273, 70),
    upDown(G3, "udScrollLinesRateSelect", "edScrollLinesRateSelect", 313, 70, 1, 999, 3),
    changes(numberEdit(G3, "edCaretSize", 265, 22), "edCaretSizeChange"),
    upDown(G3, "udCaretSize", "edCaretSize", 305, 22, 1, 10, 1),
    shape(G3, "ShapeCaretSize", 327, 24, 1, kBoxHeight),

    // Window composition (Vista and 7); the boxes carry Windows 8 as well.
    group(P, G4, "Vister,7", T4, H4),
    title(G4, "albAppearanceInterface"),
    tweak(G4, "qvTweakDisallowAnimations", kVista8, row(0)),
    tweak(G4, "qvTweakColorizationOpaqueBlend", kVista8, row(1)),
    tweak(G4, "qvTweakDisallowColorizationColorChanges", kVista8, row(2)),
    tweak(G4, "qvTweakDisallowComposition", kVista8, row(3)),
    tweak(G4, "qvTweakWindowBordersWidth", kVista8, 104, 250),
    numberEdit(G4, "edWindowBordersWidth", 265, 102),
    upDown(G4, "udWindowBordersWidth", "edWindowBordersWidth", 305, 102, 0, 50, 1),

    group(P, G5, "Vister,7", T5, H5),
    title(G5, "albFlip3D"),
    tweak(G5, "qvTweakDisallowFlip3D", kVista8, row(0)),
    tweak(G5, "qvTweakFlip3DWindowCount", kVista8, 48, 250),
    numberEdit(G5, "edFlip3DWindowCount", 265, 46),
    upDown(G5, "udFlip3DWindowCount", "edFlip3DWindowCount", 305, 46, 1, 50, 10),

    // Windows XP only.
    group(P, G6, "XP", T6, H6),
    title(G6, "albTweaksAppearanceWindowsXPOnly"),
    tweak(G6, "qvTweakUseSmooth", "XP", row(0)),
};

}  // namespace

std::span<const DesignItem> designAppearancePage() { return kPage; }

}  // namespace ost::shell

// Hardware page: memory and kernel options, CD/DVD speed and cache, and the
// groups for older Windows.
#include "shell/design.h"
#include "shell/design_parts.h"

namespace ost::shell {

using form::DesignItem;
using namespace parts;

namespace {

constexpr const char* P = "sScrollBoxHardware";
constexpr const char* kAll = "XP,Vister,7,8";

constexpr const char* G1 = "agbTweaksMemoryOptimization";
constexpr const char* G2 = "agbTweaksCDDVDSpeed";
constexpr const char* G3 = "agbTweaksHardwareWindowsVistaOnly";
constexpr const char* G4 = "agbTweaksHardwareWindowsXPOnly";

// Lists stand right of their captions.
constexpr int kListLeft = 220, kListWidth = 180, kCaptionWidth = 200;

constexpr int H1 = fit(140 + kBoxHeight), T1 = kFirstGroupTop;
constexpr int H2 = fit(76 + kComboHeight), T2 = below(T1, H1);
constexpr int H3 = rowsHeight(3), T3 = below(T2, H2);
constexpr int H4 = rowsHeight(14), T4 = below(T3, H3);

const DesignItem kPage[] = {
    group(P, G1, kAll, T1, H1),
    title(G1, "albMemoryOptimization"),
    combo(G1, "comboIOPageLockLimit", kListLeft, 24, kListWidth, "System choice...\n256RAM\n512RAM\n1024PlusRAM"),
    frameAround(G1, "ShapeTip6", kListLeft, 24, kListWidth, kComboHeight),
    label(G1, "lbIOPageLockLimit", kBoxLeft, 28, kCaptionWidth),
    combo(G1, "comboL2Cache", kListLeft, 50, kListWidth,
          "System choice...\n256 Kb\n512 Kb\n1 Mb\n2 Mb\n3 Mb\n4 Mb\n6 Mb\n8 Mb\n12 Mb\n16 Mb"),
    frameAround(G1, "ShapeTip7", kListLeft, 50, kListWidth, kComboHeight),
    label(G1, "lbL2Cache", kBoxLeft, 54, kCaptionWidth),
    // 64 and 65 refuse a tick on machines with less than 1.9 GiB of memory.
    tweak(G1, "qvTweakLargeSystemCache", kAll, 80),
    frameAround(G1, "ShapeTip3", kBoxLeft, 80, kBoxWidth, kBoxHeight),
    tweak(G1, "qvTweakDisablePagingExecutive", kAll, 100),
    frameAround(G1, "ShapeTip8", kBoxLeft, 100, kBoxWidth, kBoxHeight),
    tweak(G1, "qvTweakAlwaysUnloadDll", kAll, 120),
    frameAround(G1, "ShapeTip5", kBoxLeft, 120, kBoxWidth, kBoxHeight),
    tweak(G1, "qvTweakIRQ8Priority", kAll, 140),
    frameAround(G1, "ShapeTip4", kBoxLeft, 140, kBoxWidth, kBoxHeight),

    // The speed list is refilled whenever the device type changes.
    group(P, G2, kAll, T2, H2),
    title(G2, "albExplorerCDDVDSpeed"),
    combo(G2, "comboChooseDeviceType", kListLeft, 24, kListWidth, "DVD\nCD"),
    label(G2, "lbChooseDeviceType", kBoxLeft, 28, kCaptionWidth),
    combo(G2, "comboChooseCache", kListLeft, 50, kListWidth, "Windows default\nStandard\nMedium\nLarge"),
    label(G2, "lbChooseCache", kBoxLeft, 54, kCaptionWidth),
    combo(G2, "comboChooseSpeed", kListLeft, 76, kListWidth, "8x\n16x\n24x\n32x\n40x\n48x\n56x\n64x\n72x"),
    label(G2, "lbChooseSpeed", kBoxLeft, 80, kCaptionWidth),

    group(P, G3, "XP,Vister", T3, H3),
    title(G3, "albHardwareWindowsVistaOnly"),
    tweak(G3, "qvTweakNoInternetOpenWith", "XP,Vister", row(0)),
    tweak(G3, "qvTweakLocalizeXPRelativePaths", "XP,Vister", row(1)),
    tweak(G3, "qvTweakCompositionPolicy", "XP,Vister", row(2)),

    group(P, G4, "XP", T4, H4),
    title(G4, "albHardwareWindowsXPOnly"),
    tweak(G4, "qvTweakCOMOptimiz", "XP", row(0)),
    tweak(G4, "qvTweakAMDAGP", "XP", row(1)),
    tweak(G4, "qvTweakGeForceOverClocking", "XP", row(2)),
    tweak(G4, "qvTweakUDMA66", "XP", row(3)),
    tweak(G4, "qvTweak3DFX", "XP", row(4)),
    tweak(G4, "qvTweakLogitechExtra", "XP", row(5)),
    tweak(G4, "qvTweakMotionCompression", "XP", row(6)),
    tweak(G4, "qvTweakDithering", "XP", row(7)),
    tweak(G4, "qvTweakAntialiasing", "XP", row(8)),
    tweak(G4, "qvTweakATI128GammaCorrection", "XP", row(9)),
    tweak(G4, "qvTweakATI128PentiumIII", "XP", row(10)),
    tweak(G4, "qvTweakMultiTexturing", "XP", row(11)),
    tweak(G4, "qvTweakATI12832To16bit", "XP", row(12)),
    tweak(G4, "qvTweakEnableNetworkAdapter", "XP", row(13)),
};

}  // namespace

std::span<const DesignItem> designHardwarePage() { return kPage; }

}  // namespace ost::shell

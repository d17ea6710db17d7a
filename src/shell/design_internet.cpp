// Internet page: connection type, multimedia bandwidth, TCP/IP and sharing
// options, the packet scheduler, and the web browser's policies on Windows XP.
#include "shell/design.h"
#include "shell/design_parts.h"

namespace ost::shell {

using form::DesignItem;
using namespace parts;

namespace {

constexpr const char* P = "sScrollBoxInet";
constexpr const char* kAll = "XP,Vister,7,8";

constexpr const char* G1 = "agbTweaksInternetConnectionType";
constexpr const char* G2 = "agbTweaksSetNetworkBandwidthWhenPlayingMedia";
constexpr const char* G3 = "agbTweaksTweakNetwork";
constexpr const char* G4 = "agbTweaksShareSettings";
constexpr const char* G5 = "agbTweaksQoSPacketSchedulerService";
constexpr const char* G6 = "agbTweaksIE";

// A box with a number: the box, its edit, the up-down and a unit label.
constexpr int kNumBoxW = 230, kNumEdit = 245, kNumUpDown = 285, kNumUnit = 307, kNumUnitW = 110;

constexpr int H1 = fit(24 + kComboHeight), T1 = kFirstGroupTop;
constexpr int H2 = fit(22 + kEditHeight), T2 = below(T1, H1);
constexpr int H3 = fit(126 + kEditHeight), T3 = below(T2, H2);
constexpr int H4 = rowsHeight(2), T4 = below(T3, H3);
constexpr int H5 = fit(22 + kEditHeight), T5 = below(T4, H4);
constexpr int H6 = rowsHeight(18), T6 = below(T5, H5);

const DesignItem kPage[] = {
    group(P, G1, kAll, T1, H1),
    title(G1, "albInternetConnectionType"),
    combo(G1, "comboInetType", 220, 24, 180,
          "Default\nDial-up 33.6K / 56K\nIDSN\nDSL / ADSL\nCable Modem\nLAN or More\n*I Dont Know*"),
    label(G1, "lbInetType", kBoxLeft, 28, 200),

    group(P, G2, kAll, T2, H2),
    title(G2, "albSetNetworkBandwidthWhenPlayingMedia"),
    tweak(G2, "qvTweakNetworkThrottlingIndex", kAll, 24, kNumBoxW),
    numberEdit(G2, "edNetworkThrottlingIndex", kNumEdit, 22),
    upDown(G2, "udNetworkThrottlingIndex", "edNetworkThrottlingIndex", kNumUpDown, 22, 1, 70, 10),
    label(G2, "lbNetworkThrottlingIndex", kNumUnit, 26, kNumUnitW, "packets/millisecod"),

    group(P, G3, kAll, T3, H3),
    title(G3, "albTweakNetwork"),
    tweak(G3, "qvTweakDisableTaskOffload", kAll, row(0)),
    tweak(G3, "qvTweakEnableConnectionRateLimiting", kAll, row(1)),
    tweak(G3, "qvTweakLanmanServerHidden", kAll, row(2)),
    tweak(G3, "qvTweakNoEntireNetwork", kAll, row(3)),
    tweak(G3, "qvTweakNoNetCrawling", kAll, row(4)),
    tweak(G3, "qvTweakSpecialPollInterval", kAll, 128, kNumBoxW),
    numberEdit(G3, "edSpecialPollInterval", kNumEdit, 126),
    upDown(G3, "udSpecialPollInterval", "edSpecialPollInterval", kNumUpDown, 126, 1, 99, 7),
    label(G3, "lbSpecialPollInterval", kNumUnit, 130, kNumUnitW, "days"),

    group(P, G4, kAll, T4, H4),
    title(G4, "albShareSettings"),
    tweak(G4, "qvTweakRestrictAnonymous", kAll, row(0)),
    tweak(G4, "qvTweakNoRecentDocsNetHood", kAll, row(1)),

    group(P, G5, kAll, T5, H5),
    title(G5, "albQoSPacketSchedulerService"),
    tweak(G5, "qvTweakNonBestEffortLimit", kAll, 24, kNumBoxW),
    numberEdit(G5, "edNonBestEffortLimit", kNumEdit, 22),
    upDown(G5, "udNonBestEffortLimit", "edNonBestEffortLimit", kNumUpDown, 22, 0, 99, 20),

    group(P, G6, "XP", T6, H6),
    title(G6, "albInetIE"),
    tweak(G6, "qvTweakAutoFillOfForms", "XP", row(0)),
    tweak(G6, "qvTweakReqForPassSave", "XP", row(1)),
    tweak(G6, "qvTweakAutoFillOfWebAddresses", "XP", row(2)),
    tweak(G6, "qvTweakHideRecentItemsInFavourits", "XP", row(3)),
    tweak(G6, "qvTweakIEAutoSize", "XP", row(4)),
    tweak(G6, "qvTweakNoIEAutoUpds", "XP", row(5)),
    tweak(G6, "qvTweakQuestToSave", "XP", row(6)),
    tweak(G6, "qvTweakNoRecentDocsSettings", "XP", row(7)),
    tweak(G6, "qvTweakNoIEToolBarChange", "XP", row(8)),
    tweak(G6, "qvTweakNoIEProperties", "XP", row(9)),
    tweak(G6, "qvTweakNoNetSettingsAll", "XP", row(10)),
    tweak(G6, "qvTweakNoNetSettingsSecurity", "XP", row(11)),
    tweak(G6, "qvTweakNoNetSettingsConfid", "XP", row(12)),
    tweak(G6, "qvTweakNoNetSettingsContents", "XP", row(13)),
    tweak(G6, "qvTweakNoNetSettingsConnections", "XP", row(14)),
    tweak(G6, "qvTweakNoNetSettingsProgs", "XP", row(15)),
    tweak(G6, "qvTweakNoNetSettingsAdvanced", "XP", row(16)),
    tweak(G6, "qvTweakNoChangeIEAdvanced", "XP", row(17)),
};

}  // namespace

std::span<const DesignItem> designInternetPage() { return kPage; }

}  // namespace ost::shell

// Shortcut files and icons through the real shell objects, run under Wine, and
// the text and shell-object code tweaks against the real registry.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "base/utf.h"
#include "common/code_tweaks_suite.h"
#include "fakes/fakes.h"
#include "visuals/shell_links.h"
#include "win32/platform_win32.h"
#include "win32/registry_win32.h"

namespace ost::test {
namespace {
std::string codeTweaksScratch() {
    static std::atomic<int> n{0};
    return "Software\\OstrelleTest\\CodeTweaks" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++n);
}
INSTANTIATE_TEST_SUITE_P(Win32, CodeTweaksSuite,
                         ::testing::Values(RegistryTarget{
                             "win32", [] { return std::make_unique<reg::Win32Registry>(); }, codeTweaksScratch}),
                         targetName);
}  // namespace
}  // namespace ost::test

namespace ost::win32 {
namespace {

class ShellLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t tmp[MAX_PATH];
        GetTempPathW(MAX_PATH, tmp);
        static std::atomic<int> n{0};
        folder = narrow(tmp) + "ostrelle_links_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++n);
        pinned = folder + "\\Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\TaskBar";
        ASSERT_TRUE(files.createDirectories(pinned));
        wchar_t win[MAX_PATH];
        GetWindowsDirectoryW(win, MAX_PATH);
        windows = narrow(win);
    }
    void TearDown() override {
        for (const auto& f : files.list(pinned, "*")) DeleteFileW(wide(f).c_str());
        std::string p = pinned;
        while (p.size() > folder.size()) {
            RemoveDirectoryW(wide(p).c_str());
            p = p.substr(0, p.rfind('\\'));
        }
        RemoveDirectoryW(wide(folder).c_str());
    }

    // A shortcut made with the shell-link object itself.
    void make(const std::string& path, const std::string& target, const std::string& args, int show) {
        const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IShellLinkW* link = nullptr;
        ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                               reinterpret_cast<void**>(&link))));
        link->SetPath(wide(target).c_str());
        link->SetArguments(wide(args).c_str());
        link->SetWorkingDirectory(wide(windows).c_str());
        link->SetDescription(L"Explorer for tests");
        link->SetIconLocation(wide(target).c_str(), 0);
        link->SetShowCmd(show);
        IPersistFile* file = nullptr;
        ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))));
        EXPECT_TRUE(SUCCEEDED(file->Save(wide(path).c_str(), TRUE)));
        file->Release();
        link->Release();
        if (SUCCEEDED(com)) CoUninitialize();
    }
    // The ShellLinkHeader's ShowCommand field, from the file's own bytes.
    uint32_t showCommandInFile(const std::string& path) {
        auto bytes = files.read(path);
        EXPECT_TRUE(bytes && bytes->size() >= 0x40);
        if (!bytes || bytes->size() < 0x40) return 0;
        uint32_t v;
        std::memcpy(&v, bytes->data() + 0x3C, 4);
        return v;
    }
    bool fileHoldsText(const std::string& path, const std::string& text) {
        auto bytes = files.read(path);
        const std::wstring w = wide(text);
        const std::string needle(reinterpret_cast<const char*>(w.data()), w.size() * 2);
        return bytes && bytes->find(needle) != std::string::npos;
    }

    Win32Files files;
    Win32ShellLinks links;
    std::string folder, pinned, windows;
};

TEST_F(ShellLinkTest, ReadsWritesAndSavesToTheSameFile) {
    const std::string path = pinned + "\\Windows Explorer.lnk";
    const std::string target = windows + "\\explorer.exe";
    make(path, target, "/n,::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", SW_SHOWNORMAL);
    ASSERT_EQ(showCommandInFile(path), 1u);
    make(path, target, "/n,::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", SW_SHOWMINNOACTIVE);
    ASSERT_EQ(showCommandInFile(path), 7u);

    visuals::TShellLinkInfoStruct info;
    info.FullPathAndNameOfLinkFile = path;
    ASSERT_TRUE(visuals::GetLinkInfo(links, info));
    EXPECT_NE(asciiLower(info.FullPathAndNameOfFileToExecute).find("explorer.exe"), std::string::npos);
    EXPECT_EQ(info.ParamStringsOfFileToExecute, "/n,::{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
    EXPECT_EQ(asciiLower(info.FullPathAndNameOfWorkingDirectroy), asciiLower(windows));
    EXPECT_EQ(info.Description, "Explorer for tests");
    EXPECT_EQ(info.FullPathAndNameOfLinkFile, path);
    EXPECT_EQ(info.ShowCommand, 7);  // as the file says

    // Documents, minimised: both written into the file itself.
    const std::string documents = "/n,::{450D8FBA-AD25-11D0-98A8-0800361B1103}";
    ASSERT_TRUE(visuals::SetLinkParameterToExecute(links, path, documents));
    ASSERT_TRUE(visuals::SetLinkWindowStatus(links, path, 7));
    EXPECT_EQ(showCommandInFile(path), 7u);
    EXPECT_TRUE(fileHoldsText(path, documents));
    ASSERT_TRUE(visuals::SetLinkWindowStatus(links, path, 3));
    EXPECT_EQ(showCommandInFile(path), 3u);
    info = {};
    info.FullPathAndNameOfLinkFile = path;
    ASSERT_TRUE(visuals::GetLinkInfo(links, info));
    EXPECT_EQ(info.ParamStringsOfFileToExecute, documents);
    // Cleared arguments.
    ASSERT_TRUE(visuals::SetLinkParameterToExecute(links, path, ""));
    info = {};
    info.FullPathAndNameOfLinkFile = path;
    ASSERT_TRUE(visuals::GetLinkInfo(links, info));
    EXPECT_EQ(info.ParamStringsOfFileToExecute, "");
    EXPECT_EQ(showCommandInFile(path), 3u);  // changing the arguments keeps the window state
    EXPECT_EQ(info.ShowCommand, 3);

    // A missing shortcut is neither read nor written.
    info = {};
    info.FullPathAndNameOfLinkFile = pinned + "\\missing.lnk";
    info.Description = "kept";
    EXPECT_FALSE(visuals::GetLinkInfo(links, info));
    EXPECT_EQ(info.Description, "kept");
    EXPECT_FALSE(visuals::SetLinkWindowStatus(links, pinned + "\\missing.lnk", 1));
    EXPECT_FALSE(files.exists(pinned + "\\missing.lnk"));
}

TEST_F(ShellLinkTest, FindsThePinnedExplorerShortcut) {
    fakes::FakeSystem system;
    system.appData = folder;
    visuals::TShellLinkInfoStruct info;
    EXPECT_EQ(visuals::GetTaskbarExplorerLink(files, system, links, info), "");
    make(pinned + "\\Notepad.lnk", windows + "\\notepad.exe", "", SW_SHOWNORMAL);
    EXPECT_EQ(visuals::GetTaskbarExplorerLink(files, system, links, info), "");
    make(pinned + "\\Explorer.lnk", windows + "\\explorer.exe", "", SW_SHOWNORMAL);
    EXPECT_EQ(visuals::GetTaskbarExplorerLink(files, system, links, info), pinned + "\\Explorer.lnk");
}

// A one-image .ico file: its header, and the image's own header.
void expectOneImageIco(const platform::IconImage& icon) {
    ASSERT_TRUE(icon.ico);
    const auto& b = *icon.ico;
    ASSERT_GT(b.size(), 6u + 16u + 40u);
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 6), (std::vector<uint8_t>{0, 0, 1, 0, 1, 0}));
    EXPECT_GT(icon.width, 0);
    EXPECT_GT(icon.height, 0);
    EXPECT_EQ(b[6], icon.width % 256);
    uint32_t size, offset, header;
    std::memcpy(&size, b.data() + 14, 4);
    std::memcpy(&offset, b.data() + 18, 4);
    std::memcpy(&header, b.data() + offset, 4);
    EXPECT_EQ(offset, 22u);
    EXPECT_EQ(offset + size, b.size());
    EXPECT_EQ(header, 40u);
}

TEST_F(ShellLinkTest, IconsFromALibraryAndFromAnIcoFile) {
    Win32Icons icons;
    wchar_t sys[MAX_PATH];
    GetSystemDirectoryW(sys, MAX_PATH);
    const std::string shell32 = narrow(sys) + "\\shell32.dll";
    auto fromLibrary = icons.extract(shell32, 3);
    ASSERT_TRUE(fromLibrary);
    expectOneImageIco(*fromLibrary);

    // What came out is itself an .ico file that the system reads back.
    const std::string ico = pinned + "\\arrow.ico";
    ASSERT_TRUE(files.write(ico, std::string(fromLibrary->ico->begin(), fromLibrary->ico->end())));
    auto fromFile = icons.extract(ico, 0);
    ASSERT_TRUE(fromFile);
    expectOneImageIco(*fromFile);
    EXPECT_EQ(fromFile->width, fromLibrary->width);
    EXPECT_EQ(fromFile->height, fromLibrary->height);

    EXPECT_FALSE(icons.extract(pinned + "\\missing.dll", 0));
    EXPECT_FALSE(icons.extract(shell32, 100000));
}

}  // namespace
}  // namespace ost::win32

// The logon picture under Wine: a real photograph of more than 256000 bytes
// (made with ImageMagick when the tests are built) chosen through the handler
// is fitted in the real progress window, with the worker's calls posted into
// the message queue, a real temporary file and the real files; the picture
// written on Apply is under the limit and decodes.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "app/data_module.h"
#include "fakes/fakes.h"
#include "registry/memory_registry.h"
#include "shell/main_window.h"
#include "visuals/jpeg.h"
#include "visuals/jpeg_conversion.h"
#include "win32/converting_window.h"
#include "win32/platform_win32.h"

namespace ost::win32 {
namespace {

namespace fs = std::filesystem;

std::string exeFolder() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(std::wstring(path, n)).parent_path().string() + "\\";
}

// The system folder of a scratch directory, so Apply does not write into the prefix's system32.
struct ScratchSystem : Win32System {
    std::string folder;
    std::string systemFolder() override { return folder; }
};

int ourTempFiles() {
    int n = 0;
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path()))
        if (e.path().filename().string().rfind("ost", 0) == 0 && e.path().extension() == ".tmp") ++n;
    return n;
}

// The main window over the real files and temporary folder, the memory registry and fakes elsewhere.
struct LogonPictureWin32 : ::testing::Test {
    Win32Files files;
    ScratchSystem system;
    reg::MemoryRegistry registry;
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    fakes::FakeDesktopListView listView;
    fakes::FakeInstance instance;
    fakes::FakeClock clock;
    fakes::FakeResources resources;
    fakes::FakeShellLinks links;
    fakes::FakeIcons icons;
    fakes::FakeSecrets secrets;
    platform::Platform platform{registry, dialogs, shell, listView, system, instance, clock, files, resources, links, icons, secrets};
    std::unique_ptr<shell::Functions> functions;
    app::TfmDataModule dataModule;
    std::unique_ptr<shell::TfmTweaks> w;
    const std::string photo = exeFolder() + "logon_photo.jpg";
    fs::path scratch;
    int tempBefore = ourTempFiles();

    void SetUp() override {
        scratch = fs::temp_directory_path() / ("ost_logon_" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(scratch);
        system.folder = scratch.string();
        resources.libraries["ThemeDefault.dll"]["resOEMBackground"] = {0xFF, 0xD8, 0xFF, 0xD9};
        functions = std::make_unique<shell::Functions>(files, system, shell, listView, exeFolder());
        dataModule.StartedSectionID = 8;
        w = std::make_unique<shell::TfmTweaks>(platform, *functions, dataModule);
        w->FormCreate();
        const auto original = files.read(photo);
        ASSERT_TRUE(original) << photo << " is made by the build (ImageMagick)";
        ASSERT_GT(original->size(), static_cast<size_t>(visuals::kLogonPictureLimit));
    }
    void TearDown() override {
        w.reset();
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }
};

TEST_F(LogonPictureWin32, ALargePhotographIsFittedInTheProgressWindowAndWrittenOnApply) {
    std::string lastStep;
    int windows = 0;
    w->showConvertingWindow = [&](visuals::TfmConvertingJPGImage& fm) {
        ++windows;
        showConvertingWindow(fm, nullptr);
        lastStep = fm.form.get("lbProgress").caption();
        EXPECT_TRUE(fm.closed());
        EXPECT_FALSE(fm.cancelled());
    };
    dialogs.openAnswers = {photo};
    w->form.get("linkOEMBackground").userClick();

    ASSERT_EQ(windows, 1);
    EXPECT_TRUE(dialogs.of("message").empty());
    EXPECT_TRUE(w->Is_JPEG_CONVERTING_Succeeded);
    ASSERT_TRUE(w->codeState.logonPicture);
    const size_t fitted = w->codeState.logonPicture->size();
    EXPECT_LT(fitted, static_cast<size_t>(visuals::kLogonPictureLimit));
    // The last step shown is the one that fitted.
    EXPECT_EQ(lastStep.rfind("100% ", 0), 0u) << lastStep;
    EXPECT_NE(lastStep.find(": " + std::to_string((fitted + 512) / 1024) + " "), std::string::npos) << lastStep;
    EXPECT_EQ(tweaks::pendingIdentifiers(w->Tool), std::vector<int>{12});

    w->btApplyClick();
    EXPECT_TRUE(w->lastFailures().empty());
    const auto written = files.read(system.folder + "\\oobe\\info\\backgrounds\\backgroundDefault.jpg");
    ASSERT_TRUE(written);
    EXPECT_LT(written->size(), static_cast<size_t>(visuals::kLogonPictureLimit));
    const auto decoded = visuals::decodeJpeg(*written);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 1920);
    EXPECT_EQ(decoded->height, 1080);
    EXPECT_EQ(ourTempFiles(), tempBefore);
}

TEST_F(LogonPictureWin32, TheCloseBoxCancelsTheConversion) {
    const auto before = w->form.get("imgOEMBackground").picture();
    w->showConvertingWindow = [&](visuals::TfmConvertingJPGImage& fm) {
        std::thread closer([] {
            for (int i = 0; i < 500; ++i) {
                HWND h = FindWindowW(L"TfmConvertingJPGImage", nullptr);
                if (h != nullptr && IsWindowVisible(h)) {
                    PostMessageW(h, WM_CLOSE, 0, 0);
                    return;
                }
                Sleep(10);
            }
        });
        showConvertingWindow(fm, nullptr);
        closer.join();
        EXPECT_TRUE(fm.cancelled());
    };
    dialogs.openAnswers = {photo};
    w->form.get("linkOEMBackground").userClick();
    EXPECT_EQ(w->form.get("imgOEMBackground").picture(), before);
    EXPECT_TRUE(tweaks::pendingIdentifiers(w->Tool).empty());
    EXPECT_FALSE(w->codeState.logonPicture);
    EXPECT_EQ(ourTempFiles(), tempBefore);
}

}  // namespace
}  // namespace ost::win32

// The logon background picture: its choice, its fitting under 256000 bytes in
// the progress window, the return to the default picture, and the worker.
#include <gtest/gtest.h>

#include "common/test_pictures.h"
#include "fakes/window_fixture.h"
#include "shell/logon_background.h"
#include "visuals/jpeg.h"
#include "visuals/jpeg_conversion.h"

using namespace ost;
using visuals::Convertion;
using visuals::kLogonPictureLimit;

namespace {

constexpr const char* kChosen = "D:\\Pictures\\logon.jpg";
constexpr const char* kSystemPicture = "C:\\Windows\\System32\\oobe\\info\\backgrounds\\backgroundDefault.jpg";
constexpr const char* kLogonKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Authentication\\LogonUI\\Background";

// Encoded once: 640x480 with heavy grain is over the limit at quality 99 and
// under it a few steps lower.
const std::string& grainyJpeg() {
    static const std::string jpeg = visuals::encodeJpeg(test::grainyPhoto(640, 480, 40), 100);
    return jpeg;
}
const std::string& smallJpeg() {
    static const std::string jpeg = visuals::encodeJpeg(test::grainyPhoto(64, 48, 10), 90);
    return jpeg;
}

// Records what the progress window shows.
struct ProgressLog : form::Observer {
    std::vector<std::string> texts;
    std::vector<int> positions;
    void propertyChanged(form::Component& c, form::Prop p) override {
        if (c.name() == "lbProgress" && p == form::Prop::Caption) texts.push_back(c.caption());
        if (c.name() == "ProgressBarConvertingInfo" && p == form::Prop::Position) positions.push_back(c.position());
    }
};

struct LogonPictureTest : ::testing::Test, fakes::WindowFixture {
    ProgressLog log;
    int windows = 0;
    bool cancelAtFirstStep = false;
    std::vector<std::string> tempFilesWhileShown;
    std::string caption, description, cancelText;

    shell::TfmTweaks& create() {
        setOs("7");
        dataModule.StartedSectionID = 8;
        auto& w = WindowFixture::create();
        w.applicationTitle = "Quorvane 7: Logon";
        // The modal display: the worker's posted calls run here, on this thread.
        w.showConvertingWindow = [this](visuals::TfmConvertingJPGImage& fm) {
            ++windows;
            caption = fm.form.root().caption();
            description = fm.form.get("lbLabelConvertingInfo").caption();
            cancelText = fm.form.get("btCancel").caption();
            tempFilesWhileShown = files.list(files.tempFolder, "*");
            fm.form.setObserver(&log);
            fm.FormCreate();
            while (!fm.closed()) {
                fm.queue.waitAndDrain(std::chrono::milliseconds(20));
                if (cancelAtFirstStep && !log.texts.empty()) fm.btCancelClick();
            }
            fm.finishWorker();
            fm.form.setObserver(nullptr);
        };
        return w;
    }
    void choose(const std::string& bytes) {
        files.files[kChosen] = bytes;
        dialogs.openAnswers = {std::string(kChosen)};
        c("linkOEMBackground").userClick();
    }
    std::vector<int> pending() { return tweaks::pendingIdentifiers(w->Tool); }
    std::vector<std::string> tempFiles() { return files.list(files.tempFolder, "*"); }
    std::string preview() {
        auto p = c("imgOEMBackground").picture();
        return p ? std::string(p->begin(), p->end()) : std::string();
    }
    void expectNothingTaken(const std::string& before) {
        EXPECT_EQ(preview(), before);
        EXPECT_TRUE(pending().empty());
        EXPECT_FALSE(w->IsChangeQV);
        EXPECT_FALSE(w->codeState.logonPicture);
        EXPECT_FALSE(c("btOEMBackgroundRestore").visible());
        EXPECT_TRUE(tempFiles().empty());
    }
};

std::string defaultPicture() {
    const auto& d = fakes::WindowFixture::kDefaultLogonPicture;
    return std::string(d.begin(), d.end());
}

// ---- The choice ----

TEST_F(LogonPictureTest, ASmallJpegIsTakenAtOnceAndWrittenOnApply) {
    auto& w = create();
    choose(smallJpeg());

    const auto open = dialogs.of("open");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].open.filter, "JPEG images (*.jpg)|*.jpg");
    EXPECT_EQ(open[0].open.defaultExt, ".jpg");
    EXPECT_EQ(open[0].open.initialDir, "C:\\Q\\");
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(preview(), smallJpeg());
    EXPECT_EQ(pending(), std::vector<int>{12});
    EXPECT_TRUE(w.IsChangeQV);
    EXPECT_TRUE(w.Is_JPEG_CONVERTING_Succeeded);
    EXPECT_TRUE(c("btOEMBackgroundRestore").visible() && c("btOEMBackgroundRestore").enabled());

    w.btApplyClick();
    EXPECT_TRUE(w.lastFailures().empty());
    EXPECT_EQ(files.files[kSystemPicture], smallJpeg());
    EXPECT_EQ(value(reg::Root::LocalMachine, kLogonKey, "OEMBackground"), reg::makeDword(1));

    // The next choice starts in the folder of this one.
    dialogs.openAnswers = {std::nullopt};
    c("imgOEMBackground").userClick();
    EXPECT_EQ(dialogs.of("open").back().open.initialDir, "D:\\Pictures\\");
}

TEST_F(LogonPictureTest, AFileOfExactlyTheLimitIsUsedWithoutConversion) {
    create();
    const std::string exact = test::paddedJpeg(smallJpeg(), kLogonPictureLimit);
    ASSERT_EQ(exact.size(), static_cast<size_t>(kLogonPictureLimit));
    choose(exact);
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(preview(), exact);
    EXPECT_EQ(pending(), std::vector<int>{12});
}

TEST_F(LogonPictureTest, CancelledDialogChangesNothing) {
    create();
    const std::string before = preview();
    dialogs.openAnswers = {std::nullopt};
    c("imgOEMBackground").userClick();
    expectNothingTaken(before);
}

// A picture that cannot be used says why and leaves the preview and the change set alone.
TEST_F(LogonPictureTest, APictureThatCannotBeUsedSaysWhyAndTakesNothing) {
    const std::string big = grainyJpeg();
    struct Case {
        const char* what;
        std::string bytes;
        std::function<void(fakes::FakeFiles&)> setUp;
        const char* says;
    } cases[] = {
        {"PNG", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(400, 'p'), nullptr, "is not a JPEG picture"},
        {"cut short", big.substr(0, 600), nullptr, "is not a JPEG picture"},
        {"empty", "", nullptr, "is not a JPEG picture"},
        {"unreadable", big, [](fakes::FakeFiles& f) { f.unreadable[kChosen] = "The device is not ready."; },
         "The device is not ready."},
        {"no temporary file", big, [](fakes::FakeFiles& f) { f.tempFails = true; }, "Access is denied."},
        {"temporary file not writable", big,
         [](fakes::FakeFiles& f) {
             f.unwritable[f.tempFolder + "\\ost" + std::to_string(f.tempCount + 1) + ".tmp"] = "The disk is full.";
         },
         "The disk is full."},
    };
    for (auto& k : cases) {
        create();
        const std::string before = preview();
        files.unreadable.clear();
        files.unwritable.clear();
        files.tempFails = false;
        if (k.setUp) k.setUp(files);
        dialogs.shown.clear();
        choose(k.bytes);
        SCOPED_TRACE(k.what);
        expectNothingTaken(before);
        EXPECT_EQ(windows, 0);
        const auto said = dialogs.of("message");
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].text.find(k.says), std::string::npos) << said[0].text;
        EXPECT_EQ(said[0].icon, platform::Icon::Warning);
        EXPECT_FALSE(w->Is_JPEG_CONVERTING_Succeeded);
    }
}

// ---- The conversion ----

TEST_F(LogonPictureTest, ALargeJpegIsFittedAtTheFirstQualityUnderTheLimit) {
    auto& w = create();
    const std::string& big = grainyJpeg();
    ASSERT_GT(big.size(), static_cast<size_t>(kLogonPictureLimit));
    choose(big);

    ASSERT_EQ(windows, 1);
    EXPECT_EQ(caption, "Converting the picture. Please wait...");
    EXPECT_NE(description.find("256000"), std::string::npos);
    EXPECT_EQ(cancelText, "Cancel");
    // The temporary file lies in the user's temporary folder, not beside the program.
    ASSERT_EQ(tempFilesWhileShown.size(), 1u);
    EXPECT_FALSE(files.exists(std::string(kFolder) + "temp.jpg"));

    // One step per quality from 99 down, the first "0% ", the last the first under the limit.
    ASSERT_GE(log.texts.size(), 2u);
    EXPECT_EQ(log.texts.front().rfind("0% completed; Quality: 99%; File size: ", 0), 0u) << log.texts.front();
    const auto source = visuals::decodeJpeg(big);
    ASSERT_TRUE(source);
    const int last = 99 - static_cast<int>(log.texts.size()) + 1;
    for (size_t i = 0; i < log.texts.size(); ++i)
        EXPECT_NE(log.texts[i].find("Quality: " + std::to_string(99 - static_cast<int>(i)) + "%;"), std::string::npos);
    const std::string fitted = visuals::encodeJpeg(*source, last);
    EXPECT_LT(fitted.size(), static_cast<size_t>(kLogonPictureLimit));
    EXPECT_GE(visuals::encodeJpeg(*source, last + 1).size(), static_cast<size_t>(kLogonPictureLimit));
    const auto first = static_cast<long long>(visuals::encodeJpeg(*source, 99).size());
    EXPECT_EQ(log.positions.back(),
              visuals::conversionProgress(static_cast<long long>(fitted.size()), first - kLogonPictureLimit));
    EXPECT_EQ(log.texts.back(), visuals::progressText({}, log.positions.back(), last, static_cast<long long>(fitted.size())));

    EXPECT_EQ(preview(), fitted);
    EXPECT_EQ(*w.codeState.logonPicture, std::vector<uint8_t>(fitted.begin(), fitted.end()));
    EXPECT_EQ(pending(), std::vector<int>{12});
    EXPECT_TRUE(w.Is_JPEG_CONVERTING_Succeeded);
    EXPECT_TRUE(tempFiles().empty());

    w.btApplyClick();
    EXPECT_EQ(files.files[kSystemPicture], fitted);
}

TEST_F(LogonPictureTest, AFirstResultUnderTheLimitShows100AndEndsAfterOneStep) {
    create();
    // A small picture in a big file (large metadata): quality 99 already fits.
    const std::string padded = test::paddedJpeg(smallJpeg(), 300000);
    choose(padded);
    ASSERT_EQ(windows, 1);
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(log.texts[0].rfind("100% completed; Quality: 99%;", 0), 0u) << log.texts[0];
    EXPECT_EQ(log.positions, std::vector<int>{100});
    EXPECT_EQ(pending(), std::vector<int>{12});
}

TEST_F(LogonPictureTest, CancelLeavesThePreviousPictureNoPendingChangeAndNoTemporaryFile) {
    auto& w = create();
    const std::string before = preview();
    cancelAtFirstStep = true;
    choose(grainyJpeg());
    ASSERT_EQ(windows, 1);
    expectNothingTaken(before);
    EXPECT_FALSE(w.Is_JPEG_CONVERTING_Succeeded);
    EXPECT_TRUE(dialogs.of("message").empty());

    // A later choice works as the first would have.
    cancelAtFirstStep = false;
    choose(smallJpeg());
    EXPECT_EQ(preview(), smallJpeg());
    EXPECT_EQ(pending(), std::vector<int>{12});
}

TEST_F(LogonPictureTest, WithoutANativeViewTheWindowRunsHeadless) {
    auto& w = create();
    w.showConvertingWindow = nullptr;
    choose(grainyJpeg());
    EXPECT_EQ(pending(), std::vector<int>{12});
    EXPECT_LT(preview().size(), static_cast<size_t>(kLogonPictureLimit));
    EXPECT_TRUE(visuals::decodeJpeg(preview()));
}

// ---- Restoring the default ----

TEST_F(LogonPictureTest, RestoreShowsTheDefaultHidesTheButtonAndSwitchesOffOnApply) {
    auto& w = create();
    choose(smallJpeg());
    w.btApplyClick();
    ASSERT_EQ(value(reg::Root::LocalMachine, kLogonKey, "OEMBackground"), reg::makeDword(1));

    dialogs.messageAnswers = {platform::Answer::No};
    c("btOEMBackgroundRestore").userClick();
    EXPECT_EQ(preview(), smallJpeg());
    EXPECT_TRUE(pending().empty());

    dialogs.messageAnswers = {platform::Answer::Yes};
    c("btOEMBackgroundRestore").userClick();
    const auto asked = dialogs.of("message").back();
    EXPECT_EQ(asked.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(asked.icon, platform::Icon::Question);
    EXPECT_EQ(preview(), defaultPicture());
    EXPECT_FALSE(c("btOEMBackgroundRestore").visible() || c("btOEMBackgroundRestore").enabled());
    EXPECT_EQ(pending(), std::vector<int>{12});
    EXPECT_FALSE(w.codeState.logonPicture);

    w.btApplyClick();
    EXPECT_EQ(value(reg::Root::LocalMachine, kLogonKey, "OEMBackground"), reg::makeDword(0));
}

// ---- The worker and its progress ----

TEST(ConversionProgress, FollowsTheFormulaAndNeverDividesByZero) {
    const long long L = kLogonPictureLimit;
    struct Case {
        long long size, reference;
        int p;
    } cases[] = {
        {L + 1000, 1000, 0},      // the first step
        {L + 500, 1000, 50},      // halfway
        {L + 5, 1000, 100},       // 99.5 rounds to the even 100
        {L + 15, 1000, 98},       // 98.5 rounds to the even 98
        {L - 10, 1000, 99},       // just under
        {L + 3000, 1000, 0},      // larger than the first: not below 0
        {L, 0, 100},              // a first result of exactly the limit
        {L - 1, -1, 100},         // a first result already under it
    };
    for (const auto& k : cases)
        EXPECT_EQ(visuals::conversionProgress(k.size, k.reference), k.p) << k.size << " " << k.reference;
    // Kilobytes are rounded the same way: 1536 bytes are 2 KB, 2560 bytes are 2 KB.
    EXPECT_EQ(visuals::progressText({}, 7, 42, 1536), "7% completed; Quality: 42%; File size: 2 KB");
    EXPECT_EQ(visuals::progressText({}, 7, 42, 2560), "7% completed; Quality: 42%; File size: 2 KB");
}

TEST(ConvertionWorker, AStopWritesNothingAndNeverSucceeds) {
    fakes::FakeFiles files;
    const std::string temp = "T:\\ost1.tmp";
    files.files[temp] = grainyJpeg();
    Convertion worker(files, temp, {});
    int steps = 0;
    bool succeeded = false;
    worker.onProgress = [&](int, const std::string&) {
        if (++steps == 2) worker.stop();
    };
    worker.onSucceeded = [&] { succeeded = true; };
    worker.Execute();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(worker.outcome(), Convertion::Outcome::Stopped);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(files.files[temp], grainyJpeg());
}

TEST(ConvertionWorker, ReportsAnUnreadablePictureAndAResultItCannotWrite) {
    fakes::FakeFiles files;
    files.files["T:\\a.tmp"] = "not a picture";
    Convertion a(files, "T:\\a.tmp", {});
    a.Execute();
    EXPECT_EQ(a.outcome(), Convertion::Outcome::Unreadable);

    files.files["T:\\b.tmp"] = test::paddedJpeg(smallJpeg(), 300000);
    Convertion b(files, "T:\\b.tmp", {});
    files.unwritable["T:\\b.tmp"] = "The disk is full.";
    b.Execute();
    EXPECT_EQ(b.outcome(), Convertion::Outcome::NotWritten);
    EXPECT_EQ(b.writeError(), "The disk is full.");
}

TEST(ConvertionWorker, APostedCallThatThrowsIsReportedAndTheNextOneStillRuns) {
    fakes::RecordedErrors errors;
    visuals::UiQueue queue;
    bool closed = false;
    queue.post([] { throw std::runtime_error("the progress line failed"); });
    queue.post([&] { closed = true; });
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_TRUE(closed);
    EXPECT_EQ(errors.list(), (std::vector<base::EscapedError>{{"posted call", "the progress line failed"}}));
}

TEST(ConvertionWorker, AnErrorOnTheWorkerIsReportedAndClosesTheWindow) {
    // Out of memory holding a huge picture, say: nothing that Execute expects.
    struct Throwing : fakes::FakeFiles {
        std::optional<std::string> read(const std::string&) override {
            throw std::runtime_error("the picture is too large to hold");
        }
    } files;
    fakes::RecordedErrors errors;
    visuals::TfmConvertingJPGImage fm(files, "T:\\c.tmp", {});
    fm.FormCreate();
    fm.runModal();  // ends once the worker has closed the window
    fm.finishWorker();
    EXPECT_EQ(fm.outcome(), Convertion::Outcome::Failed);
    EXPECT_EQ(errors.list(), (std::vector<base::EscapedError>{{"picture conversion", "the picture is too large to hold"}}));
}

TEST(JpegCodec, RoundTripsAndRefusesOtherFormats) {
    const auto image = test::grainyPhoto(33, 17, 5);
    const std::string jpeg = visuals::encodeJpeg(image, 80);
    const auto back = visuals::decodeJpeg(jpeg);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 33);
    EXPECT_EQ(back->height, 17);
    EXPECT_LT(visuals::encodeJpeg(image, 10).size(), jpeg.size());
    EXPECT_FALSE(visuals::decodeJpeg(""));
    EXPECT_FALSE(visuals::decodeJpeg(std::string("\xFF\xD8\xFF", 3)));
    EXPECT_FALSE(visuals::decodeJpeg("GIF89a"));
}

}  // namespace

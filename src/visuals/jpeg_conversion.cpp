#include "visuals/jpeg_conversion.h"

#include <algorithm>
#include <optional>

#include "base/error_report.h"
#include "visuals/jpeg.h"

namespace ost::visuals {

namespace {

// num / den rounded to the nearest whole number, halves to the even one (num >= 0, den > 0).
long long roundHalfEven(long long num, long long den) {
    long long q = num / den;
    const long long twice = 2 * (num % den);
    if (twice > den || (twice == den && (q & 1) != 0)) ++q;
    return q;
}

using form::DesignItem;
using form::Kind;

const DesignItem kDesign[] = {
    {.kind = Kind::Image, .name = "imgConvertingImage", .left = 8, .top = 8, .width = 48, .height = 48},
    {.kind = Kind::Label, .name = "lbLabelConvertingInfo", .left = 64, .top = 8, .width = 294, .height = 48,
     .caption = "The selected image must be converted to use it as the Log On Screen background. Please wait..."},
    {.kind = Kind::ProgressBar, .name = "ProgressBarConvertingInfo", .left = 8, .top = 64, .width = 350, .height = 17,
     .min = 0, .max = 100},
    {.kind = Kind::Label, .name = "lbProgress", .left = 8, .top = 85, .width = 350, .height = 15, .caption = "0% completed..."},
    {.kind = Kind::Button, .name = "btCancel", .left = 283, .top = 106, .width = 75, .height = 25, .caption = "Cancel",
     .onClick = "btCancelClick"},
};

}  // namespace

int conversionProgress(long long size, long long reference) {
    if (reference <= 0) return 100;
    const long long distance = size >= kLogonPictureLimit ? size - kLogonPictureLimit : kLogonPictureLimit - size;
    const long long p = 100 - roundHalfEven(100 * distance, reference);
    return static_cast<int>(std::clamp<long long>(p, 0, 100));
}

std::string progressText(const ConverterTexts& t, int pos, int quality, long long size) {
    return std::to_string(pos) + "% " + t.completed + "; " + t.quality + ": " + std::to_string(quality) + "%; " +
           t.fileSize + ": " + std::to_string(roundHalfEven(size, 1024)) + " " + t.kbytes;
}

// ---- UiQueue ----

void UiQueue::post(std::function<void()> call) {
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    posted_.notify_all();
    if (wake) wake();
}

size_t UiQueue::drain() {
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(calls_);
    }
    // One call that throws is reported; the calls after it still run (a Close after a failed Progress).
    for (auto& call : ready) base::guarded("posted call", call);
    return ready.size();
}

size_t UiQueue::waitAndDrain(std::chrono::milliseconds timeout) {
    {
        std::unique_lock lock(mutex_);
        posted_.wait_for(lock, timeout, [this] { return !calls_.empty(); });
    }
    return drain();
}

bool UiQueue::empty() const {
    std::lock_guard lock(mutex_);
    return calls_.empty();
}

// ---- Convertion ----

Convertion::Convertion(platform::Files& files, std::string tempFile, ConverterTexts texts)
    : files_(files), tempFile_(std::move(tempFile)), texts_(std::move(texts)) {}

void Convertion::stop() {
    std::lock_guard lock(commit_);
    stop_ = true;
}

void Convertion::Execute() {
    auto end = [this](Outcome o) { outcome_ = stop_ ? Outcome::Stopped : o; };
    std::optional<RgbImage> source;
    if (auto bytes = files_.read(tempFile_)) source = decodeJpeg(*bytes);
    if (!source) return end(Outcome::Unreadable);

    long long reference = 0;
    for (int q = 99; q >= 1; --q) {
        if (stop_) return end(Outcome::Stopped);
        std::string result = encodeJpeg(*source, q);
        if (stop_) return end(Outcome::Stopped);
        const auto s = static_cast<long long>(result.size());
        if (q == 99) reference = s - kLogonPictureLimit;
        Pos = conversionProgress(s, reference);
        add_str = progressText(texts_, Pos, q, s);
        if (onProgress) onProgress(Pos, add_str);
        if (s < kLogonPictureLimit) {
            {
                std::lock_guard lock(commit_);
                if (stop_) return end(Outcome::Stopped);
                if (!files_.write(tempFile_, result)) {
                    writeError_ = files_.lastError();
                    return end(Outcome::NotWritten);
                }
                outcome_ = Outcome::Succeeded;
            }
            if (onSucceeded) onSucceeded();
            return;
        }
    }
    end(Outcome::TooLarge);
}

// ---- TfmConvertingJPGImage ----

std::span<const form::DesignItem> convertingWindowDesign() { return kDesign; }

TfmConvertingJPGImage::TfmConvertingJPGImage(platform::Files& files, std::string tempFile, ConverterTexts texts)
    : worker_(files, std::move(tempFile), std::move(texts)) {
    form.root().setBounds({0, 0, 366, 137});
    form.root().setCaption("Converting image. Please wait...");
    form.build(kDesign);
    form::Form::Handlers h;
    h.click["btCancelClick"] = [this](form::Component&) { btCancelClick(); };
    form.bind(h);
    // The worker's reports reach the window only through the queue.
    worker_.onProgress = [this](int pos, const std::string& text) {
        queue.post([this, pos, text] { Progress(pos, text); });
    };
    worker_.onSucceeded = [this] { queue.post([this] { Close(); }); };
}

TfmConvertingJPGImage::~TfmConvertingJPGImage() { finishWorker(); }

void TfmConvertingJPGImage::FormCreate() {
    if (thread_.joinable()) return;
    thread_ = std::thread([this] {
        // Nothing may leave the thread's entry (that would end the process): an
        // error is reported and closes the window like any other failed conversion.
        if (!base::guarded("picture conversion", [this] { worker_.Execute(); })) worker_.failed();
        ended_ = true;
        const auto o = worker_.outcome();
        // A picture that cannot be read, a result that cannot be written or an
        // error ends the conversion; one that does not fit even at quality 1 keeps
        // the window with its last progress until the user cancels.
        if (o == Convertion::Outcome::Unreadable || o == Convertion::Outcome::NotWritten ||
            o == Convertion::Outcome::Failed)
            queue.post([this] { Close(); });
        else
            queue.post([] {});  // wakes a waiting window thread
    });
}

void TfmConvertingJPGImage::btCancelClick() {
    if (closed_) return;
    cancelled_ = true;
    worker_.stop();
    Close();
}

bool TfmConvertingJPGImage::Close() {
    if (closed_) return false;
    closed_ = true;
    if (onClosed) onClosed();
    return true;
}

void TfmConvertingJPGImage::Progress(int Pos, const std::string& add_str) {
    form.get("ProgressBarConvertingInfo").setPosition(Pos);
    form.get("lbProgress").setCaption(add_str);
}

void TfmConvertingJPGImage::runModal() {
    while (!closed_) {
        queue.waitAndDrain(std::chrono::milliseconds(50));
        if (!closed_ && (!thread_.joinable() || ended_) && queue.empty()) btCancelClick();
    }
}

void TfmConvertingJPGImage::finishWorker() {
    worker_.stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace ost::visuals

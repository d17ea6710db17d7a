// Fitting the logon background picture under the size Windows accepts: the
// worker Convertion, the progress window TfmConvertingJPGImage that shows it,
// and the queue through which the worker reaches the window's thread.
//
// The worker runs on a thread of its own. It decodes the picture once and
// keeps the pixels, then encodes them at quality 99, 98, ... down to 1 until a
// result is smaller than the limit; every step starts from the same pixels, so
// the loss of one step never carries into the next. After each step it posts
// its progress to the window; after the first small enough result it writes
// that result over the temporary file and posts the window's closing.
//
// Stopping: Cancel sets the worker's stop flag. The worker looks at it before
// and after every encode, and writing the result and declaring success happen
// under the same lock as the stop, so once Cancel has returned the worker
// writes nothing more and never succeeds. The window waits for the worker to
// end before it goes (at most one encode), so no step outlives the choice that
// started it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "form/form.h"
#include "platform/files.h"

namespace ost::visuals {

// Windows shows a custom logon background only from a file smaller than this.
constexpr long long kLogonPictureLimit = 256000;

// Progress of a step with result size `size`, where `reference` is the first
// step's size minus the limit: 100 - round(100 * |size - limit| / reference),
// within 0..100. A first result at or under the limit (reference <= 0) shows 100.
int conversionProgress(long long size, long long reference);

// The language's words of the progress line.
struct ConverterTexts {
    std::string completed = "completed", quality = "Quality", fileSize = "File size", kbytes = "KB";
};
// "37% completed; Quality: 71%; File size: 402 KB"
std::string progressText(const ConverterTexts& t, int pos, int quality, long long size);

// Calls posted from any thread, run on the window's thread by drain().
class UiQueue {
public:
    void post(std::function<void()> call);
    // Runs every call queued so far, in order; returns how many ran.
    size_t drain();
    // Waits until a call is queued or the time is up, then drains.
    size_t waitAndDrain(std::chrono::milliseconds timeout);
    bool empty() const;
    // Told after each post, on the posting thread (the native view posts a
    // message to its window here so that its thread drains the queue).
    std::function<void()> wake;

private:
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> calls_;
};

class Convertion {
public:
    enum class Outcome {
        Running,
        Succeeded,   // the result is in the temporary file
        TooLarge,    // even quality 1 is not under the limit
        Unreadable,  // the temporary file is no readable JPEG
        NotWritten,  // the result could not be written
        Stopped,     // stopped before it ended
        Failed,      // an unexpected error ended it (reported by the thread's entry)
    };
    Convertion(platform::Files& files, std::string tempFile, ConverterTexts texts);

    // Run on the worker thread: after each step, and once after the result is written.
    std::function<void(int Pos, const std::string& add_str)> onProgress;
    std::function<void()> onSucceeded;

    void Execute();
    // Marks the end of an Execute that an exception broke off.
    void failed() { outcome_ = Outcome::Failed; }
    void stop();
    bool stopped() const { return stop_.load(); }
    Outcome outcome() const { return outcome_.load(); }
    // Why the result could not be written (the file system's text), once NotWritten.
    const std::string& writeError() const { return writeError_; }

    int Pos = 0;
    std::string add_str;

private:
    platform::Files& files_;
    const std::string tempFile_;
    const ConverterTexts texts_;
    std::mutex commit_;  // the stop against writing the result and succeeding
    std::atomic<bool> stop_{false};
    std::atomic<Outcome> outcome_{Outcome::Running};
    std::string writeError_;
};

// The progress window's design, in creation order (client area 366 x 137).
std::span<const form::DesignItem> convertingWindowDesign();

class TfmConvertingJPGImage {
public:
    TfmConvertingJPGImage(platform::Files& files, std::string tempFile, ConverterTexts texts);
    ~TfmConvertingJPGImage();  // stops the worker and waits for it
    TfmConvertingJPGImage(const TfmConvertingJPGImage&) = delete;
    TfmConvertingJPGImage& operator=(const TfmConvertingJPGImage&) = delete;

    // ---- Event handlers ----
    void FormCreate();  // starts the worker
    void btCancelClick();
    // Ends the modal display; true when the window closed now.
    bool Close();
    bool closed() const { return closed_; }
    bool cancelled() const { return cancelled_; }

    // Shows a step: the bar at Pos and lbProgress with the text (window thread).
    void Progress(int Pos, const std::string& add_str);

    // Without a native view: runs the posted calls until the window closes.
    // When the worker has ended without closing it (nothing fits), nobody is
    // there to press Cancel, so it cancels.
    void runModal();

    // Stops the worker when it still runs and waits until it has ended.
    void finishWorker();
    bool workerEnded() const { return ended_.load(); }
    Convertion::Outcome outcome() const { return worker_.outcome(); }
    const Convertion& worker() const { return worker_; }

    form::Form form{"fmConvertingJPGImage"};
    UiQueue queue;                   // the worker's calls onto the window's thread
    std::function<void()> onClosed;  // the view ends the modal loop

private:
    Convertion worker_;
    std::thread thread_;
    std::atomic<bool> ended_{false};
    bool closed_ = false, cancelled_ = false;
};

}  // namespace ost::visuals

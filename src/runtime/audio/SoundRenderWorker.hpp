#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/audio/AudioClip.hpp"
#include "runtime/audio/AudioDevice.hpp"
#include "runtime/core/AheadWorker.hpp"

namespace rt {

// Renders sound recipes on worker threads ahead of their first play, so that a scene's frames
// never stall on the synthesiser. Two threads: a sound due while one renders a long music loop
// is rendered by the other, and a headless run, a thousand times real time, waits less for the
// sounds of its first seconds. The work is the recipe text alone, in, and samples, out: it
// never touches the game's state, and a sound comes out the same whichever thread renders it.
class SoundRenderWorker {
  public:
    // Samples, or the reason there are none (the samples are then empty: silence). Made ahead,
    // they come with the audio device's copy of them (AudioDevice::CopyForCard) too.
    struct Result {
        std::shared_ptr<const AudioClip::Samples> samples;
        std::string error;
        std::shared_ptr<AudioDevice::CardCopy> cardCopy;
        std::string name;  // the sound's
    };
    static Result Render(const std::string& name, const std::string& text);

    static SoundRenderWorker& Shared();

    // Queues the recipe `text` of the sound `name` under `key` (where it came from), unless the
    // key is queued already.
    void Request(const std::string& key, const std::string& name, const std::string& text);
    // The samples of a queued key, taken off the worker: waited for when it is rendering them,
    // rendered on the calling thread when still queued. None for a key not queued.
    std::optional<Result> Take(const std::string& key);
    // The same, but rendered by the worker in every case: a key still queued goes to the front of
    // the queue and the caller waits for it, rendering nothing itself, so that a sound needed in a
    // frame before the worker got to it allocates nothing on the frame's thread.
    std::optional<Result> TakeWhenRendered(const std::string& key) { return worker_.TakeWhenMade(key); }
    // Samples rendered and not yet taken, with their key, taken off the worker; none while none are.
    std::optional<std::pair<std::string, Result>> TakeRendered() { return worker_.TakeMade(); }
    // A queued key whose samples are not rendered yet.
    bool Pending(const std::string& key);
    // Renders queued recipes on the calling thread, one at least, until `seconds` have passed or
    // none is left: a build without threads renders its sounds so, a few each frame, ahead of
    // their first play.
    void RenderQueuedFor(double seconds);
    // Whether `key` is queued or rendering or rendered, not yet taken; and whether it is rendered.
    bool IsRequested(const std::string& key) { return worker_.IsRequested(key); }
    bool IsRendered(const std::string& key) { return worker_.IsMade(key); }
    // Drops the recipes still queued and waits for the one being rendered. The game calls it as
    // its sound system ends: the program may be on its way out, tearing down what the synthesiser
    // reads, and no thread may render then. A dropped sound renders where it is next needed.
    void DropQueued();
    // Nothing queued and nothing being rendered.
    bool Idle();

  private:
    static constexpr int kThreads = 2;
    SoundRenderWorker() : worker_(kThreads) {}

    AheadWorker<std::string, Result> worker_;
};

}  // namespace rt

/*
 * Static calls from the run act on the component held in instance_; with none there, they return
 * having done nothing. The end of the run arrives differently, through a GameOverEvent
 * subscription made in Awake and dropped in OnDestroy. Jolt and Vibrate ask DeviceSettings at
 * every call, so a changed setting counts from the next event on.
 */
#include "run/RunFeedback.hpp"

#include "progress/DeviceSettings.hpp"
#include "run/FloatingNumbers.hpp"
#include "run/GameManager.hpp"
#include "run/ScreenShake.hpp"
#include "runtime/audio/AudioSource.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/physics/Collider2D.hpp"
#include "runtime/platform/DeviceFeedback.hpp"

RT_REGISTER_COMPONENT(RunFeedback);

void RunFeedback::Reflect(rt::TypeBuilder<RunFeedback>& t) {
    t.Field("clinkSound", &RunFeedback::clinkSound)
        .Field("spark", &RunFeedback::spark)
        .Field("numbers", &RunFeedback::numbers)
        .Field("shake", &RunFeedback::shake)
        .Field("breakShake", &RunFeedback::breakShake)
        .Field("breakShakeSeconds", &RunFeedback::breakShakeSeconds)
        .Field("hitShake", &RunFeedback::hitShake)
        .Field("hitShakeSeconds", &RunFeedback::hitShakeSeconds)
        .Field("hitVibrationMs", &RunFeedback::hitVibrationMs)
        .Field("gameOverVibrationMs", &RunFeedback::gameOverVibrationMs);
}

void RunFeedback::Awake() {
    instance_ = this;
    // Tried once: if no GameManager is registered by now, the end of the run brings no vibration
    // from this object.
    if (GameManager* run = GameManager::instance()) run->GameOverEvent.Add(this, &RunFeedback::RunOver);
}

void RunFeedback::OnDestroy() {
    // Lets go only of its own registration: if another feedback object has woken since and taken
    // instance_, that one stays in place.
    if (instance_.Get() == this) instance_ = nullptr;
    if (GameManager* run = GameManager::instance()) run->GameOverEvent.Remove(this, &RunFeedback::RunOver);
}

void RunFeedback::RunOver() {
    Vibrate(gameOverVibrationMs);
}

void RunFeedback::Jolt(float amplitude, float seconds) {
    if (shake && DeviceSettings::ScreenShake()) shake->Shake(amplitude, seconds);
}

void RunFeedback::Vibrate(int milliseconds) {
    if (DeviceSettings::Vibration()) rt::DeviceFeedback::Vibrate(milliseconds);
}

void RunFeedback::SlowTouch(const rt::Collider2D& hazard, const rt::Collider2D& weight) {
    RunFeedback* feedback = instance();
    if (!feedback || hazard.IsTrigger()) return;
    // Halfway between the centres of the weight's ball and the hazard: near enough where they meet.
    const rt::Vec2 ball = weight.gameObject().transform().Position().xy() + weight.Offset();
    feedback->Clink((ball + hazard.gameObject().transform().Position().xy()) * 0.5f);
}

void RunFeedback::Clink(rt::Vec2 where) {
    if (clinkSound) clinkSound->Play();
    // Sound and spark do not depend on each other: with no clink sound set the spark still
    // appears, and the other way round.
    if (!spark) return;
    // Its bursts play as they wake, from where it is put.
    spark.Instantiate({where.x, where.y, 0.0f});
}

void RunFeedback::HazardBroken() {
    if (RunFeedback* feedback = instance()) feedback->Jolt(feedback->breakShake, feedback->breakShakeSeconds);
}

void RunFeedback::FuelLost(rt::Vec2 rocket, float fuel) {
    RunFeedback* feedback = instance();
    // Written as a negated comparison so that NaN is turned away too; a hit that cost no fuel
    // shows no number, jolt or vibration.
    if (!feedback || !(fuel > 0.0f)) return;
    if (feedback->numbers) feedback->numbers->ShowFuelLost(rocket, fuel);
    feedback->Jolt(feedback->hitShake, feedback->hitShakeSeconds);
    feedback->Vibrate(feedback->hitVibrationMs);
}

void RunFeedback::CoinsPaid(rt::Vec2 where, int coins) {
    if (RunFeedback* feedback = instance(); feedback && feedback->numbers)
        feedback->numbers->ShowCoins(where, coins);
}

/*
 * Shake stores a jolt, Update counts it down and gives the camera a new random direction each
 * frame, and CurrentAmplitude is both the fade and the bar a new jolt must reach.
 */
#include "run/ScreenShake.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/core/GameObject.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/render/Camera.hpp"

RT_REGISTER_COMPONENT(ScreenShake);

void ScreenShake::Shake(float amplitude, float seconds) {
    // The bar is the faded strength: a 0.12 jolt at half time is down to 0.03, so a 0.05 one
    // replaces it.
    if (!(amplitude > 0.0f) || !(seconds > 0.0f) || amplitude < CurrentAmplitude()) return;
    amplitude_ = amplitude;
    duration_ = seconds;
    remaining_ = seconds;
}

// The jolt fades with the square of the time left: sharp at first, then quickly still.
float ScreenShake::CurrentAmplitude() const {
    if (remaining_ <= 0.0f) return 0.0f;
    const float left = remaining_ / duration_;
    return amplitude_ * left * left;
}

void ScreenShake::Update() {
    if (remaining_ <= 0.0f) return;
    // Stopping at exactly zero makes the last update apply a zero offset, leaving the picture
    // centred.
    remaining_ = std::max(0.0f, remaining_ - rt::Time::UnscaledDeltaTime());
    const float angle = 2.0f * std::numbers::pi_v<float> * random_.Unit();
    ApplyOffset(rt::Vec2{std::cos(angle), std::sin(angle)} * CurrentAmplitude());
}

void ScreenShake::OnDisable() {
    remaining_ = 0.0f;
    ApplyOffset({});
}

void ScreenShake::ApplyOffset(rt::Vec2 offset) {
    if (auto* camera = GetComponent<rt::Camera>()) camera->SetShakeOffset(offset);
}

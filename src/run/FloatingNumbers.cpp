#include "run/FloatingNumbers.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/core/Engine.hpp"
#include "runtime/core/GameObject.hpp"
#include "runtime/core/Time.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/ui/RectTransform.hpp"
#include "runtime/ui/Text.hpp"

RT_REGISTER_COMPONENT(FloatingNumbers);

namespace {
constexpr const char* kMinus = "\u2212";
// A number starts a little larger and settles to its size in this share of its flight.
constexpr float kPopShare = 0.15f;
constexpr float kPopScale = 1.3f;
// It stays fully opaque for this share of its flight, then fades out.
constexpr float kOpaqueShare = 0.45f;
// Kept this far (canvas units) from the sides and the bottom, and below the top bar of the
// head-up display, so that no number is cut off or hides the fuel bar.
constexpr float kSideMargin = 110.0f;
constexpr float kBottomMargin = 120.0f;
constexpr float kTopMargin = 320.0f;
// A number that would start on a young one (two pay-outs from one swing) starts a line above it.
constexpr float kLineHeight = 80.0f;
constexpr float kLineWidth = 160.0f;
constexpr float kCrowdedSeconds = 0.4f;
constexpr int kMostLinesUp = 4;

// Room for this many numbers in flight at once, made when the display wakes: hits merge and a
// number lives a second, so more are seldom seen; one past them only grows the lists once.
constexpr size_t kRoomInFlight = 16;

float EaseOut(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}
}  // namespace

void FloatingNumbers::Reflect(rt::TypeBuilder<FloatingNumbers>& t) {
    t.Field("label", &FloatingNumbers::label, rt::Required)
        .Field("fuelColor", &FloatingNumbers::fuelColor)
        .Field("coinColor", &FloatingNumbers::coinColor)
        .Field("rise", &FloatingNumbers::rise)
        .Field("lifetime", &FloatingNumbers::lifetime)
        .Field("mergeSeconds", &FloatingNumbers::mergeSeconds);
}

void FloatingNumbers::Awake() {
    flights_.reserve(kRoomInFlight);
    transform().ReserveChildren(static_cast<size_t>(transform().ChildCount()) + kRoomInFlight);
}

std::string FloatingNumbers::FuelText(float fuel) {
    const long tenths = std::lround(static_cast<double>(fuel) * 10.0);
    std::string text = kMinus;
    text += std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += '.';
        text += std::to_string(tenths % 10);
    }
    return text;
}

void FloatingNumbers::ShowFuelLost(rt::Vec2 world, float fuel) {
    if (!(fuel > 0.0f)) return;
    for (Flight& flight : flights_) {
        if (!flight.label || flight.label.Get() != lastFuel_.Get() || flight.age > mergeSeconds) continue;
        flight.fuel += fuel;
        flight.label->GetComponent<rt::Text>()->SetText(FuelText(flight.fuel));
        return;
    }
    if (Flight* flight = Launch(world, FuelText(fuel), fuelColor)) {
        flight->fuel = fuel;
        lastFuel_ = flight->label;
    }
}

void FloatingNumbers::ShowCoins(rt::Vec2 world, int coins) {
    if (coins <= 0) return;
    std::string text = "+";
    text += std::to_string(coins);
    Launch(world, text, coinColor);
}

FloatingNumbers::Flight* FloatingNumbers::Launch(rt::Vec2 world, const std::string& text, rt::Color color) {
    rt::GameObject& copy = label.Instantiate({}, 0.0f, &gameObject());
    auto* shown = copy.GetComponent<rt::Text>();
    if (!shown || !copy.GetComponent<rt::RectTransform>()) {
        rt::Engine::Current().Destroy(&copy);
        return nullptr;
    }
    shown->SetText(text);
    shown->SetColor(color);
    flights_.push_back({&copy, FreeStart(CanvasPoint(world))});
    Place(flights_.back());
    return &flights_.back();
}

// The canvas point over a world point, inside the margins.
rt::Vec2 FloatingNumbers::CanvasPoint(rt::Vec2 world) const {
    const rt::UiRect area = GetComponent<rt::RectTransform>()->Rect();
    const rt::Vec2 size = area.Size();
    rt::Vec2 p = size * 0.5f;
    if (const rt::Camera* camera = rt::Camera::Main()) {
        const float unitsToCanvas = size.y / (2.0f * camera->OrthographicSize());
        p = p + (world - camera->transform().Position().xy()) * unitsToCanvas;
    }
    return {std::clamp(p.x, kSideMargin, std::max(kSideMargin, size.x - kSideMargin)),
            std::clamp(p.y, kBottomMargin, std::max(kBottomMargin, size.y - kTopMargin))};
}

rt::Vec2 FloatingNumbers::FreeStart(rt::Vec2 p) const {
    const auto crowds = [&p](const Flight& flight) {
        return flight.label && flight.age < kCrowdedSeconds && std::abs(flight.start.x - p.x) < kLineWidth &&
               std::abs(flight.start.y - p.y) < kLineHeight;
    };
    for (int line = 0; line < kMostLinesUp && std::any_of(flights_.begin(), flights_.end(), crowds); ++line)
        p.y += kLineHeight;
    return p;
}

void FloatingNumbers::Update() {
    const float dt = rt::Time::UnscaledDeltaTime();
    for (Flight& flight : flights_) {
        flight.age += dt;
        if (flight.label) Place(flight);
    }
    std::erase_if(flights_, [this](const Flight& flight) {
        if (flight.label && flight.age < lifetime) return false;
        if (flight.label) rt::Engine::Current().Destroy(flight.label.Get());
        return true;
    });
}

// Rises fast and slows; pops in slightly large; fades out over the second half.
void FloatingNumbers::Place(Flight& flight) const {
    const float t = std::clamp(flight.age / lifetime, 0.0f, 1.0f);
    auto* rect = flight.label->GetComponent<rt::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->anchoredPosition = flight.start + rt::Vec2{0.0f, rise * EaseOut(t)};
    const float pop = t < kPopShare ? kPopScale - (kPopScale - 1.0f) * EaseOut(t / kPopShare) : 1.0f;
    flight.label->transform().SetLocalScale({pop, pop, 1.0f});
    const float alpha = t < kOpaqueShare ? 1.0f : 1.0f - (t - kOpaqueShare) / (1.0f - kOpaqueShare);
    auto* text = flight.label->GetComponent<rt::Text>();
    text->SetColor(text->GetColor().WithAlpha(alpha));
    text->outlineColor = text->outlineColor.WithAlpha(alpha);
}

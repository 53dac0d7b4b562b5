#include "app/SessionScreenshot.hpp"

#include <iostream>

#include "runtime/core/Engine.hpp"
#include "runtime/render/RenderSystem.hpp"
#include "runtime/render/Screenshot.hpp"

bool SessionScreenshot::IsOf(long frame, bool last) const {
    if (!Asked()) return false;
    return at_ ? frame == *at_ : last;
}

bool SessionScreenshot::TakeIfDue(rt::Engine& engine, long frame, bool last, bool sessionEnded) {
    if (!Asked() || taken_) return true;
    if (!sessionEnded && !IsOf(frame, last)) return true;
    taken_ = true;
    rt::RenderSystem& render = engine.GetSystem<rt::RenderSystem>();
    // The frame the picture was for never came: the picture shows the world as the session left it,
    // drawn with every raster finished.
    if (sessionEnded) {
        if (rt::Renderer* drawing = render.Target()) drawing->Sprites().DrawOnlyWhatIsReady(false);
        render.SetDrawing(true);
        render.Render();
    }
    const rt::Renderer* target = render.Target();
    if (target && rt::Screenshot::Save(*target, file_)) return true;
    std::cerr << "The screenshot " << file_ << " could not be written.\n";
    return false;
}

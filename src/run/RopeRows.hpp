#pragma once

// A rope's points as the relaxation keeps them: even points (0, 2, 4 ...) and odd ones apart, x
// and y apart, so that the pairs corrected at once sit next to each other in memory. Each row is
// padded with a whole group of the widest lanes past its last group.
struct RopeRows {
    float* evenX;
    float* evenY;
    float* oddX;
    float* oddY;
    int points;
};

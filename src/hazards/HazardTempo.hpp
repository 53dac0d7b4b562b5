#pragma once

// The travel time shared by every object of one hazard class (UFO, laser gate, jelly). New
// objects take the current time; each speed step of the run shortens it by a share of the time
// the first object of the class had. The values belong to the process, not to a run, so a later
// run starts with the tempo the earlier runs reached.
class HazardTempo {
  public:
    HazardTempo(float minimumTime, float divisor) : minimumTime(minimumTime), divisor(divisor) {}

    // Called when an object of the class is created, with that object's travel-time field.
    void TakeTravelTime(float& travelTime);
    // Shortens the travel time by startTimeTillBottom * percentage / divisor, down to minimumTime.
    void Raise(float percentage);

    float StartTimeTillBottom() const { return startTimeTillBottom; }
    float LowerTimeTillBottom() const { return lowerTimeTillBottom; }
    float MinimumTime() const { return minimumTime; }
    // Back to the state of a process in which no object of the class exists yet.
    void Reset();

  private:
    float startTimeTillBottom = -1.0f;
    float lowerTimeTillBottom = -1.0f;
    float minimumTime;
    bool first = true;
    float divisor;
};

#pragma once

// The travel time shared by every object of one hazard class (UFO, laser gate, jelly). New
// objects take the current time; each speed step of the run shortens it by a share of the time
// the first object of the class had. The values belong to the process, not to a run, so a later
// run starts with the tempo the earlier runs reached. Every tempo in the program is listed, so that
// the run's speed ramp raises them all without knowing the hazard classes.
class HazardTempo {
  public:
    HazardTempo(float minimumTime, float divisor);
    ~HazardTempo();
    HazardTempo(const HazardTempo&) = delete;
    HazardTempo& operator=(const HazardTempo&) = delete;

    // Raises every tempo of the program by the percentage.
    static void RaiseAll(float percentage);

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

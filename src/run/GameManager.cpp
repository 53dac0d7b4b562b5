#include "run/GameManager.hpp"

float GameManager::StartFuel = 100.0f;
float GameManager::RefuelPercent = 10.0f;
float GameManager::HeadstartLength = 400.0f;
bool GameManager::InRun = false;

// The one save slot, user.dat, and the hint count.
#pragma once
#include <cstdint>

constexpr const char* PROGRESS_FILE_NAME = "user.dat";

int saveProgress();
int loadProgress();
void setHintCount(unsigned n);
std::uint16_t getHintCount();
// No hint taken, as at start.
void resetProgress();

// The puzzle library's commands for authors and scripts, run before any window exists:
//   moxbel --check FILE...    one tab-separated line per file: its verdict or its error
//   moxbel --generate WxH [--difficulty easy|medium|hard] [--seed N]   a .non file on stdout
#pragma once
#include <cstdio>

// True when argv is one of these commands; *exitCode is then what main returns.
bool runLibraryCommand(int argc, char** argv, int* exitCode);

// The commands themselves, writing to the given streams (the tests read them back).
int checkPuzzleFiles(int count, char** paths, std::FILE* out);
int generatePuzzleCommand(int argc, char** argv, std::FILE* out, std::FILE* err);

// The command line: a small table of options, read before anything starts the desktop, so that
// --help, --version and a mistyped option need no display.
#pragma once
#include <cstdio>
#include <string>

constexpr const char* PROGRAM_NAME = "moxbel";
constexpr int EXIT_USAGE = 2;        // a command line the game does not understand
constexpr int EXIT_DATA_DIR = 1;     // a data directory that cannot be created or written
constexpr const char* DATA_DIR_VARIABLE = "MOXBEL_DATA_DIR";

enum class CommandAction { Play, Help, Version, Usage };

struct CommandLine {
    CommandAction action = CommandAction::Play;
    std::string dataDirectory;   // --data-dir; empty when not given
    std::string puzzleFile;      // the one FILE operand: a puzzle to play at once; empty when none
    std::string error;           // CommandAction::Usage: what was wrong, one line
};

CommandLine parseCommandLine(int argc, const char* const* argv);
// The --help text: a usage line, then one line per option of the table.
std::string commandLineHelp();
// "moxbel <version>\n".
std::string commandLineVersion();
// Prints what --help, --version or a usage error asks for and returns the exit status; -1 when
// the game is to start.
int answerCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err);
// The data directory asked for: --data-dir, else $MOXBEL_DATA_DIR, else empty (the usual place).
std::string requestedDataDirectory(const CommandLine& line);

// The options as one table: each row names an option, its argument and its line in --help, and
// what it sets. --name VALUE and --name=VALUE both work.
#include "app/command_line.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// One row of the option table, which drives both the parser and the help text. parseCommandLine
// finds a row by name, settles its argument and lets apply write into the CommandLine;
// commandLineHelp prints the same rows, so a new option needs only a row. apply is a plain
// function pointer, so the lambdas in the table cannot capture anything, and it gets an empty
// string when argument is null.
struct CommandOption {
    const char* name;        // "--data-dir"
    const char* shortName;   // "-h", or null
    const char* argument;    // "DIR", or null when the option takes none
    const char* help;
    void (*apply)(CommandLine& line, const std::string& argument);
};

constexpr CommandOption OPTIONS[] = {
    {"--data-dir", nullptr, "DIR", "keep the settings and the saved game in DIR",
     [](CommandLine& line, const std::string& dir) { line.dataDirectory = dir; }},
    {"--help", "-h", nullptr, "print this help and exit",
     [](CommandLine& line, const std::string&) { line.action = CommandAction::Help; }},
    {"--version", nullptr, nullptr, "print the version and exit",
     [](CommandLine& line, const std::string&) { line.action = CommandAction::Version; }},
};

// Matches whole names only: "--ver" does not find --version. The result points into the static
// table, so it stays valid; null means no such option.
const CommandOption* findOption(std::string_view name) {
    for (const CommandOption& option : OPTIONS)
        if (name == option.name || (option.shortName && name == option.shortName)) return &option;
    return nullptr;
}

// Starts from a fresh CommandLine, so whatever was parsed before the error is dropped.
CommandLine usageError(std::string message) {
    CommandLine line;
    line.action = CommandAction::Usage;
    line.error = std::move(message);
    return line;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    // Stays false while only options such as --data-dir are seen, as they leave the action at
    // Play.
    bool answered = false;   // --help or --version seen: the first of them wins
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word.size() < 2 || word[0] != '-') {
            // One FILE at most; an empty word would look the same as no file given.
            if (!line.puzzleFile.empty() || word.empty() || word == "-")
                return usageError("unexpected argument '" + std::string(word) + "'");
            line.puzzleFile = word;
            continue;
        }
        // Only long options split at '=', so "-h=x" is looked up whole and is unknown. The first
        // '=' counts: "--data-dir=a=b" gives the argument "a=b".
        const std::string_view::size_type equals = word.starts_with("--") ? word.find('=') : std::string_view::npos;
        const std::string_view name = word.substr(0, equals);
        const CommandOption* option = findOption(name);
        if (!option) return usageError("unknown option '" + std::string(name) + "'");
        std::string argument;
        if (option->argument) {
            if (equals != std::string_view::npos) {
                argument = word.substr(equals + 1);
            } else if (i + 1 < argc) {
                // The next word is taken as it stands, even with a leading dash: "--data-dir
                // --help" names a directory called "--help".
                argument = argv[++i];
            } else {
                return usageError("option '" + std::string(name) + "' needs an argument " + option->argument);
            }
            // An empty dataDirectory means "not given", so an empty argument must not get through
            // as one.
            if (argument.empty()) return usageError("option '" + std::string(name) + "' needs a non-empty " + option->argument);
        } else if (equals != std::string_view::npos) {
            return usageError("option '" + std::string(name) + "' takes no argument");
        }
        const CommandAction before = line.action;
        option->apply(line, argument);
        // With "--help --version" the second apply sets Version and this puts Help back. Parsing
        // still goes on, so a bad word after --help ends in a usage error.
        if (answered) line.action = before;
        answered = line.action != CommandAction::Play;
    }
    return line;
}

std::string commandLineHelp() {
    std::string text = std::string("Usage: ") + PROGRAM_NAME + " [OPTION]... [FILE]\n" +
                       "       " + PROGRAM_NAME + " --check FILE...\n" +
                       "       " + PROGRAM_NAME + " --generate WxH [--difficulty easy|medium|hard] [--seed N]\n" +
                       "A nonogram puzzle game. FILE (.non or paint-by-number XML) is played at once;\n" +
                       "--check prints each file's verdict, --generate writes a new puzzle as .non.\n\n";
    for (const CommandOption& option : OPTIONS) {
        std::string left = option.shortName ? std::string(option.shortName) + ", " : std::string("    ");
        left += option.name;
        if (option.argument) left += std::string(" ") + option.argument;
        constexpr std::size_t HELP_COLUMN = 20;
        // Pads to 20 characters but keeps at least two spaces before the help: "    --data-dir
        // DIR" is 18 long and just fits, and a longer option pushes its own help to the right.
        left.resize(std::max(left.size() + 2, HELP_COLUMN), ' ');
        text += "  " + left + option.help + "\n";
    }
    text += std::string("\nThe data directory may also be given in $") + DATA_DIR_VARIABLE + ".\n";
    return text;
}

// MOXBEL_VERSION comes from the build: the project's version.
std::string commandLineVersion() { return std::string(PROGRAM_NAME) + " " + MOXBEL_VERSION + "\n"; }

int answerCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err) {
    switch (line.action) {
        // -1 cannot be mistaken for an exit status returned below, which is EXIT_SUCCESS or
        // EXIT_USAGE.
        case CommandAction::Play:
            return -1;
        case CommandAction::Help:
            std::fputs(commandLineHelp().c_str(), out);
            return EXIT_SUCCESS;
        case CommandAction::Version:
            std::fputs(commandLineVersion().c_str(), out);
            return EXIT_SUCCESS;
        case CommandAction::Usage:
            // The error quotes the user's own word, so it goes in as an argument and a '%' in it
            // prints literally.
            std::fprintf(err, "%s: %s\nTry '%s --help' for more information.\n", PROGRAM_NAME, line.error.c_str(),
                         PROGRAM_NAME);
            return EXIT_USAGE;
    }
    // Reached only if action holds none of the enumerators.
    return EXIT_USAGE;
}

std::string requestedDataDirectory(const CommandLine& line) {
    if (!line.dataDirectory.empty()) return line.dataDirectory;
    const char* fromEnvironment = std::getenv(DATA_DIR_VARIABLE);
    // getenv gives null for an unset variable, which a std::string cannot be built from; unset and
    // set-but-empty both end as "".
    return fromEnvironment ? fromEnvironment : "";
}

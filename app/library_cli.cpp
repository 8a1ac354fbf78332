/*
 * Handles the puzzle commands on text streams alone, so scripts can use them without a window.
 * runLibraryCommand picks the command from the first argument and hands the remaining ones to the
 * function that does the work. That function reports through its return value, which becomes the
 * exit code: 0 for success, 1 for an unreadable file or failed output, 2 for wrong usage.
 */
#include "app/library_cli.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/library_texts.h"
#include "app/puzzle_files.h"
#include "core/generator.h"
#include "core/non_format.h"
#include "core/puzzle_code.h"
#include "core/verdict.h"

namespace {

constexpr int EXIT_USAGE = 2;

// Titles and messages stay on their line: a tab or a newline would split the record.
std::string oneField(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

const char* solutionsWord(int solutions) {
    switch (solutions) {
    case 0: return "0";
    case 1: return "1";
    case core::VERDICT_MANY: return "many";
    default: return "unknown";
    }
}

}  // namespace

int checkPuzzleFiles(int count, char** paths, std::FILE* out) {
    // The language is found by seeing which wording the locale picks, so file errors match the
    // other messages.
    const bool japanese = libraryTextForLocale(LIBRARY_TEXT_LINE) == LIBRARY_TEXT_LINE.ja;
    int status = 0;
    for (int i = 0; i < count; ++i) {
        core::PuzzleFile p;
        core::PuzzleReadError e;
        const PuzzleFileResult r = loadPuzzleFile(paths[i], p, e);
        if (r != PuzzleFileResult::Ok) {
            std::fprintf(out, "%s\terror\t%s\n", oneField(paths[i]).c_str(), oneField(puzzleFileMessage(r, e, japanese)).c_str());
            // A bad file marks the whole run as failed, but the files after it are still checked.
            status = 1;
            continue;
        }
        const core::PuzzleVerdict v = core::judgePuzzle(p);
        // An ok line has seven fields, with "-" as the grade when line solving is not enough; the
        // title comes last and may be empty.
        std::fprintf(out, "%s\tok\t%dx%d\t%s\t%s\t%s\t%s\n", oneField(paths[i]).c_str(), p.width, p.height,
                     solutionsWord(v.solutions), v.lineSolvable ? "line" : "search",
                     v.lineSolvable ? core::gradeWord(v.grade) : "-", oneField(p.title).c_str());
    }
    return status;
}

int generatePuzzleCommand(int argc, char** argv, std::FILE* out, std::FILE* err) {
    // argv[0] is the size; then the options in any order.
    core::PuzzleCode code{0, 0, core::Grade::Medium, 0};
    bool ok = argc >= 1;
    if (ok) {
        const std::string size = argv[0];
        const size_t x = size.find_first_of("xX");
        // The code parser checks the size too: "10x15" is parsed as "10x15-e-0". The borrowed
        // difficulty is replaced by medium below.
        ok = x != std::string::npos && core::parsePuzzleCode(size + "-e-0", code);
        if (!ok && x != std::string::npos) {
            std::fprintf(err, "%s\n", libraryTextForLocale(LIBRARY_TEXT_BAD_SIZE));
            return EXIT_USAGE;
        }
        code.difficulty = core::Grade::Medium;
    }
    for (int i = 1; ok && i < argc; i += 2) {
        if (i + 1 >= argc) {
            ok = false;
        } else if (std::strcmp(argv[i], "--difficulty") == 0) {
            ok = core::parseDifficulty(argv[i + 1], code.difficulty);
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(argv[i + 1], &end, 10);
            // strtoull would also accept leading blanks and a sign, so the first character must be
            // a digit; "12a" fails because parsing stops before the end.
            ok = *argv[i + 1] >= '0' && *argv[i + 1] <= '9' && *end == 0 && seed <= UINT32_MAX;
            code.seed = static_cast<std::uint32_t>(seed);
        } else {
            ok = false;
        }
    }
    if (!ok) {
        std::fprintf(err, "%s\n", libraryTextForLocale(LIBRARY_TEXT_USAGE_GENERATE));
        return EXIT_USAGE;
    }
    const std::string text = core::writeNonText(core::generatePuzzle(code));
    std::fwrite(text.data(), 1, text.size(), out);
    // Flushing here lets a write error still waiting in the buffer reach the exit code.
    return std::fflush(out) == 0 ? 0 : 1;
}

// On false, *exitCode is left untouched and the caller goes on with a normal start.
bool runLibraryCommand(int argc, char** argv, int* exitCode) {
    if (argc < 2) return false;
    if (std::strcmp(argv[1], "--check") == 0) {
        if (argc < 3) {
            std::fprintf(stderr, "%s\n", libraryTextForLocale(LIBRARY_TEXT_USAGE_CHECK));
            *exitCode = EXIT_USAGE;
        } else {
            *exitCode = checkPuzzleFiles(argc - 2, argv + 2, stdout);
        }
        return true;
    }
    if (std::strcmp(argv[1], "--generate") == 0) {
        *exitCode = generatePuzzleCommand(argc - 2, argv + 2, stdout, stderr);
        return true;
    }
    return false;
}

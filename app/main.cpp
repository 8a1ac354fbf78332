// Entry point: the command line first (it needs no display), then the desktop application and
// the game's own start.
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/library_cli.h"
#include "app/library_dialog.h"
#include "app/settings.h"
#include "app/shell.h"
#include "gml/gml.h"
#include "platform/texts.h"

int main(int argc, char** argv) {
    // The puzzle commands for authors and scripts take the rest of the line as their own.
    if (int code = 0; runLibraryCommand(argc, argv, &code)) return code;
    const CommandLine line = parseCommandLine(argc, argv);
    if (const int status = answerCommandLine(line, stdout, stderr); status >= 0) return status;
    if (const std::string dir = requestedDataDirectory(line); !dir.empty()) {
        std::string error;
        if (!useDataDirectory(dir, error)) {
            std::fprintf(stderr, "%s: %s\n", PROGRAM_NAME, error.c_str());
            return EXIT_DATA_DIR;
        }
    }
    pf::initApplication(argc, argv);
    pf::setCatalogueDirectory(gmlMediaDirectory());
    // `moxbel FILE`, as a file manager opens a .non file: the puzzle is played straight away.
    if (!line.puzzleFile.empty()) setStartupPuzzleFile(line.puzzleFile.c_str());
    return winMain(pf::moduleHandle(), nullptr, "", pf::SW_SHOWNORMAL);
}

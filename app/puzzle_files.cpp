/*
 * Turns a puzzle file into a core::PuzzleFile and a failed load into text for the player. The
 * bytes are read up to a size limit, then their content picks the XML or the plain-text reader.
 * Only a Broken result fills in the error, so puzzleFileMessage looks at it for that result alone.
 */
#include "app/puzzle_files.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "core/non_format.h"
#include "platform/win.h"
#include "puzzlexml/puzzle_xml.h"

PuzzleFileResult loadPuzzleFile(const std::string& path, core::PuzzleFile& out, core::PuzzleReadError& error) {
    std::vector<std::uint8_t> bytes;
    bool whole = false;
    switch (pf::readRegularFile(path.c_str(), core::PUZZLE_MAX_FILE_BYTES, bytes, &whole)) {
    case pf::FileRead::Missing: return PuzzleFileResult::Missing;
    case pf::FileRead::Unreadable: return PuzzleFileResult::Unreadable;
    case pf::FileRead::Ok: break;
    }
    if (!whole) {
        error = {core::PuzzleError::TooLarge, 0, {}};
        return PuzzleFileResult::Broken;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const bool ok = puzzlexml::looksLikeXml(text) ? puzzlexml::readPuzzleXml(text, out, error)
                                                 : core::readNonText(text, out, error);
    return ok ? PuzzleFileResult::Ok : PuzzleFileResult::Broken;
}

std::string puzzleFileMessage(PuzzleFileResult result, const core::PuzzleReadError& error, bool japanese) {
    auto pick = [japanese](const LibraryText& t) { return japanese ? t.ja : t.en; };
    switch (result) {
    case PuzzleFileResult::Ok: return {};
    case PuzzleFileResult::Missing: return pick(LIBRARY_TEXT_NO_FILE);
    case PuzzleFileResult::Unreadable: return pick(LIBRARY_TEXT_CANNOT_READ);
    case PuzzleFileResult::Broken: break;
    }
    std::string message;
    if (error.line > 0) {
        char line[64];
        // The library text is itself the format, so both languages need one conversion that fits
        // error.line.
        std::snprintf(line, sizeof line, pick(LIBRARY_TEXT_LINE), error.line);
        message = line;
    }
    message += pick(puzzleErrorText(error.error));
    if (!error.detail.empty()) message += " (" + error.detail + ")";
    return message;
}

// Every text the puzzle library shows. What the game shows is a catalogue key (pf::tr at the
// place it is shown); the command line's own few texts, printed before the game has a language,
// carry their English beside them and follow the locale.
#pragma once
#include "core/puzzle_file.h"
#include "platform/texts.h"

struct LibraryText {
    const char* ja;
    const char* en;
};

// What is wrong with a puzzle file, by error.
const LibraryText& puzzleErrorText(core::PuzzleError error);

constexpr LibraryText LIBRARY_TEXT_LINE = {"%d 行目: ", "line %d: "};
constexpr LibraryText LIBRARY_TEXT_CANNOT_READ = {"ファイルを読めません", "the file cannot be read"};
constexpr LibraryText LIBRARY_TEXT_NO_FILE = {"ファイルがありません", "no such file"};
constexpr LibraryText LIBRARY_TEXT_USAGE_GENERATE = {
    "使い方: moxbel --generate 幅x高さ [--difficulty easy|medium|hard] [--seed 数]",
    "usage: moxbel --generate WxH [--difficulty easy|medium|hard] [--seed N]"};
constexpr LibraryText LIBRARY_TEXT_USAGE_CHECK = {"使い方: moxbel --check ファイル...", "usage: moxbel --check FILE..."};
constexpr LibraryText LIBRARY_TEXT_BAD_SIZE = {"大きさは 5 から 50 までです", "sizes run from 5 to 50"};

// Playing a library puzzle.
constexpr const char* LIBRARY_TEXT_CLEARED = pf::textKey("クリアしました！");
constexpr const char* LIBRARY_TEXT_TITLE = pf::textKey("題名: ");
constexpr const char* LIBRARY_TEXT_AUTHOR = pf::textKey("作者: ");
constexpr const char* LIBRARY_TEXT_LICENSE = pf::textKey("ライセンス: ");
constexpr const char* LIBRARY_TEXT_NO_SOLUTION = pf::textKey("このパズルの解が見つかりません。");
constexpr const char* LIBRARY_TEXT_STAGE_NAME = "Stage %d";
constexpr const char* LIBRARY_TEXT_PUZZLE_CAPTION = pf::textKey("パズル");

// The Puzzles dialog.
constexpr const char* LIBRARY_TEXT_SOURCE_STAGES = pf::textKey("ステージ");
constexpr const char* LIBRARY_TEXT_SOURCE_FILES = pf::textKey("パズルファイル");
constexpr const char* LIBRARY_TEXT_DIFFICULTIES[] = {pf::textKey("やさしい"), pf::textKey("ふつう"), pf::textKey("むずかしい")};
constexpr const char* LIBRARY_TEXT_LOCKED = pf::textKey("(未クリア)");
constexpr const char* LIBRARY_TEXT_NOT_CLEARED_YET = pf::textKey("このステージはまだクリアしていません。");
constexpr const char* LIBRARY_TEXT_FOLDER = pf::textKey("パズルフォルダ: ");
constexpr const char* LIBRARY_TEXT_JUDGING = pf::textKey("判定中...");
constexpr const char* LIBRARY_TEXT_UNIQUE = pf::textKey("解は一つ");
constexpr const char* LIBRARY_TEXT_MANY = pf::textKey("解が複数");
constexpr const char* LIBRARY_TEXT_NONE = pf::textKey("解なし");
constexpr const char* LIBRARY_TEXT_UNSETTLED = pf::textKey("解の数は未確定");
constexpr const char* LIBRARY_TEXT_LINE_SOLVABLE = pf::textKey("理詰めで解ける");
constexpr const char* LIBRARY_TEXT_SEARCH = pf::textKey("理詰めだけでは解けない");
constexpr const char* LIBRARY_TEXT_GRADES[] = {pf::textKey("やさしい"), pf::textKey("ふつう"), pf::textKey("むずかしい"), "-"};
constexpr const char* LIBRARY_TEXT_BEST = pf::textKey("ベスト ");
constexpr const char* LIBRARY_TEXT_FEWEST_HINTS = pf::textKey("ヒント最少 ");
constexpr const char* LIBRARY_TEXT_EVER_CLEARED = pf::textKey("クリア済み");
constexpr const char* LIBRARY_TEXT_MANY_WARNING = pf::textKey("このパズルには解が複数あります。\nすべての行と列が数字に合えばクリアです。");
constexpr const char* LIBRARY_TEXT_HAS_NO_SOLUTION = pf::textKey("このパズルには解がありません。");
constexpr const char* LIBRARY_TEXT_BAD_CODE = pf::textKey("コードが正しくありません。\n例: 10x10-e-1 (大きさは 5 から 50)");
constexpr const char* LIBRARY_TEXT_CHOOSE_FILE = pf::textKey("パズルファイルを選ぶ");
constexpr const char* LIBRARY_TEXT_SAVE_FAILED = pf::textKey("セーブに失敗しました。\n前のセーブデータはそのまま残っています。");
constexpr const char* LIBRARY_TEXT_SAVE_CAPTION = pf::textKey("セーブ");

// The command line's own texts in the player's language: Japanese unless the locale says
// otherwise (chosen before the game has a language).
const char* libraryTextForLocale(const LibraryText& text);
// The game's language, for the file messages the game shows beside the command line's.
bool gameSpeaksJapanese();

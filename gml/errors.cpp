// The library's error codes as the player reads them.
#include "gml/gml.h"

// Turns an error code into a Japanese message and shows it in a warning box owned by the game
// window; codes without a text of their own share one general message.
const char* gmlErrorMessage(GmlError code) {
    switch (code) {
    case GML_E_INIT: return "初期設定に失敗しました";
    case GML_E_MEMORY: return "メモリの確保に失敗しました";
    case GML_E_PALETTE: return "パレットの設定に失敗しました";
    case GML_E_SURFACE: return "WINGの設定に失敗しました";
    case GML_E_RESOURCE: return "リソースの読み込みに失敗しました";
    case GML_E_FORMAT: return "データのフォーマットが違います";
    case GML_E_TABLE_FULL: return "データテーブルの確保に失敗しました";
    case GML_E_BAD_INDEX: return "データテーブルの参照に失敗しました";
    case GML_E_BAD_PATTERN: return "パターンテーブルの参照に失敗しました";
    default: return "定義されていないエラーが発生しました";
    }
}

int gmlErrorBox(GmlError code) {
    // Success shows no box and returns 0, so a caller can test the result directly.
    if (code == GML_OK) return 0;
    pf::messageBox(gmlWindow(), gmlErrorMessage(code), "エラー", pf::MB_OK | pf::MB_ICONWARNING);
    return 1;
}

// The library's error codes as the player reads them.
#include "gml/gml.h"
#include "platform/texts.h"

// Codes without a case of their own, GML_OK included, get the default text for an undefined error,
// so the result is never left unset.
const char* gmlErrorMessage(GmlError code) {
    switch (code) {
    case GML_E_INIT: return pf::tr("初期設定に失敗しました");
    case GML_E_MEMORY: return pf::tr("メモリの確保に失敗しました");
    case GML_E_PALETTE: return pf::tr("パレットの設定に失敗しました");
    case GML_E_SURFACE: return pf::tr("WINGの設定に失敗しました");
    case GML_E_RESOURCE: return pf::tr("リソースの読み込みに失敗しました");
    case GML_E_FORMAT: return pf::tr("データのフォーマットが違います");
    case GML_E_TABLE_FULL: return pf::tr("データテーブルの確保に失敗しました");
    case GML_E_BAD_INDEX: return pf::tr("データテーブルの参照に失敗しました");
    case GML_E_BAD_PATTERN: return pf::tr("パターンテーブルの参照に失敗しました");
    default: return pf::tr("定義されていないエラーが発生しました");
    }
}

int gmlErrorBox(GmlError code) {
    // Success shows no box and returns 0; any other code returns 1 once the box call is done, so
    // the result doubles as a failure flag.
    if (code == GML_OK) return 0;
    pf::messageBox(gmlWindow(), gmlErrorMessage(code), pf::tr("エラー"), pf::MB_OK | pf::MB_ICONWARNING);
    return 1;
}

// The player's language: "auto" (the desktop's), Japanese or English. It lives in extras.ini as
// language=auto|ja|en and is chosen in the Extras dialog; a change holds at once for what is
// shown next.
#pragma once
#include "platform/win.h"

enum LanguageChoice : int { LANGUAGE_AUTO = 0, LANGUAGE_JAPANESE = 1, LANGUAGE_ENGLISH = 2 };
// The words of extras.ini, by choice, and the Extras dialog's drop-down list (its items in the
// same order).
inline constexpr const char* LANGUAGE_WORDS[] = {"auto", "ja", "en", nullptr};
constexpr int IDC_LANGUAGE = 1150;

int languageChoice();
void setLanguageChoice(int choice);   // anything else counts as auto; applied at once
void showLanguageControl(pf::HWND dialog);
void takeLanguageControl(pf::HWND dialog);

// The language choice and its control in the Extras dialog.
#include "app/language.h"

#include "app/extras.h"
#include "platform/texts.h"

int languageChoice() { return extrasLanguage(); }

// Any value other than Japanese or English becomes auto before it is stored. Auto is stored as
// auto, and the desktop's language is looked up only for the switch.
void setLanguageChoice(int choice) {
    if (choice != LANGUAGE_JAPANESE && choice != LANGUAGE_ENGLISH) choice = LANGUAGE_AUTO;
    setExtrasLanguage(choice);
    pf::setLanguage(choice == LANGUAGE_JAPANESE  ? pf::Language::Japanese
                    : choice == LANGUAGE_ENGLISH ? pf::Language::English
                                                 : pf::desktopLanguage());
}

void showLanguageControl(pf::HWND dialog) { pf::setDlgItemChoice(dialog, IDC_LANGUAGE, languageChoice()); }

void takeLanguageControl(pf::HWND dialog) {
    const int chosen = pf::getDlgItemChoice(dialog, IDC_LANGUAGE);
    // A negative index means no selection and leaves the language alone.
    if (chosen >= 0) setLanguageChoice(chosen);
}

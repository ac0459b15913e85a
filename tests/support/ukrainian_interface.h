// The Ukrainian interface for the length of one test: the windows' and the core's translations are
// installed when the object is made, and the documented Russian comes back when it goes, so that the
// other tests of the process read the Russian texts. What a window says from then on (its messages,
// the texts it fills in) follows the language; the captions it was built with stay as they were.
#pragma once

#include "tests/support/interface_language.h"

namespace kasmon::test {

class UkrainianInterface : public InterfaceLanguage {
public:
    UkrainianInterface() : InterfaceLanguage(i18n::Language::Ukrainian) {}
    // False when a translation file was missing.
    bool installed() const { return InterfaceLanguage::installed; }
};

}  // namespace kasmon::test

/*
 * Steps the stored tip number round; after 21 comes string 700.
 */
#include "prefs/tips.h"

#include "prefs/preferences.h"

int AboutNextTip() {
    int16_t& tip = preferences.tipNumber;
    tip = tip >= 1 && tip < tipCount ? static_cast<int16_t>(tip + 1) : 1;
    return firstTipString - 1 + tip;
}

/*
 * Checks a typed number and rewrites it into its stored German form, turns a refusal into a
 * message, and shows that message when ZahlEingabePruefen is used. Blanks and tabs around the text
 * are dropped. A sign, digits and exactly one separator are allowed. A minus is accepted only for
 * DezimalNegativ, or where the value is zero.
 */
#include "base/zahleingabe.h"

#include "base/meldung.h"
#include "base/textformen.h"

namespace lumora {

namespace {

bool ziffer(char c) { return c >= '0' && c <= '9'; }

} // namespace

ZahlFehler ZahlEingabeLesen(std::string &text, ZahlArt art) {
    // Text made only of blanks and tabs counts as empty, so it is allowed and cleared.
    const auto anfang = text.find_first_not_of(" \t");
    if (anfang == std::string::npos) {
        text.clear();
        return ZahlFehler::Keiner;
    }
    // A whole-number field names its own form in every refusal.
    const ZahlFehler keineZahl = art == ZahlArt::Ganz ? ZahlFehler::NichtGanz : ZahlFehler::KeineZahl;
    // Both ends are trimmed. Since some character is not a blank, t is never empty, so t[0] below
    // is always valid.
    std::string t = text.substr(anfang, text.find_last_not_of(" \t") - anfang + 1);
    std::size_t i = 0;
    const bool minus = t[0] == '-';
    if (minus || t[0] == '+')
        ++i;
    int ziffern = 0, trenner = 0;
    for (std::size_t k = i; k < t.size(); ++k) {
        if (ziffer(t[k]))
            ++ziffern;
        else if (t[k] == ',' || t[k] == '.')
            ++trenner;
        else
            return keineZahl;
    }
    // A lone sign has no digits. "1,2,3" has two separators. Both are refused.
    if (ziffern == 0 || trenner > 1)
        return keineZahl;
    if (art == ZahlArt::Ganz && trenner > 0)
        return ZahlFehler::NichtGanz;
    if (minus && art != ZahlArt::DezimalNegativ) {
        // "-0" and "-0,00" are no negative numbers.
        if (t.find_first_of("123456789") != std::string::npos)
            return ZahlFehler::Negativ;
        t = t.substr(1);
    }
    // A leading plus is dropped, so "+12.5" becomes "12.5" before the point is rewritten as a
    // comma.
    if (t[0] == '+')
        t = t.substr(1);
    text = PunktZuKoma(t);
    return ZahlFehler::Keiner;
}

std::string ZahlFehlerText(ZahlFehler fehler, const std::string &feld, const std::string &eingabe) {
    switch (fehler) {
    case ZahlFehler::Keiner:
        return {};
    case ZahlFehler::KeineZahl:
        return Format("Die Eingabe \"%s\" im Feld \"%s\" ist keine Zahl.\nBitte geben Sie nur Ziffern und "
                      "höchstens ein Komma ein, z. B. 12,50.",
                      eingabe.c_str(), feld.c_str());
    case ZahlFehler::Negativ:
        return Format("Die Eingabe \"%s\" im Feld \"%s\" ist negativ.\nBitte geben Sie eine Zahl ohne "
                      "Minuszeichen ein.",
                      eingabe.c_str(), feld.c_str());
    case ZahlFehler::NichtGanz:
        return Format("Die Eingabe \"%s\" im Feld \"%s\" ist keine ganze Zahl.\nBitte geben Sie nur Ziffern "
                      "ein, z. B. 45.",
                      eingabe.c_str(), feld.c_str());
    }
    // Reached only for a value outside the enum.
    return {};
}

bool ZahlEingabePruefen(std::string &text, const std::string &feld, ZahlArt art) {
    // The input is copied before it is trimmed, so the message quotes exactly what the user typed.
    const std::string eingabe = text;
    const ZahlFehler fehler = ZahlEingabeLesen(text, art);
    if (fehler == ZahlFehler::Keiner)
        return true;
    ZEPMBox(ZahlFehlerText(fehler, feld, eingabe), MB_FEHLER);
    return false;
}

} // namespace lumora

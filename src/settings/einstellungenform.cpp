/*
 * Connects the settings window's form record with the global record Einstellungen and the file
 * "Optionen.dat". SetEinstellungen reloads the file, copies the record into the form and turns the
 * number fields into their comma form. GetEinstellungen and GetEinstellungenArtikel turn the
 * fields back into "%.2f", swap the new record into Einstellungen and save it. If the save fails,
 * they put the previous record back; if it succeeds, they notify the registered observers.
 * Observers live in a static map keyed by ascending numbers and stay registered for the lifetime
 * of their EinstellungenBeobachter object.
 */
#include "settings/einstellungenform.h"

#include "base/meldung.h"
#include "base/textformen.h"

#include <map>
#include <vector>

namespace lumora {

const char* const MWST_NICHT_UNTERSCHIEDLICH =
    "Die drei MwSt.-Sätze müssen unterschiedlich sein!\nDeswegen können die Einstellungen nicht gespeichert "
    "werden.";
const char* const EINSTELLUNGEN_NICHT_GESPEICHERT =
    "Die Einstellungen konnten nicht gespeichert werden!\nDie Datei \"Optionen.dat\" lässt sich nicht "
    "beschreiben.";

namespace {

using E = EINSTELLUNGEN;

// Dunning fees are money and stored like the rates, so that every reader gets the same amount
// whatever was typed ("2,5" and "2.50" both mean 2.50).
std::string E::*const kZahlenfelder[] = {
    &E::MwSt1,         &E::MwSt2,         &E::MwSt3,   &E::Verzinsen_pro, &E::Mahngebueren1,
    &E::Mahngebueren2, &E::Mahngebueren3, &E::KG1_VK1, &E::KG1_VK2,       &E::KG1_VK3,
    &E::KG2_VK1,       &E::KG2_VK2,       &E::KG2_VK3, &E::KG3_VK1,       &E::KG3_VK2,
    &E::KG3_VK3,       &E::KG4_VK1,       &E::KG4_VK2, &E::KG4_VK3,
};

// The surcharges of the calculation groups: the article page.
std::string E::*const kKalkulationsfelder[] = {
    &E::KG1_VK1, &E::KG1_VK2, &E::KG1_VK3, &E::KG2_VK1, &E::KG2_VK2, &E::KG2_VK3,
    &E::KG3_VK1, &E::KG3_VK2, &E::KG3_VK3, &E::KG4_VK1, &E::KG4_VK2, &E::KG4_VK3,
};

// The header font has no font description, so its lf member is nullptr and users of the table must
// check it before dereferencing.
const DruckSchriftFeld kSchriften[] = {
    {"KZ_", nullptr, &E::KZ_cf},
    {"BDY_", &E::BDY_lf, &E::BDY_cf},
    {"TITELZUSATZ_", &E::TITELZUSATZ_lf, &E::TITELZUSATZ_cf},
    {"KUNEDADRESSE_", &E::KUNEDADRESSE_lf, &E::KUNEDADRESSE_cf},
    {"MEINEADRESSE_", &E::MEINEADRESSE_lf, &E::MEINEADRESSE_cf},
    {"VORGANGSART_", &E::VORGANGSART_lf, &E::VORGANGSART_cf},
    {"GESAMTWERTE_", &E::GESAMTWERTE_lf, &E::GESAMTWERTE_cf},
    {"FUSSTEXT_", &E::FUSSTEXT_lf, &E::FUSSTEXT_cf},
    {"FUSSZEILE_", &E::FUSSZEILE_lf, &E::FUSSZEILE_cf},
    {"POS_", &E::POS_lf, &E::POS_cf},
};

} // namespace

std::span<std::string EINSTELLUNGEN::*const> EinstellungenZahlenfelder() {
    return kZahlenfelder;
}

std::span<const DruckSchriftFeld> DruckSchriften() {
    return kSchriften;
}

// When the load fails, Einstellungen keeps its previous content, so the form starts from that
// record, with its empty fields completed from the standard settings.
int SetEinstellungen(EinstellungenForm& form) {
    const int geladen = OpenEinstellungFile(OPTIONEN_DATEI);
    EINSTELLUNGEN& werte = form;
    werte = Einstellungen;
    if (!geladen)
        EinstellungenVervollstaendigen(werte);
    for (auto feld : kZahlenfelder)
        PunktZuKoma(form.*feld);
    return geladen;
}

int GetEinstellungen(EinstellungenForm& form) {
    // The rates are compared as parsed numbers, not as texts, so "19" and "19,00" count as equal
    // and are refused.
    const double s1 = TextZahl(form.MwSt1), s2 = TextZahl(form.MwSt2), s3 = TextZahl(form.MwSt3);
    if (s1 == s2 || s1 == s3 || s2 == s3) {
        ZEPMBox(MWST_NICHT_UNTERSCHIEDLICH, MB_FEHLER);
        return 0;
    }
    EINSTELLUNGEN neu = form;
    // Every number field is rewritten from its parsed value with two decimals; for example, "19"
    // is stored as "19.00".
    for (auto feld : kZahlenfelder)
        neu.*feld = Fixed(TextZahl(neu.*feld), 2);
    neu.id = EINSTELLUNGEN_KENNUNG;

    // The old record is moved aside because SaveEinstellungFile writes the global Einstellungen;
    // moving it back on failure leaves memory matching what the file held before.
    EINSTELLUNGEN bisher = std::move(Einstellungen);
    Einstellungen = std::move(neu);
    if (SaveEinstellungFile(OPTIONEN_DATEI) != 1) {
        Einstellungen = std::move(bisher);
        ZEPMBox(EINSTELLUNGEN_NICHT_GESPEICHERT, MB_FEHLER);
        return 0;
    }
    // Observers run only after a successful save, never after a refusal or a failed write.
    EinstellungenGeaendertMelden();
    return 1;
}

// The new record starts from the global record, not from the form, so only the twelve calculation
// fields change.
int GetEinstellungenArtikel(const EinstellungenForm& form) {
    EINSTELLUNGEN neu = Einstellungen;
    for (auto feld : kKalkulationsfelder)
        neu.*feld = Fixed(TextZahl(form.*feld), 2);
    EINSTELLUNGEN bisher = std::move(Einstellungen);
    Einstellungen = std::move(neu);
    if (SaveEinstellungFile(OPTIONEN_DATEI) != 1) {
        Einstellungen = std::move(bisher);
        ZEPMBox(EINSTELLUNGEN_NICHT_GESPEICHERT, MB_FEHLER);
        return 0;
    }
    EinstellungenGeaendertMelden();
    return 1;
}

namespace {

// A function-local static exists at first use, whatever order the static objects are initialised
// in.
std::map<int, std::function<void()>>& beobachter() {
    static std::map<int, std::function<void()>> liste;
    return liste;
}

} // namespace

EinstellungenBeobachter::EinstellungenBeobachter(std::function<void()> f) {
    // The counter starts at 1 and increases with each observer, so no two live observers share a
    // key and the destructor erases only its own entry.
    static int naechste = 0;
    nummer_ = ++naechste;
    beobachter()[nummer_] = std::move(f);
}

EinstellungenBeobachter::~EinstellungenBeobachter() { beobachter().erase(nummer_); }

void EinstellungenGeaendertMelden() {
    // A notice may open or close windows; only those still registered are told.
    std::vector<int> nummern;
    // The numbers are copied first so that no iterator into the live map is held while callbacks
    // run; observers created during the loop are not called in this round, and empty functions are
    // skipped.
    for (const auto& [nummer, f] : beobachter())
        nummern.push_back(nummer);
    for (int nummer : nummern) {
        auto it = beobachter().find(nummer);
        if (it != beobachter().end() && it->second)
            it->second();
    }
}

// Any name other than the five listed, including RE_Formular through BE_Formular, gets the six
// document layouts.
std::vector<std::string> FormularAuswahl(std::string_view feld) {
    if (feld == "MA_Formular")
        return {"Mahnungsformular1_1", "Mahnungsformular2_1"};
    if (feld == "BR_Formular")
        return {"Gutscheinformular1_1", "Gutscheinformular2_1"};
    if (feld == "KL_Formular")
        return {"Kundenliste1_1", "Kundenliste2_1"};
    if (feld == "LL_Formular")
        return {"Artikelliste1_1", "Artikelliste2_1"};
    if (feld == "IL_Formular")
        return {"Rechnungsliste1_1", "Rechnungsliste2_1"};
    return {"Rechnungsformular1_1", "Rechnungsformular1_2", "Rechnungsformular2_1",
            "Rechnungsformular2_2", "Rechnungsformular3_1", "Rechnungsformular3_2"};
}

// For example, "RE" gives {"RE", "Jahr(4)", "Jahr(2)", "JahrMo"}.
std::vector<std::string> PrefixAuswahl(std::string_view kuerzel) {
    return {std::string(kuerzel), "Jahr(4)", "Jahr(2)", "JahrMo"};
}

std::vector<std::string> Zahlungsweisen() {
    return {"Bar",      "Rechnung",   "PayPal",    "EC-Karte",          "Kreditkarte",
            "Vorkasse", "Bankeinzug", "Nachnahme", "Sofortüberweisung", "Moneybookers",
            "Scheck"};
}

} // namespace lumora

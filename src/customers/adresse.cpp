/*
 * Builds the address block that a document copies, and reads, writes and deletes the contact diary
 * rows of an address in tblKundenkontakt, setting the address's last-contact date in tblKunde
 * after each saved contact. The delivery address is kept in column Feld2 of tblKunde:
 * SetLieferadresse reads it, and GetLieferadresse writes it in one transaction together with the
 * document module's update hook from VorgangsAnbindung. Each function builds its SQL with Format
 * and reports failure either as SQLite's return code or through a message box.
 */
#include "customers/adresse.h"

#include "customers/kunde.h"

#include "data/datenbank.h"
#include "data/listenfuellen.h"
#include "base/benutzer.h"
#include "base/datum.h"
#include "base/listgrid.h"
#include "base/meldung.h"
#include "base/programm.h"
#include "base/textformen.h"

namespace lumora {

namespace {
// Lower-cases a copy byte by byte, so "Firma" and "FIRMA" both match and "Herr" does not. The
// unsigned char cast keeps bytes above 127, such as umlaut bytes, out of the negative range that
// tolower does not accept.
bool enthaeltFirma(const std::string& anrede) {
    std::string klein = anrede;
    for (auto& c : klein)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return klein.find("firma") != std::string::npos;
}
} // namespace

std::string GetKundenadresseforVorgang(const std::string& art, int id_k) {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase,
                         Format("SELECT Anrede,Firma,FirmaZusatz,Strasse,Land,PLZ,Ort,Feld2 FROM tblKunde WHERE ID_K==%i;", id_k),
                         e);
    if (e.nrow < 1) {
        ZEPMBox("Die Adresse konnte in den Vorgang nicht übernommen werden!", MB_FEHLER);
        return {};
    }
    // Every field comes from row 1, the first result row, by column position in the SELECT above.
    const auto f = [&](int k) { return e.Feld(1, k); };
    const std::string &anrede = f(0), &firma = f(1), &zusatz = f(2), &strasse = f(3), &land = f(4), &plz = f(5),
                      &ort = f(6), &lieferadresse = f(7);
    // Example: kind "Lieferschein" with an 11-character Feld2 returns Feld2 as it is; a shorter
    // stored text falls through to the address.
    if (art.find("Lieferschein") != std::string::npos && lieferadresse.size() > 10)
        return lieferadresse;
    // Example: land "A", PLZ "1010", town "Wien" gives "A 1010 Wien"; an empty land gives "1010
    // Wien" with no leading blank.
    const std::string letzte = (land.empty() ? "" : land + " ") + plz + " " + ort;
    // A personal salutation puts the name suffix before the name on one line; a "Firma" salutation
    // or an empty one puts name and suffix on separate lines.
    if (!anrede.empty() && !enthaeltFirma(anrede))
        return anrede + "\n" + zusatz + " " + firma + "\n" + strasse + "\n" + letzte;
    return anrede + "\n" + firma + "\n" + zusatz + "\n" + strasse + "\n" + letzte;
}

KontaktForm KontaktNeu() { return {HeuteText(), "", Benutzer.Name}; }

// The first two widths of 0 hide the row header and the ID. The columns follow the SELECT of
// AddAllKundenkontaktInList, which repeats ID_KK for both of them.
void KontaktListeAnlegen(ListGrid& grid) {
    grid.Anlegen(5);
    grid.KopfSetzen({"", "ID", "Datum", "Bemerkung", "Mitarbeiter"});
    grid.BreitenSetzen({0, 0, 85, 360, 160});
}

void AddAllKundenkontaktInList(ListGrid& grid, int id_k) {
    ListeFuellen(grid, Format("SELECT ID_KK AS 'ID_KK',ID_KK AS 'ID_KK',Datum AS 'Datum',Bemerkung AS 'Bemerkung',Mitarbeiter "
                           "AS 'Mitarbeiter',ID_K AS 'ID_K' FROM tblKundenkontakt WHERE ID_K==%i;",
                           id_k));
}

int KontaktPruefen(KontaktForm &form) {
    return DatumEingabePruefen(form.Datum, "Datum", false) ? 1 : 0;
}

// Works on a copy, because KontaktPruefen may rewrite the date while the caller's form is const.
int GetKundenkontaktRecord(const KontaktForm &eingabe, int id_k, int id_kk) {
    KontaktForm form = eingabe;
    if (!KontaktPruefen(form))
        return 1; // SQLITE_ERROR: nothing written
    const std::string k = Format("%i", id_k);
    const int rc =
        id_kk == 0
            ? ZEP_sqlite_exec(dBase, Format("INSERT INTO tblKundenkontakt (ID_K,Datum,Bemerkung,Mitarbeiter) VALUES "
                                            "('%s','%s','%s','%s');",
                                            k.c_str(), Q(form.Datum).c_str(), Q(form.Bemerkung).c_str(),
                                            Q(form.Mitarbeiter).c_str()))
            : ZEP_sqlite_exec(dBase, Format("UPDATE tblKundenkontakt SET ID_K ='%s' ,Datum ='%s' ,Bemerkung ='%s' "
                                            ",Mitarbeiter ='%s'  WHERE ID_KK==%i;",
                                            k.c_str(), Q(form.Datum).c_str(), Q(form.Bemerkung).c_str(),
                                            Q(form.Mitarbeiter).c_str(), id_kk));
    // The contact is kept even when the address's date cannot be written (the error was shown).
    if (rc == 0)
        (void)SetKundeLKontakt();
    return rc;
}

// When no row is found, the form is left untouched and the result is 0.
int SetKundenkontaktRecord(KontaktForm& form, int id_kk) {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, Format("SELECT Datum,Bemerkung,Mitarbeiter FROM tblKundenkontakt WHERE ID_KK==%i;", id_kk), e);
    if (e.nrow < 1)
        return 0;
    form = {e.Feld(1, 0), e.Feld(1, 1), e.Feld(1, 2)};
    return 1;
}

// An id of 0 or below means no row is selected.
int KontaktAendernPruefen(int id_kk) {
    if (id_kk > 0)
        return 1;
    ZEPMBox("Bitte markieren Sie in der Liste einen Eintrag, den Sie bearbeiten wollen!", MB_INFO);
    return 0;
}

int DeleteKundenkontakteRecord(int id_kk) {
    // Both a "No" and a failed DELETE give 0, because ZEP_sqlite_exec returns 0 on success.
    if (ZEPMBox("Wollen Sie den Kontakt löschen?", MB_JANEIN_VORSICHT) != IDJA)
        return 0;
    return ZEP_sqlite_exec(dBase, Format("DELETE FROM tblKundenkontakt WHERE ID_KK==%i;", id_kk)) == 0;
}

int SetKundeLKontakt(int id_k) {
    // A negative id_k falls back to the current address number in MyProg.Kundennr.
    return ZEP_sqlite_exec(dBase, Format("UPDATE tblKunde SET L_Kontakt='%s' WHERE ID_K==%i;", DatumText(HeuteUTC()).c_str(),
                                  id_k < 0 ? AtoI(MyProg.Kundennr) : id_k));
}

std::string SetLieferadresse(int id_k) {
    Ergebnis e;
    ZEP_sqlite_get_table(dBase, Format("SELECT Feld2 AS 'LA' FROM tblKunde WHERE ID_K==%i;", id_k), e);
    // A missing address gives an empty text.
    return e.nrow > 0 ? e.Feld(1, 0) : std::string();
}

int GetLieferadresse(const std::string& text, int id_k) {
    // If the transaction cannot be opened the result is 5, SQLite's busy code, and nothing is
    // written.
    Transaktion t(dBase);
    if (!t.Offen())
        return 5;
    int rc = ZEP_sqlite_exec(dBase, Format("UPDATE tblKunde SET Feld2='%s' WHERE ID_K==%i;", Q(text).c_str(), id_k));
    if (rc == 0 && VorgangsAnbindung().lieferadresseGeaendert)
        rc = VorgangsAnbindung().lieferadresseGeaendert(id_k);
    // A failing UPDATE or hook returns its code before Commit, so neither change is committed.
    return rc == 0 ? t.Commit() : rc;
}

} // namespace lumora

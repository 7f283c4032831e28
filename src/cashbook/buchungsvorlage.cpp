/*
 * Stores booking templates in tblBVorlage and moves them between the database, the template list
 * and the cash-book form. BVorlageListeEinrichten lays out the list, and AddAllBTexteInList fills
 * it from the table. SetBTextRecord loads one row into a BVorlageForm in screen form, and
 * GetBTextRecord writes a form back with amount and rate printed with two decimals. The dialog
 * commands read the selected key from column 1 of the grid, so the list must be filled before they
 * run. BVorlageUebernehmen reloads the stored row instead of using the displayed one, then hands
 * it to the cash-book form rules.
 */
#include "cashbook/buchungsvorlage.h"

#include "data/datenbank.h"
#include "data/listenfuellen.h"
#include "base/summen.h"
#include "settings/einstellungen.h"
#include "base/meldung.h"
#include "base/textformen.h"

#include <sqlite3.h>

namespace lumora {

const char* const BV_BITTE_WAEHLEN = "Bitte wählen Sie eine Buchungsvorlage in der Liste!";
const char* const BV_BITTE_SELEKTIEREN = "Bitte selektieren Sie eine Buchungsvorlage in der Liste!";
const char* const BV_LOESCHEN_FRAGE = "Wollen Sie die Buchungsvorlage wirklich löschen?";

// The kinds leave out KB_ANFANGSBESTAND, so a template never offers an opening balance. The static
// list is built on the first call and shared by every later call.
const std::vector<std::string>& BVorlageArten() {
    static const std::vector<std::string> arten = {KB_AUSGABE, KB_EINNAHME, KB_ENTNAHME, KB_EINLAGE};
    return arten;
}

namespace {

// Turns a screen number into its stored form: the decimal comma becomes a point, and the value is
// rounded and printed with two decimals. For example, "12,5" becomes "12.5" and then "12.50".
std::string zahlText(std::string text) {
    KomaZuPunkt(text);
    return Fixed(Round(AtoF(text)), 2);
}

// Returns the key in column 1 of the selected row, or 0 when no row is selected (Auswahl below 0).
int ausgewaehlterSchluessel(const ListGrid& grid) {
    const int zeile = grid.Auswahl();
    return zeile < 0 ? 0 : AtoI(grid.Zelle(zeile, 1));
}

} // namespace

// Columns 0 and 1 both hold ID_BV and get width 0, so the key never shows. The code in this file
// reads it from column 1.
void BVorlageListeEinrichten(ListGrid& grid) {
    grid.Anlegen(8);
    grid.KopfSetzen({"ID_BV", "ID_BV", "Art", "Buchungstext", "Konto", "Kontobezeichnung", "Betrag (Brutto)", "MwSt %"});
    grid.BreitenSetzen({0, 0, 90, 240, 60, 200, 100, 60});
}

// The columns are set up again only when the grid has another layout (not 8 columns, or no "Art"
// in column 2). Refilling an already prepared grid therefore leaves its headers and widths alone.
void AddAllBTexteInList(ListGrid& grid) {
    if (grid.Spalten() != 8 || grid.Kopf(2) != "Art")
        BVorlageListeEinrichten(grid);
    // The SELECT lists its fields in the same order as the 8 header columns. The row callback
    // turns a NULL field into an empty string and sends the fields from index 6 on through
    // ListenBetrag.
    ListeFuellen(
        grid,
        "SELECT ID_BV AS 'ID_BV',ID_BV AS 'ID_BV',Art AS 'Art',BText 'ASBText',Konto AS 'Konto',KntText AS "
        "'KText',Betrag AS 'Betrag',MwSt AS 'MwSt' FROM tblBVorlage;",
        [](int argc, char **argv) {
            // Amount and rate show in the German form.
            std::vector<std::string> zeile;
            for (int k = 0; k < argc; ++k) {
                const std::string wert = argv[k] ? argv[k] : "";
                zeile.push_back(k >= 6 ? ListenBetrag(wert) : wert);
            }
            return zeile;
        });
}

// The amount uses the screen's decimal comma, while the rate is copied in the form the settings
// hold it.
BVorlageForm BVorlageNeuForm() {
    BVorlageForm f;
    f.Art = KB_EINNAHME;
    f.MwSt = Einstellungen.MwSt1;
    f.Betrag = "0,00";
    return f;
}

// Row 0 of the Ergebnis holds the column names, so the data sit in row 1. On success the key
// itself is returned, so a failed query and a missing row both give 0.
int SetBTextRecord(BVorlageForm& form, int ID_BV) {
    Ergebnis e;
    if (ZEP_sqlite_get_table(dBase, Format("SELECT Art,BText,Konto,KntText,Betrag,MwSt FROM tblBVorlage WHERE ID_BV==%i;", ID_BV),
                             e) != SQLITE_OK ||
        e.nrow < 1)
        return 0;
    form.Art = e.Feld(1, 0);
    form.BText = e.Feld(1, 1);
    form.Konto = e.Feld(1, 2);
    form.KntText = e.Feld(1, 3);
    // Only the amount is turned into the display form; the rate keeps its stored form with a
    // decimal point.
    form.Betrag = BetragZuAnzeige(e.Feld(1, 4));
    form.MwSt = e.Feld(1, 5);
    return ID_BV;
}

// With neu set, this runs an INSERT with a NULL key, so SQLite assigns the next ID_BV, which
// LetzteEinfuegeId reads back. Otherwise it runs an UPDATE of ID_BV. Text fields pass through Q
// before they go into the quoted SQL, and amount and rate pass through zahlText first, so "19" is
// stored as "19.00". The form itself is not changed.
int GetBTextRecord(BVorlageForm& form, int neu, int ID_BV) {
    const std::string betrag = zahlText(form.Betrag);
    const std::string mwst = zahlText(form.MwSt);
    if (neu) {
        if (ZEP_sqlite_exec(dBase, Format("INSERT INTO tblBVorlage (ID_BV,Art,BText,Konto,KntText,Betrag,MwSt) VALUES "
                                          "(NULL,'%s','%s','%s','%s','%s','%s');",
                                          Q(form.Art).c_str(), Q(form.BText).c_str(), Q(form.Konto).c_str(),
                                          Q(form.KntText).c_str(), betrag.c_str(), mwst.c_str())) != SQLITE_OK)
            return 0;
        return static_cast<int>(LetzteEinfuegeId());
    }
    if (ZEP_sqlite_exec(dBase, Format("UPDATE tblBVorlage SET Art ='%s' ,BText ='%s' ,Konto ='%s' ,KntText ='%s'  "
                                      ",Betrag ='%s' ,MwSt ='%s' WHERE ID_BV==%i;",
                                      Q(form.Art).c_str(), Q(form.BText).c_str(), Q(form.Konto).c_str(),
                                      Q(form.KntText).c_str(), betrag.c_str(), mwst.c_str(), ID_BV)) != SQLITE_OK)
        return 0;
    return ID_BV;
}

// Turns the SQLite result into 1 (statement ran) or 0.
int DeleteBVorlageRecord(int ID_BV) {
    return ZEP_sqlite_exec(dBase, Format("DELETE FROM tblBVorlage WHERE ID_BV==%i;", ID_BV)) == SQLITE_OK;
}

// Shows the hint and returns 0 both when no row is selected and when the selected key is not
// positive.
int BVorlageBearbeitenPruefen(const ListGrid& grid) {
    const int id = ausgewaehlterSchluessel(grid);
    if (id <= 0)
        ZEPMBox(BV_BITTE_WAEHLEN, MB_INFO);
    return id > 0 ? id : 0;
}

// Returns 0 before asking when nothing is selected (BVorlageBearbeitenPruefen has already shown
// the hint). It also returns 0 when the user answers anything but yes. The list is refilled after
// the delete whether or not it succeeded.
int BVorlageLoeschen(ListGrid& grid) {
    const int id = BVorlageBearbeitenPruefen(grid);
    if (id == 0 || ZEPMBox(BV_LOESCHEN_FRAGE, MB_JANEIN_VORSICHT) != IDJA)
        return 0;
    const int ok = DeleteBVorlageRecord(id);
    AddAllBTexteInList(grid);
    return ok;
}

// Checks the selection itself and shows BV_BITTE_SELEKTIEREN, not the hint of the management
// dialog.
int BVorlageUebernehmen(const ListGrid& grid, KassenbuchForm& form) {
    const int zeile = grid.Auswahl();
    if (zeile < 0 || AtoI(grid.Zelle(zeile, 1)) <= 0) {
        ZEPMBox(BV_BITTE_SELEKTIEREN, MB_INFO);
        return 0;
    }
    // The stored template, not the list's display form of it.
    BVorlageForm vorlage;
    // If the template was deleted in the meantime, this returns 0 without a message and leaves
    // form unchanged.
    if (!SetBTextRecord(vorlage, AtoI(grid.Zelle(zeile, 1))))
        return 0;
    // The kind first, so that the template's own rate wins over the rate the kind would set.
    form.Buchungsart = vorlage.Art;
    KassenbuchArtGewaehlt(form);
    form.Buchungstext = vorlage.BText;
    form.Gegenkonto = vorlage.Konto;
    form.Betragbrutto = vorlage.Betrag;
    form.MwSt = vorlage.MwSt;
    // Needed again because amount and rate were replaced after KassenbuchArtGewaehlt computed with
    // the old values. For example, an amount of 119,00 at 19 gives a VAT amount of 19,00.
    KassenbuchMwStBerechnen(form);
    return 1;
}

} // namespace lumora

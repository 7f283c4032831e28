/*
 * Keeps the account table tblKonto and its four-column list, with the key in hidden columns 0 and
 * 1 and the account number and text shown. The edit, delete and take-over commands first read the
 * key of the selected row and show a message when no row is selected. Delete also asks before
 * removing the account and then refills the list. Records load into KontoForm and save from it, as
 * an insert when neu is set or an update of ID_KO otherwise.
 */
#include "cashbook/kontenrahmen.h"

#include "data/datenbank.h"
#include "data/listenfuellen.h"
#include "base/meldung.h"
#include "base/textformen.h"

#include <sqlite3.h>

namespace lumora {

const char* const KONTO_BITTE_WAEHLEN = "Bitte wählen Sie ein Konto in der Liste!";
const char* const KONTO_BITTE_SELEKTIEREN = "Bitte selektieren Sie ein Konto in der Liste!";
const char* const KONTO_LOESCHEN_FRAGE = "Wollen Sie das Konto wirklich löschen?";

namespace {

// Returns the key from hidden column 1 of the selected row, or 0 when no row is selected.
int ausgewaehlterSchluessel(const ListGrid& grid) {
    const int zeile = grid.Auswahl();
    return zeile < 0 ? 0 : AtoI(grid.Zelle(zeile, 1));
}

} // namespace

void KontoListeEinrichten(ListGrid& grid) {
    grid.Anlegen(4);
    grid.KopfSetzen({"ID_KO", "ID_KO", "Konto", "Kontobezeichnung"});
    grid.BreitenSetzen({0, 0, 80, 320});
}

void AddAllKontenInList(ListGrid& grid) {
    // Sets the columns up again only when the grid is not already the account list, so a plain
    // refill keeps its headers and widths.
    if (grid.Spalten() != 4 || grid.Kopf(2) != "Konto")
        KontoListeEinrichten(grid);
    ListeFuellen(grid, "SELECT ID_KO AS 'ID_KO',ID_KO AS 'ID_KO',Konto AS 'Konto',KntText AS 'KntText' FROM tblKonto "
                 "ORDER BY Konto ASC;");
}

int SetKontoRecord(KontoForm& form, int ID_KO) {
    Ergebnis e;
    // A failed query or an unknown key returns 0 and leaves form unchanged.
    if (ZEP_sqlite_get_table(dBase, Format("SELECT Konto,KntText FROM tblKonto WHERE ID_KO==%i;", ID_KO), e) != SQLITE_OK ||
        e.nrow < 1)
        return 0;
    form.Konto = e.Feld(1, 0);
    form.KntText = e.Feld(1, 1);
    return ID_KO;
}

int GetKontoRecord(KontoForm& form, int neu, int ID_KO) {
    if (neu) {
        // ID_KO is passed as NULL so the table assigns the key, which LetzteEinfuegeId then reads
        // back.
        if (ZEP_sqlite_exec(dBase, Format("INSERT INTO tblKonto (ID_KO,Konto,KntText) VALUES (NULL,'%s','%s');",
                                          Q(form.Konto).c_str(), Q(form.KntText).c_str())) != SQLITE_OK)
            return 0;
        return static_cast<int>(LetzteEinfuegeId());
    }
    if (ZEP_sqlite_exec(dBase, Format("UPDATE tblKonto SET Konto ='%s' ,KntText ='%s' WHERE ID_KO==%i;",
                                      Q(form.Konto).c_str(), Q(form.KntText).c_str(), ID_KO)) != SQLITE_OK)
        return 0;
    return ID_KO;
}

int DeleteKontoRecord(int ID_KO) {
    return ZEP_sqlite_exec(dBase, Format("DELETE FROM tblKonto WHERE ID_KO==%i;", ID_KO)) == SQLITE_OK;
}

int KontoBearbeitenPruefen(const ListGrid& grid) {
    const int id = ausgewaehlterSchluessel(grid);
    if (id <= 0)
        ZEPMBox(KONTO_BITTE_WAEHLEN, MB_INFO);
    // A key of 0 or below counts as no selection, so callers get 0.
    return id > 0 ? id : 0;
}

int KontoLoeschen(ListGrid& grid) {
    const int id = KontoBearbeitenPruefen(grid);
    if (id == 0 || ZEPMBox(KONTO_LOESCHEN_FRAGE, MB_JANEIN_VORSICHT) != IDJA)
        return 0;
    const int ok = DeleteKontoRecord(id);
    // The list is refilled even when the delete failed.
    AddAllKontenInList(grid);
    return ok;
}

int KontoUebernehmen(const ListGrid& grid, KontoForm& gewaehlt) {
    const int id = ausgewaehlterSchluessel(grid);
    if (id <= 0) {
        ZEPMBox(KONTO_BITTE_SELEKTIEREN, MB_INFO);
        return 0;
    }
    const int zeile = grid.Auswahl();
    gewaehlt.Konto = grid.Zelle(zeile, 2);
    gewaehlt.KntText = grid.Zelle(zeile, 3);
    return 1;
}

} // namespace lumora
